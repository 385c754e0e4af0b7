<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>frmRecoverReview</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Exit recovery mode</source>
        <translation>Exit recovery mode</translation>
    </message>
    <message>
        <source>Only display the deleted item(s)</source>
        <translation>Only display the deleted item(s)</translation>
    </message>
    <message>
        <source>The filtration is empty, please reset the filter conditions.</source>
        <translation>The filtration is empty, please reset the filter conditions.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>You can go back and choose other file types to scan.</source>
        <translation>You can go back and choose other file types to scan.</translation>
    </message>
    <message>
        <source>Restore to Device</source>
        <translation>Restore to Device</translation>
    </message>
    <message>
        <source>Restore to PC</source>
        <translation>Restore to PC</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>Deep Scan</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>Recover Checked</source>
        <translation>Recover Checked</translation>
    </message>
    <message>
        <source>Recover Highlighted</source>
        <translation>Recover Highlighted</translation>
    </message>
    <message>
        <source>Check Highlighted</source>
        <translation>Check Highlighted</translation>
    </message>
    <message>
        <source>Uncheck Highlighted</source>
        <translation>Uncheck Highlighted</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Check All</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Uncheck All</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Scanning device, please wait...</source>
        <translation>Scanning device, please wait...</translation>
    </message>
    <message>
        <source>Scan paused</source>
        <translation>Scan paused</translation>
    </message>
    <message>
        <source>Files filtered: %1 item(s)</source>
        <translation>Files filtered: %1 item(s)</translation>
    </message>
    <message>
        <source>Backup Name: %1</source>
        <translation>Backup Name: %1</translation>
    </message>
    <message>
        <source>Restore Checked</source>
        <translation>Restore Checked</translation>
    </message>
    <message>
        <source>Restore Highlighted</source>
        <translation>Restore Highlighted</translation>
    </message>
    <message>
        <source>Elapsed time: %1</source>
        <translation>Elapsed time: %1</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed.
Are you sure you want to stop the scanning?</source>
        <translation>Scanning process cannot be resumed.
Are you sure you want to stop the scanning?</translation>
    </message>
    <message>
        <source>Opps! &quot;%1:&quot; disk has not enough space, which will cause scanning uncompleted. Please clean up the disk first.</source>
        <translation>Opps! &quot;%1:&quot; disk has not enough space, which will cause scanning uncompleted. Please clean up the disk first.</translation>
    </message>
    <message>
        <source>The option is empty, please choose another one.</source>
        <translation>The option is empty, please choose another one.</translation>
    </message>
    <message>
        <source>Total: %2 item(s) %1</source>
        <translation>Total: %2 item(s) %1</translation>
    </message>
    <message>
        <source>selected: %2 item(s) %1</source>
        <translation>selected: %2 item(s) %1</translation>
    </message>
    <message>
        <source>Files Filtered: %2 item(s) (%1)</source>
        <translation>Files Filtered: %2 item(s) (%1)</translation>
    </message>
    <message>
        <source>Files Found: %2 item(s) (%1)</source>
        <translation>Files Found: %2 item(s) (%1)</translation>
    </message>
</context>
</TS>
