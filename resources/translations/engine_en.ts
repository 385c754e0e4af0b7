<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AndroidDataBackup</name>
    <message>
        <source>Backups cannot be made: the program&apos;s product file lacks its backup settings. Please reinstall the program.</source>
        <translation>Backups cannot be made: the program&apos;s product file lacks its backup settings. Please reinstall the program.</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot hold backups. Please choose another folder.</source>
        <translation>The backup folder %1 cannot hold backups. Please choose another folder.</translation>
    </message>
    <message>
        <source>No folder for the backup could be created in %1.</source>
        <translation>No folder for the backup could be created in %1.</translation>
    </message>
</context>
</TS>
