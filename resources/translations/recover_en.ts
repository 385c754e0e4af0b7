<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DlgDeepScan</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>What is Deep Scan?</source>
        <translation>What is Deep Scan?</translation>
    </message>
    <message>
        <source>1. Deep Scan uses byte-by-byte disk scanning technology. It will scan full storage. Compared with Standard Scan, more data will be scanned under this mode, but more time will be used.</source>
        <translation>1. Deep Scan uses byte-by-byte disk scanning technology. It will scan full storage. Compared with Standard Scan, more data will be scanned under this mode, but more time will be used.</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>1. Your device will be disconnected while rooting. Don't worry. We'll reconnect your device to Deep Scan automatically, and all your data will be scanned again.</source>
        <translation>1. Your device will be disconnected while rooting. Don't worry. We'll reconnect your device to Deep Scan automatically, and all your data will be scanned again.</translation>
    </message>
    <message>
        <source>2. Please exit root tools after rooting your device. Then, click Start Deep Scan button to scan more data you have lost.</source>
        <translation>2. Please exit root tools after rooting your device. Then, click Start Deep Scan button to scan more data you have lost.</translation>
    </message>
    <message>
        <source>Start Deep Scan</source>
        <translation>Start Deep Scan</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>2. If you want to use Deep Scan, your phone must be rooted before. But now your phone is &lt;span style="color:red; "&gt;&lt;b&gt;unrooted&lt;/b&gt;&lt;/span&gt;.</source>
        <translation>2. If you want to use Deep Scan, your phone must be rooted before. But now your phone is &lt;span style="color:red; "&gt;&lt;b&gt;unrooted&lt;/b&gt;&lt;/span&gt;.</translation>
    </message>
    <message>
        <source>3. You can click &lt;a href="a"&gt;recommended root tools&lt;/a&gt; to learn and use them or contact phone manufacturer for help.</source>
        <translation>3. You can click &lt;a href="a"&gt;recommended root tools&lt;/a&gt; to learn and use them or contact phone manufacturer for help.</translation>
    </message>
</context>
<context>
    <name>DlgDisconnect</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Your device is detected disconnected.</source>
        <translation>Your device is detected disconnected.</translation>
    </message>
    <message>
        <source>1. Now you can view and recover some data. If you want to recover all data, you should reconnect your device and re-scan.</source>
        <translation>1. Now you can view and recover some data. If you want to recover all data, you should reconnect your device and re-scan.</translation>
    </message>
    <message>
        <source>Re-Scan</source>
        <translation>Re-Scan</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>2. Click &lt;b&gt;Re-Scan&lt;/b&gt; button to Re-Connect your device and scan again. Or Click &lt;b&gt;Continue&lt;/b&gt; button to recover data from current scanning result.</source>
        <translation>2. Click &lt;b&gt;Re-Scan&lt;/b&gt; button to Re-Connect your device and scan again. Or Click &lt;b&gt;Continue&lt;/b&gt; button to recover data from current scanning result.</translation>
    </message>
</context>
<context>
    <name>DlgNoRootTip</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Standard Scan has been finished! You can view and recover your data now. If you can't find the data you want, please click Deep Scan button to get more lost data.</source>
        <translation>Standard Scan has been finished! You can view and recover your data now. If you can't find the data you want, please click Deep Scan button to get more lost data.</translation>
    </message>
    <message>
        <source>Don't remind me</source>
        <translation>Don't remind me</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgRecoverTip</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Some data can't be recovered to your computer because your device is disconnected. If you want to recover all data, please reconnect your device and re-scan.</source>
        <translation>Some data can't be recovered to your computer because your device is disconnected. If you want to recover all data, please reconnect your device and re-scan.</translation>
    </message>
    <message>
        <source>Continue Recover</source>
        <translation>Continue Recover</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DlgStartRecover</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Save the file to below path</source>
        <translation>Save the files to this folder</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>Output Folder:</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Select Output Folder</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Require Space: %1</source>
        <translation>Required space: %1</translation>
    </message>
    <message>
        <source>Free Disk Space: %1</source>
        <translation>Free Disk Space: %1</translation>
    </message>
    <message>
        <source>Select a path to save the recovered files.</source>
        <translation>Select a path to save the recovered files.</translation>
    </message>
    <message>
        <source>"%1" is not writable. Please select another one.</source>
        <translation>"%1" is not writable. Please select another one.</translation>
    </message>
    <message>
        <source>Opps! "%1:" disk has not enough space to save the recovered files, please select another disk.</source>
        <translation>Opps! "%1:" disk has not enough space to save the recovered files, please select another disk.</translation>
    </message>
