<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AndroidDataBackup</name>
    <message>
        <source>Backups cannot be made: the program&apos;s product file lacks its backup settings. Please reinstall the program.</source>
        <translation>Es können keine Sicherungen erstellt werden: In der Produktdatei des Programms fehlen die Sicherungseinstellungen. Bitte installieren Sie das Programm neu.</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot hold backups. Please choose another folder.</source>
        <translation>Im Sicherungsordner %1 können keine Sicherungen angelegt werden. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>No folder for the backup could be created in %1.</source>
        <translation>In %1 konnte kein Ordner für die Sicherung angelegt werden.</translation>
    </message>
</context>
</TS>
