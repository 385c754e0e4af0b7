<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FrameworkExt</name>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Dropdown</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>Strandix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lunderra</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindowBase</name>
    <message>
        <source>Find us on Facebook</source>
        <translation>Besuchen Sie uns auf Facebook</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Rückmeldung</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Please restart the program to apply your changes.</source>
        <translation>Bitte starten Sie das Programm neu, um die Änderungen zu übernehmen.</translation>
    </message>
</context>
<context>
    <name>YvMainWindowBase</name>
    <message>
        <source>Skin</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Online-Hilfe</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Rückmeldung</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>frmMoreTools</name>
    <message>
        <source>iOS Tools</source>
        <translation>iOS-Werkzeuge</translation>
    </message>
    <message>
        <source>Video Tools</source>
        <translation>Video-Werkzeuge</translation>
    </message>
</context>
<context>
    <name>frmStartupMain</name>
    <message>
        <source>Featured</source>
        <translation>Empfohlen</translation>
    </message>
    <message>
        <source>Safely recover deleted data from Android phone and tablet.</source>
        <translation>Gelöschte Daten von Android-Telefonen und -Tablets sicher wiederherstellen.</translation>
    </message>
    <message>
        <source>Professionally fix and extract files from broken/frozen Android phone.</source>
        <translation>Dateien von defekten oder eingefrorenen Android-Telefonen retten.</translation>
    </message>
    <message>
        <source>Selectively and flexibly backup and restore Android data.</source>
        <translation>Android-Daten gezielt sichern und wiederherstellen.</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
</context>
</TS>
