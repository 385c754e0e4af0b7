<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>SecondStart</name>
    <message>
        <source>%1 is already running but does not respond. Close it (or end it in the system monitor) and start %1 again.</source>
        <translation>%1 is already running but does not respond. Close it (or end it in the system monitor) and start %1 again.</translation>
    </message>
</context>
</TS>
