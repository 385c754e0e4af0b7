<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Sarnet</name>
    <message>
        <source>No Name</source>
        <translation>No Name</translation>
    </message>
</context>
</TS>
