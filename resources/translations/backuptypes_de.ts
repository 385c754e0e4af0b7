<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Sarnet</name>
    <message>
        <source>No Name</source>
        <translation>Kein Name</translation>
    </message>
</context>
</TS>
