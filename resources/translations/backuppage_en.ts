<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DlgEnterPassword</name>
    <message>
        <source>Please enter the password</source>
        <translation>Please enter the password</translation>
    </message>
    <message>
        <source>Please enter the password again</source>
        <translation>Please enter the password again</translation>
    </message>
</context>
<context>
    <name>DlgSelectBackupPath</name>
    <message>
        <source>Choose a destination folder to save the backup file.</source>
        <translation>Choose a destination folder to save the backup file.</translation>
    </message>
    <message>
        <source>You do not have the write permission for this destination folder. Please select another path.</source>
        <translation>You do not have the write permission for this destination folder. Please select another path.</translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save the changes before exiting?</source>
        <translation>You have changed some settings. Do you want to save the changes before exiting?</translation>
    </message>
</context>
<context>
    <name>FrmBackupAndRestore</name>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Open Flolder Location</source>
        <translation>Open Flolder Location</translation>
    </message>
    <message>
        <source>%1 connected.</source>
        <translation>%1 connected.</translation>
    </message>
    <message>
        <source>Preparing data</source>
        <translation>Preparing data</translation>
    </message>
    <message>
        <source>Checking files</source>
        <translation>Checking files</translation>
    </message>
    <message>
        <source>Are you sure to exit? If you exit, all previous operations will not be saved and you will need to start from the beginning for the next time.</source>
        <translation>Are you sure to exit? If you exit, all previous operations will not be saved and you will need to start from the beginning for the next time.</translation>
    </message>
    <message>
        <source>The device is performing a backup operation. Are you sure to cancel the process?</source>
        <translation>The device is performing a backup operation. Are you sure to cancel the process?</translation>
    </message>
    <message>
        <source>The device is performing a restore operation. Are you sure to cancel the process?</source>
        <translation>The device is performing a restore operation. Are you sure to cancel the process?</translation>
    </message>
    <message>
        <source>Are you sure to go back to the main interface? If so, all previous operations will not be saved and you will need to start from the beginning next time.</source>
        <translation>Are you sure to go back to the main interface? If so, all previous operations will not be saved and you will need to start from the beginning next time.</translation>
    </message>
    <message>
        <source>The device is creating a backup. Are you sure to cancel the process and return to the main interface?</source>
        <translation>The device is creating a backup. Are you sure to cancel the process and return to the main interface?</translation>
    </message>
    <message>
        <source>The device is restoring files. Are you sure to cancel the process and return to the main interface?</source>
        <translation>The device is restoring files. Are you sure to cancel the process and return to the main interface?</translation>
    </message>
    <message>
        <source>To view the previous backup files&gt;&gt;</source>
        <translation>To view the previous backup files&gt;&gt;</translation>
    </message>
    <message>
        <source>Opps! As there was not enough space on device, %1 connecting helper failed to install on device. Please try to clean up the space on your device and try again later.</source>
        <translation>Opps! As there was not enough space on device, %1 connecting helper failed to install on device. Please try to clean up the space on your device and try again later.</translation>
    </message>
    <message>
        <source>Are you sure to delete this backup file from your computer?</source>
        <translation>Are you sure to delete this backup file from your computer?</translation>
    </message>
    <message>
        <source>Select a backup file</source>
        <translation>Select a backup file</translation>
    </message>
    <message>
        <source>The backup is invalid. Please select another one.</source>
        <translation>The backup is invalid. Please select another one.</translation>
    </message>
