<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>UICommonUtils</name>
    <message>
        <source>Nordav_win_MainWindowStartTitle</source>
        <translation>Nordav Reclaim Desk</translation>
    </message>
    <message>
        <source>Nordav_win_Recover</source>
        <translation>Android-Datenrettung</translation>
    </message>
    <message>
        <source>Nordav_win_Broken</source>
        <translation>Datenrettung von defekten Android-Geräten</translation>
    </message>
    <message>
        <source>Nordav_win_Backup</source>
        <translation>Android-Datensicherung &amp; Wiederherstellung</translation>
    </message>
    <message>
        <source>Dorvanti_win_MainWindowStartTitle</source>
        <translation>Dorvanti Reclaim Desk</translation>
    </message>
    <message>
        <source>Dorvanti_win_Recover</source>
        <translation>Android-Datenrettung</translation>
    </message>
    <message>
        <source>Dorvanti_win_Broken</source>
        <translation>Datenrettung von defekten Android-Geräten</translation>
    </message>
    <message>
        <source>Dorvanti_win_Backup</source>
        <translation>Android-Datensicherung &amp; Wiederherstellung</translation>
    </message>
    <message>
        <source>Quillon_win_MainWindowStartTitle</source>
        <translation>Quillon Reclaim Desk</translation>
    </message>
    <message>
        <source>Quillon_win_Recover</source>
        <translation>Android-Datenrettung</translation>
    </message>
    <message>
        <source>Quillon_win_Broken</source>
        <translation>Datenrettung von defekten Android-Geräten</translation>
    </message>
    <message>
        <source>Quillon_win_Backup</source>
        <translation>Android-Datensicherung &amp; Wiederherstellung</translation>
    </message>
    <message>
        <source>Pexuna_win_MainWindowStartTitle</source>
        <translation>Pexuna Reclaim Desk</translation>
    </message>
    <message>
        <source>Pexuna_win_Recover</source>
        <translation>Android-Datenrettung</translation>
    </message>
    <message>
        <source>Pexuna_win_Broken</source>
        <translation>Datenrettung von defekten Android-Geräten</translation>
    </message>
    <message>
        <source>Pexuna_win_Backup</source>
        <translation>Android-Datensicherung &amp; Wiederherstellung</translation>
    </message>
    <message>
        <source>Strandix_win_MainWindowStartTitle</source>
        <translation>Strandix Reclaim Desk</translation>
    </message>
    <message>
        <source>Strandix_win_Recover</source>
        <translation>Android-Datenrettung</translation>
    </message>
    <message>
        <source>Strandix_win_Broken</source>
        <translation>Datenrettung von defekten Android-Geräten</translation>
    </message>
    <message>
        <source>Strandix_win_Backup</source>
        <translation>Android-Datensicherung &amp; Wiederherstellung</translation>
    </message>
    <message>
        <source>Velmira_win_MainWindowStartTitle</source>
        <translation>Velmira Android Toolkit</translation>
    </message>
    <message>
        <source>Velmira_win_Recover</source>
        <translation>Android-Datenrettung</translation>
    </message>
    <message>
        <source>Velmira_win_Broken</source>
        <translation>Datenrettung von defekten Android-Geräten</translation>
    </message>
    <message>
        <source>Velmira_win_Backup</source>
        <translation>Android-Datensicherung &amp; Wiederherstellung</translation>
    </message>
    <message>
        <source>Orbisant_win_MainWindowStartTitle</source>
        <translation>Orbisant Reclaim Desk</translation>
    </message>
    <message>
        <source>Orbisant_win_Recover</source>
        <translation>Android-Datenrettung</translation>
    </message>
    <message>
        <source>Orbisant_win_Broken</source>
        <translation>Datenrettung von defekten Android-Geräten</translation>
    </message>
    <message>
        <source>Orbisant_win_Backup</source>
        <translation>Android-Datensicherung &amp; Wiederherstellung</translation>
    </message>
    <message>
        <source>Trivane_win_MainWindowStartTitle</source>
        <translation>Trivane Reclaim Desk</translation>
    </message>
    <message>
        <source>Trivane_win_Recover</source>
        <translation>Android-Datenrettung</translation>
    </message>
    <message>
        <source>Trivane_win_Broken</source>
        <translation>Datenrettung von defekten Android-Geräten</translation>
    </message>
    <message>
        <source>Trivane_win_Backup</source>
        <translation>Android-Datensicherung &amp; Wiederherstellung</translation>
    </message>
    <message>
        <source>No page is set for this link.</source>
        <translation>Für diesen Link ist keine Seite festgelegt.</translation>
    </message>
</context>
<context>
    <name>Dravelin_Main</name>
    <message>
        <source>Loading language...</source>
        <translation>Sprache wird geladen...</translation>
    </message>
    <message>
        <source>Copyright © %1 %2.</source>
        <translation>Copyright © %1 %2.</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Framework initializing...</source>
        <translation>Programmumgebung wird gestartet...</translation>
    </message>
    <message>
        <source>Loading skin...</source>
        <translation>Design wird geladen...</translation>
    </message>
    <message>
        <source>Preparing main window...</source>
        <translation>Hauptfenster wird vorbereitet...</translation>
    </message>
</context>
</TS>
