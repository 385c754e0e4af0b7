<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FrmStartup</name>
    <message>
        <source>The device is disconnected, please connect and try again.</source>
        <translation>Die Verbindung zum Gerät wurde getrennt. Bitte verbinden Sie es und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>frmLeavingMode</name>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Device is restarting.</source>
        <translation>Das Gerät startet neu.</translation>
    </message>
</context>
</TS>