</context>
<context>
    <name>dlgEnterPassword</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Please set a password for this backup to continue encrypted backup.</source>
        <translation>Please set a password for this backup to continue encrypted backup.</translation>
    </message>
    <message>
        <source>Please enter the password to view encrypted backup.</source>
        <translation>Please enter the password to view encrypted backup.</translation>
    </message>
    <message>
        <source>Please enter your password.</source>
        <translation>Please enter your password.</translation>
    </message>
    <message>
        <source>Wrong password. Please enter the right passord.</source>
        <translation>Wrong password. Please enter the right password.</translation>
    </message>
    <message>
        <source>The two passwords you enter are inconsistent. Please enter again.</source>
        <translation>The two passwords you enter are inconsistent. Please enter again.</translation>
    </message>
    <message>
        <source>Please set a 1-50 character password (digit, letter or common symbol).</source>
        <translation>Please set a 1-50 character password (digit, letter or common symbol).</translation>
    </message>
    <message>
        <source>Note: Please keep well the backup password as it will be used when you restore from this backup.</source>
        <translation>Note: Please keep well the backup password as it will be used when you restore from this backup.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>dlgSelectBackupPath</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Backup File Output</source>
        <translation>Backup File Output</translation>
    </message>
    <message>
        <source>Backup Folder:</source>
        <translation>Backup Folder:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Don&apos;t remind me again</source>
        <translation>Don&apos;t remind me again</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>frmBackupAndRestore</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Please connect your Android device to PC via a USB cable.</source>
        <translation>Please connect your Android device to PC via a USB cable.</translation>
    </message>
    <message>
        <source>Don&apos;t use other phone management software during the process to avoid conflicts in device connection.</source>
        <translation>Don&apos;t use other phone management software during the process to avoid conflicts in device connection.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot;&gt;Device connected, but can&apos;t be recognized? Get more help.&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot;&gt;Device connected, but can&apos;t be recognized? Get more help.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Connecting the device, please wait...</source>
        <translation>Connecting the device, please wait...</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>Downloading matched driver</source>
        <translation>Downloading matched driver</translation>
    </message>
    <message>
        <source>Installing matched driver</source>
        <translation>Installing matched driver</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>The device disconnected, you need to click &quot;Retry&quot; to reconnect it</source>
        <translation>The device disconnected, you need to click &quot;Retry&quot; to reconnect it</translation>
    </message>
    <message>
        <source>Please try the following methods to establish a successful connection</source>
        <translation>Please try the following methods to establish a successful connection</translation>
    </message>
    <message>
        <source>1. Use a different USB cable/port or re-plug your device.</source>
        <translation>1. Use a different USB cable/port or re-plug your device.</translation>
    </message>
    <message>
        <source>2. Switch USB connection mode to &quot;Transfer files&quot; or &quot;MTP&quot; mode on your phone. &lt;a href=&quot;#&quot;&gt;Click to view switching tutorial.&lt;/a&gt;</source>
        <translation>2. Switch USB connection mode to &quot;Transfer files&quot; or &quot;MTP&quot; mode on your phone. &lt;a href=&quot;#&quot;&gt;Click to view switching tutorial.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>3. Turn on USB Debugging manually. &lt;a href=&quot;#&quot;&gt;Click how to enable USB Debugging authorization manually.&lt;/a&gt;</source>
        <translation>3. Turn on USB Debugging manually. &lt;a href=&quot;#&quot;&gt;Click how to enable USB Debugging authorization manually.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>4. Reboot your phone and try again.</source>
        <translation>4. Reboot your phone and try again.</translation>
    </message>
    <message>
        <source>Still can&apos;t connect to computer? Perhaps there is no driver available on your computer for connecting device. Here is the guide of &lt;a href=&quot;#1&quot;&gt;installing driver manually&lt;/a&gt;. &lt;a href=&quot;#2&quot;&gt;Click here&lt;/a&gt; to get more help.</source>
        <translation>Still can&apos;t connect to computer? Perhaps there is no driver available on your computer for connecting device. Here is the guide of &lt;a href=&quot;#1&quot;&gt;installing driver manually&lt;/a&gt;. &lt;a href=&quot;#2&quot;&gt;Click here&lt;/a&gt; to get more help.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Please keep the device connected during the restore process.</source>
        <translation>Please keep the device connected during the restore process.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>The restored data will be added to the data on your device.</source>
        <translation>The restored data will be added to the data on your device.</translation>
    </message>
    <message>
        <source>Device connected, please select the data type to back up.</source>
        <translation>Device connected, please select the data type to back up.</translation>
    </message>
    <message>
        <source>Contacts &amp;&amp; Messages</source>
        <translation>Contacts &amp;&amp; Messages</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Call Logs</source>
        <translation>Call Logs</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Encrypted Backup</source>
        <translation>Encrypted Backup</translation>
    </message>
    <message>
        <source>Please do not disconnect the device or use the device during the process.</source>
        <translation>Please do not disconnect the device or use the device during the process.</translation>
    </message>
    <message>
        <source>No available backup file. Would you like to back up your device?</source>
        <translation>No available backup file. Would you like to back up your device?</translation>
    </message>
    <message>
        <source>Please select the backup file that you want to restore to the device. Then click &quot;Start&quot; button to preview and restore data from the backup.</source>
        <translation>Please select the backup file that you want to restore to the device. Then click &quot;Start&quot; button to preview and restore data from the backup.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Latest backup data</source>
        <translation>Latest backup</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Backup Size</source>
        <translation>Backup Size</translation>
    </message>
    <message>
        <source>Back Up Now</source>
        <translation>Back Up Now</translation>
    </message>
    <message>
        <source>If the backup you want is not in the list, click &quot;Select&quot; to load your backup.</source>
        <translation>If the backup you want is not in the list, click &quot;Select&quot; to load your backup.</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
</context>
</TS>