</context>
<context>
    <name>FrmOverwritePrompt</name>
    <message>
        <source>As the new data overwrite some parts of the deleted contacts, so you will see some incorrect time, data and messy code in the scanned contacts. Don't worry, that will not affect the correct contacts.</source>
        <translation>As the new data overwrite some parts of the deleted contacts, so you will see some incorrect time, data and messy code in the scanned contacts. Don't worry, that will not affect the correct contacts.</translation>
    </message>
    <message>
        <source>As the new data overwrite some parts of the deleted messages, so you will see some incorrect time, data and messy code in the scanned messages. Don't worry, that will not affect the correct messages.</source>
        <translation>As the new data overwrite some parts of the deleted messages, so you will see some incorrect time, data and messy code in the scanned messages. Don't worry, that will not affect the correct messages.</translation>
    </message>
    <message>
        <source>As the new data overwrite some parts of the deleted call logs, so you will see some incorrect time, data and messy code in the scanned call logs. Don't worry, that will not affect the correct call logs.</source>
        <translation>As the new data overwrite some parts of the deleted call logs, so you will see some incorrect time, data and messy code in the scanned call logs. Don't worry, that will not affect the correct call logs.</translation>
    </message>
    <message>
        <source>As the new data overwrite some parts of the deleted WhatsApp chat log, so you will see some incorrect time, data and messy code in the scanned WhatsApp chat log. Don't worry, that will not affect the correct WhatsApp chat log.</source>
        <translation>As the new data overwrite some parts of the deleted WhatsApp chat log, so you will see some incorrect time, data and messy code in the scanned WhatsApp chat log. Don't worry, that will not affect the correct WhatsApp chat log.</translation>
    </message>
</context>
<context>
    <name>dlgDeepScanFloat</name>
    <message>
        <source>If you can't find the data you want, please click Deep Scan to scan more data.</source>
        <translation>If you can't find the data you want, please click Deep Scan to scan more data.</translation>
    </message>
</context>
<context>
    <name>dlgRecoverProgress</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Recovering data, please wait...</source>
        <translation>Recovering data, please wait...</translation>
    </message>
    <message>
        <source>Are you sure you want to stop recovery?
If yes, the selected files can't be recovered completely.</source>
        <translation>Are you sure you want to stop recovery?
If yes, the selected files can't be recovered completely.</translation>
    </message>
</context>
<context>
    <name>dlgScanFailed</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>The scan has been interrupted by unknown connection error. You can do the following:</source>
        <translation>The scan has been interrupted by unknown connection error. You can do the following:</translation>
    </message>
    <message>
        <source>1.</source>
        <translation>1.</translation>
    </message>
    <message>
        <source>Rescan to get the complete data, but the current scan results will be lost.</source>
        <translation>Rescan to get the complete data, but the current scan results will be lost.</translation>
    </message>
    <message>
        <source>2.</source>
        <translation>2.</translation>
    </message>
    <message>
        <source>View and recover scanned files.</source>
        <translation>View and recover scanned files.</translation>
    </message>
    <message>
        <source>Re-scan</source>
        <translation>Re-scan</translation>
    </message>
    <message>
        <source>View and Recover</source>
        <translation>View and Recover</translation>
    </message>
</context>
<context>
    <name>frmRecoverReview</name>
    <message>
        <source>Please check item(s) to recover.</source>
        <translation>Please check item(s) to recover.</translation>
    </message>
    <message>
        <source>"%1" is not writable. Please select another one.</source>
        <translation>"%1" is not writable. Please select another one.</translation>
    </message>
    <message>
        <source>%1 item(s) could not be recovered.</source>
        <translation>%1 item(s) could not be recovered.</translation>
    </message>
    <message>
        <source>Are you sure you want to go back? 
If yes, the current scanned files will not be saved.</source>
        <translation>Are you sure you want to go back? 
If yes, the current scanned files will not be saved.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?
If yes, all current scanned files will not be saved.</source>
        <translation>Are you sure you want to exit?
If yes, all current scanned files will not be saved.</translation>
    </message>
    <message>
        <source>Are you sure you want to return to the main interface? If so, all current scanned files will not be saved.</source>
        <translation>Are you sure you want to return to the main interface? If so, all current scanned files will not be saved.</translation>
    </message>
    <message>
        <source>Recovery incompleted, if you want to recover more files, please click the "Recover" button.</source>
        <translation>Recovery incompleted, if you want to recover more files, please click the "Recover" button.</translation>
    </message>
    <message>
        <source>Scanning incompleted as some unknown error occurred. You can choose to preview and recover the current scanned files or go back and try again.</source>
        <translation>Scanning incompleted as some unknown error occurred. You can choose to preview and recover the current scanned files or go back and try again.</translation>
    </message>
    <message>
        <source>If you exit Recovery Mode, device will not restore data, do you confirm you exit Recover Mode?</source>
        <translation>If you exit Recovery Mode, device will not restore data, do you confirm you exit Recover Mode?</translation>
    </message>
    <message>
        <source>Recovery stopped. The items recovered before the stop are in:
%1</source>
        <translation>Recovery stopped. The items recovered before the stop are in:
%1</translation>
    </message>
    <message>
        <source>%1 item(s) have been recovered to:
%2</source>
        <translation>%1 item(s) have been recovered to:
%2</translation>
    </message>
    <message>
        <source>Recovery could not be completed. The items recovered so far are in:
%1</source>
        <translation>Recovery could not be completed. The items recovered so far are in:
%1</translation>
    </message>
    <message>
        <source>Recovery completed. %1 item(s) have been recovered to:
%2</source>
        <translation>Recovery completed. %1 item(s) have been recovered to:
%2</translation>
    </message>
</context>
</TS>
