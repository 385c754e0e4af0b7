<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>frmRecoverReview</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Exit recovery mode</source>
        <translation>Wiederherstellungsmodus beenden</translation>
    </message>
    <message>
        <source>Only display the deleted item(s)</source>
        <translation>Nur gelöschte Einträge anzeigen</translation>
    </message>
    <message>
        <source>The filtration is empty, please reset the filter conditions.</source>
        <translation>Die Filterung ergibt nichts, bitte setzen Sie die Filterbedingungen zurück.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>You can go back and choose other file types to scan.</source>
        <translation>Sie können zurückgehen und andere Dateitypen zum Scannen wählen.</translation>
    </message>
    <message>
        <source>Restore to Device</source>
        <translation>Auf Gerät wiederherstellen</translation>
    </message>
    <message>
        <source>Restore to PC</source>
        <translation>Auf PC wiederherstellen</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>Tiefenscan</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Recover Checked</source>
        <translation>Markierte wiederherstellen</translation>
    </message>
    <message>
        <source>Recover Highlighted</source>
        <translation>Hervorgehobene wiederherstellen</translation>
    </message>
    <message>
        <source>Check Highlighted</source>
        <translation>Hervorgehobene markieren</translation>
    </message>
    <message>
        <source>Uncheck Highlighted</source>
        <translation>Markierung der hervorgehobenen aufheben</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Alle markieren</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Alle Markierungen aufheben</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Scanning device, please wait...</source>
        <translation>Gerät wird gescannt, bitte warten...</translation>
    </message>
    <message>
        <source>Scan paused</source>
        <translation>Scan angehalten</translation>
    </message>
    <message>
        <source>Files filtered: %1 item(s)</source>
        <translation>Gefilterte Dateien: %1 Eintrag/Einträge</translation>
    </message>
    <message>
        <source>Backup Name: %1</source>
        <translation>Sicherungsname: %1</translation>
    </message>
    <message>
        <source>Restore Checked</source>
        <translation>Markierte wiederherstellen</translation>
    </message>
    <message>
        <source>Restore Highlighted</source>
        <translation>Hervorgehobene wiederherstellen</translation>
    </message>
    <message>
        <source>Elapsed time: %1</source>
        <translation>Verstrichene Zeit: %1</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed.
Are you sure you want to stop the scanning?</source>
        <translation>Der Scanvorgang kann nicht fortgesetzt werden.
Möchten Sie den Scan wirklich beenden?</translation>
    </message>
    <message>
        <source>Opps! &quot;%1:&quot; disk has not enough space, which will cause scanning uncompleted. Please clean up the disk first.</source>
        <translation>Hoppla! Auf dem Laufwerk „%1:“ ist nicht genug Platz, daher bleibt der Scan unvollständig. Bitte räumen Sie zuerst das Laufwerk auf.</translation>
    </message>
    <message>
        <source>The option is empty, please choose another one.</source>
        <translation>Diese Auswahl ist leer, bitte wählen Sie eine andere.</translation>
    </message>
    <message>
        <source>Total: %2 item(s) %1</source>
        <translation>Gesamt: %2 Eintrag/Einträge %1</translation>
    </message>
    <message>
        <source>selected: %2 item(s) %1</source>
        <translation>ausgewählt: %2 Eintrag/Einträge %1</translation>
    </message>
    <message>
        <source>Files Filtered: %2 item(s) (%1)</source>
        <translation>Gefilterte Dateien: %2 Eintrag/Einträge (%1)</translation>
    </message>
    <message>
        <source>Files Found: %2 item(s) (%1)</source>
        <translation>Gefundene Dateien: %2 Eintrag/Einträge (%1)</translation>
    </message>
</context>
</TS>
