<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>UICommonUtils</name>
    <message>
        <source>Nordav_win_MainWindowStartTitle</source>
        <translation>Nordav Reclaim Desk</translation>
    </message>
    <message>
        <source>Nordav_win_Recover</source>
        <translation>Android Data Recovery</translation>
    </message>
    <message>
        <source>Nordav_win_Broken</source>
        <translation>Broken Android Data Extraction</translation>
    </message>
    <message>
        <source>Nordav_win_Backup</source>
        <translation>Android Data Backup &amp; Restore</translation>
    </message>
    <message>
        <source>Dorvanti_win_MainWindowStartTitle</source>
        <translation>Dorvanti Reclaim Desk</translation>
    </message>
    <message>
        <source>Dorvanti_win_Recover</source>
        <translation>Android Data Recovery</translation>
    </message>
    <message>
        <source>Dorvanti_win_Broken</source>
        <translation>Broken Android Data Extraction</translation>
    </message>
    <message>
        <source>Dorvanti_win_Backup</source>
        <translation>Android Data Backup &amp; Restore</translation>
    </message>
    <message>
        <source>Quillon_win_MainWindowStartTitle</source>
        <translation>Quillon Reclaim Desk</translation>
    </message>
    <message>
        <source>Quillon_win_Recover</source>
        <translation>Android Data Recovery</translation>
    </message>
    <message>
        <source>Quillon_win_Broken</source>
        <translation>Broken Android Data Extraction</translation>
    </message>
    <message>
        <source>Quillon_win_Backup</source>
        <translation>Android Data Backup &amp; Restore</translation>
    </message>
    <message>
        <source>Pexuna_win_MainWindowStartTitle</source>
        <translation>Pexuna Reclaim Desk</translation>
    </message>
    <message>
        <source>Pexuna_win_Recover</source>
        <translation>Android Data Recovery</translation>
    </message>
    <message>
        <source>Pexuna_win_Broken</source>
        <translation>Broken Android Data Extraction</translation>
    </message>
    <message>
        <source>Pexuna_win_Backup</source>
        <translation>Android Data Backup &amp; Restore</translation>
    </message>
    <message>
        <source>Strandix_win_MainWindowStartTitle</source>
        <translation>Strandix Reclaim Desk</translation>
    </message>
    <message>
        <source>Strandix_win_Recover</source>
        <translation>Android Data Recovery</translation>
    </message>
    <message>
        <source>Strandix_win_Broken</source>
        <translation>Broken Android Data Extraction</translation>
    </message>
    <message>
        <source>Strandix_win_Backup</source>
        <translation>Android Data Backup &amp; Restore</translation>
    </message>
    <message>
        <source>Velmira_win_MainWindowStartTitle</source>
        <translation>Velmira Android Toolkit</translation>
    </message>
    <message>
        <source>Velmira_win_Recover</source>
        <translation>Android Data Recovery</translation>
    </message>
    <message>
        <source>Velmira_win_Broken</source>
        <translation>Broken Android Data Extraction</translation>
    </message>
    <message>
        <source>Velmira_win_Backup</source>
        <translation>Android Data Backup &amp; Restore</translation>
    </message>
    <message>
        <source>Orbisant_win_MainWindowStartTitle</source>
        <translation>Orbisant Reclaim Desk</translation>
    </message>
    <message>
        <source>Orbisant_win_Recover</source>
        <translation>Android Data Recovery</translation>
    </message>
    <message>
        <source>Orbisant_win_Broken</source>
        <translation>Broken Android Data Extraction</translation>
    </message>
    <message>
        <source>Orbisant_win_Backup</source>
        <translation>Android Data Backup &amp; Restore</translation>
    </message>
    <message>
        <source>Trivane_win_MainWindowStartTitle</source>
        <translation>Trivane Reclaim Desk</translation>
    </message>
    <message>
        <source>Trivane_win_Recover</source>
        <translation>Android Data Recovery</translation>
    </message>
    <message>
        <source>Trivane_win_Broken</source>
        <translation>Broken Android Data Extraction</translation>
    </message>
    <message>
        <source>Trivane_win_Backup</source>
        <translation>Android Data Backup &amp; Restore</translation>
    </message>
    <message>
        <source>No page is set for this link.</source>
        <translation>No page is set for this link.</translation>
    </message>
</context>
</TS>
