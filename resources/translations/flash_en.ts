<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FrmStartup</name>
    <message>
        <source>The device is disconnected, please connect and try again.</source>
        <translation>The device is disconnected, please connect and try again.</translation>
    </message>
</context>
<context>
    <name>frmLeavingMode</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Device is restarting.</source>
        <translation>Device is restarting.</translation>
    </message>
</context>
</TS>
