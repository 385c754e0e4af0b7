<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FrmBackupAndRestore</name>
    <message>
        <source>Preparing data</source>
        <translation>Preparing data</translation>
    </message>
    <message>
        <source>Backing up contacts</source>
        <translation>Backing up contacts</translation>
    </message>
    <message>
        <source>Backing up messages</source>
        <translation>Backing up messages</translation>
    </message>
    <message>
        <source>Backing up call logs</source>
        <translation>Backing up call logs</translation>
    </message>
    <message>
        <source>Backing up photos</source>
        <translation>Backing up photos</translation>
    </message>
    <message>
        <source>Backing up videos</source>
        <translation>Backing up videos</translation>
    </message>
    <message>
        <source>Backing up audio</source>
        <translation>Backing up audio</translation>
    </message>
    <message>
        <source>Backing up documents</source>
        <translation>Backing up documents</translation>
    </message>
    <message>
        <source>Contacts backup completed</source>
        <translation>Contacts backup completed</translation>
    </message>
    <message>
        <source>Messages backup completed</source>
        <translation>Messages backup completed</translation>
    </message>
    <message>
        <source>Call Logs backup completed</source>
        <translation>Call Logs backup completed</translation>
    </message>
    <message>
        <source>Photos backup completed</source>
        <translation>Photos backup completed</translation>
    </message>
    <message>
        <source>Videos backup completed</source>
        <translation>Videos backup completed</translation>
    </message>
    <message>
        <source>Audio backup completed</source>
        <translation>Audio backup completed</translation>
    </message>
    <message>
        <source>Documents backup completed</source>
        <translation>Documents backup completed</translation>
    </message>
    <message>
        <source>Checking files</source>
        <translation>Checking files</translation>
    </message>
    <message>
        <source>Restoring contacts backup</source>
        <translation>Restoring contacts backup</translation>
    </message>
    <message>
        <source>Restoring messages backup</source>
        <translation>Restoring messages backup</translation>
    </message>
    <message>
        <source>Restoring call logs backup</source>
        <translation>Restoring call logs backup</translation>
    </message>
    <message>
        <source>Restoring photos backup</source>
        <translation>Restoring photos backup</translation>
    </message>
    <message>
        <source>Restoring videos backup</source>
        <translation>Restoring videos backup</translation>
    </message>
    <message>
        <source>Restoring audio backup</source>
        <translation>Restoring audio backup</translation>
    </message>
    <message>
        <source>Restoring documents backup</source>
        <translation>Restoring documents backup</translation>
    </message>
    <message>
        <source>Contacts backup restored</source>
        <translation>Contacts backup restored</translation>
    </message>
    <message>
        <source>Messages backup restored</source>
        <translation>Messages backup restored</translation>
    </message>
    <message>
        <source>Call Logs backup restored</source>
        <translation>Call Logs backup restored</translation>
    </message>
    <message>
        <source>Photos backup restored</source>
        <translation>Photos backup restored</translation>
    </message>
    <message>
        <source>Videos backup restored</source>
        <translation>Videos backup restored</translation>
    </message>
    <message>
        <source>Audio backup restored</source>
        <translation>Audio backup restored</translation>
    </message>
    <message>
        <source>Documents backup restored</source>
        <translation>Documents backup restored</translation>
    </message>
    <message>
        <source>Please select the type of data you want to back up.</source>
        <translation>Please select the type of data you want to back up.</translation>
    </message>
    <message>
        <source>The device is performing a backup operation. Are you sure to cancel the process?</source>
        <translation>The device is performing a backup operation. Are you sure to cancel the process?</translation>
    </message>
    <message>
        <source>Insufficient disk. The backup needs %1 space, so please clean up the disk or select another path for the backup file.</source>
        <translation>Insufficient disk. The backup needs %1 space, so please clean up the disk or select another path for the backup file.</translation>
    </message>
    <message>
        <source>Backup failed for device disconnection or missing backup path. Please check and try again later.</source>
        <translation>Backup failed for device disconnection or missing backup path. Please check and try again later.</translation>
    </message>
    <message>
        <source>No such data has not been found on your device. You can select other file types for backup.</source>
        <translation>No such data has not been found on your device. You can select other file types for backup.</translation>
    </message>
    <message>
        <source>Totally back up %1</source>
        <translation>Totally back up %1</translation>
    </message>
    <message>
        <source>Succeed to back up %1 items</source>
        <translation>Succeed to back up %1 items</translation>
    </message>
    <message>
        <source>Fail to back up %1 items</source>
        <translation>Fail to back up %1 items</translation>
    </message>
    <message>
        <source>Please select a backup file first.</source>
        <translation>Please select a backup file first.</translation>
    </message>
    <message>
        <source>The backup file you selected is corrupt or missing. Please choose another backup file to restore data.</source>
        <translation>The backup file you selected is corrupt or missing. Please choose another backup file to restore data.</translation>
    </message>
    <message>
        <source>The current backup needs at least %1MB of the device. Please ensure that the device memory is sufficient. If not, pleae click the Cancel button and clean up the phone memory.</source>
        <translation>The current backup needs at least %1MB of the device. Please ensure that the device memory is sufficient. If not, pleae click the Cancel button and clean up the phone memory.</translation>
    </message>
    <message>
        <source>Restore process failed. Please check the device connection and try again later.</source>
        <translation>Restore process failed. Please check the device connection and try again later.</translation>
    </message>
    <message>
        <source>Totally restore %1</source>
        <translation>Totally restore %1</translation>
    </message>
    <message>
        <source>Succeed to restore %1 items</source>
        <translation>Succeed to restore %1 items</translation>
    </message>
    <message>
        <source>Fail to restore %1 items</source>
        <translation>Fail to restore %1 items</translation>
    </message>
    <message>
        <source>The device is performing a restore operation. Are you sure to cancel the process?</source>
        <translation>The device is performing a restore operation. Are you sure to cancel the process?</translation>
    </message>
    <message>
        <source>The process of SMS restore to device needs to set &quot;%1&quot; as the default SMS app. Please tap on &quot;Yes&quot; on your android phone.</source>
        <translation>The process of SMS restore to device needs to set &quot;%1&quot; as the default SMS app. Please tap on &quot;Yes&quot; on your android phone.</translation>
    </message>
    <message>
        <source>You have refused to set &quot;%1&quot; as the default SMS app, so that SMS can not be restored to device. Click &quot;OK&quot; to skip SMS and continue to restore other files or click &quot;Cancel&quot; to reset &quot;%1&quot; as the default SMS app.</source>
        <translation>You have refused to set &quot;%1&quot; as the default SMS app, so that SMS can not be restored to device. Click &quot;OK&quot; to skip SMS and continue to restore other files or click &quot;Cancel&quot; to reset &quot;%1&quot; as the default SMS app.</translation>
    </message>
    <message>
        <source>Please tap on &quot;Yes&quot; on your Android phone and set the default SMS app back.</source>
        <translation>Please tap on &quot;Yes&quot; on your Android phone and set the default SMS app back.</translation>
    </message>
    <message>
        <source>Download has been canceled</source>
        <translation>Download has been canceled</translation>
    </message>
    <message>
        <source>Driver download failed, please check your internet connection.
Error: %1</source>
        <translation>Driver download failed, please check your internet connection.
Error: %1</translation>
    </message>
    <message>
        <source>Installation has been canceled</source>
        <translation>Installation has been canceled</translation>
    </message>
    <message>
        <source>Driver installation failed, please try again later.
Error: %1</source>
        <translation>Driver installation failed, please try again later.
Error: %1</translation>
    </message>
    <message>
        <source>The device is disconnected. Please reconnect the device to your computer.</source>
        <translation>The device is disconnected. Please reconnect the device to your computer.</translation>
    </message>
    <message>
        <source>%1 items were already on the device and were not restored again</source>
        <translation>%1 items were already on the device and were not restored again</translation>
    </message>
</context>
<context>
    <name>dlgbackuprestorefinished</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Congratulations!</source>
        <translation>Congratulations!</translation>
    </message>
    <message>
        <source>You&apos;ve backed up your data.</source>
        <translation>You&apos;ve backed up your data.</translation>
    </message>
    <message>
        <source>You&apos;ve restored your backup.</source>
        <translation>You&apos;ve restored your backup.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
