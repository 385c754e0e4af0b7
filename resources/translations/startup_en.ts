<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FrmBrickedPhoneState</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
</context>
<context>
    <name>FrmEnterDownloadModeStep</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
</context>
<context>
    <name>FrmStartup</name>
    <message>
        <source>Are you sure to go back to the main interface? If so, all previous operations will not be saved and you will need to start from the beginning next time.</source>
        <translation>Are you sure to go back to the main interface? If so, all previous operations will not be saved and you will need to start from the beginning next time.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?
If exit, all finished operations will not be saved and you need try again from beginning.</source>
        <translation>Are you sure you want to exit?
If exit, all finished operations will not be saved and you need try again from beginning.</translation>
    </message>
    <message>
        <source>Please wait process to complete, or your device may be damaged.</source>
        <translation>Please wait process to complete, or your device may be damaged.</translation>
    </message>
    <message>
        <source>Exiting the program now will probably make your device into a brick, are you sure to continue?</source>
        <translation>Exiting the program now will probably make your device into a brick, are you sure to continue?</translation>
    </message>
    <message>
        <source>-Select your device name-</source>
        <translation>-Select your device name-</translation>
    </message>
    <message>
        <source>-Select your device model-</source>
        <translation>-Select your device model-</translation>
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
        <source>Tips: An app &quot;%1&quot; will be installed on device during connecting.</source>
        <translation>Tips: An app &quot;%1&quot; will be installed on device during connecting.</translation>
    </message>
    <message>
        <source>&lt;a style=&quot;text-decoration: underline; color: %1;&quot; href=&quot;%2&quot;&gt;If can not allow on your device, how to do?&lt;/a&gt;</source>
        <translation>&lt;a style=&quot;text-decoration: underline; color: %1;&quot; href=&quot;%2&quot;&gt;Cannot allow it on your phone? Here is how&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Stuck in the Startup screen</source>
        <translation>Stuck in the Startup screen</translation>
    </message>
    <message>
        <source>Stuck in the Download mode</source>
        <translation>Stuck in the Download mode</translation>
    </message>
    <message>
        <source>Stuck in the Kestro interface</source>
        <translation>Stuck in the Kestro interface</translation>
    </message>
    <message>
        <source>Black screen</source>
        <translation>Black screen</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Others</translation>
    </message>
    <message>
        <source>Still stuck in the Download mode, &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;fix it to normal&lt;/a&gt;.</source>
        <translation>Still stuck in the Download mode, &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;fix it to normal&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>Still stuck in the Kestro mode, &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;fix it to normal&lt;/a&gt;.</source>
        <translation>Still stuck in the Kestro mode, &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;fix it to normal&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>The list of supported bricked problem is limited. If you need more information about bricked phone, click &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;here&lt;/a&gt;.</source>
        <translation>The list of supported bricked problem is limited. If you need more information about bricked phone, click &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;here&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>I agree with &lt;a href =&quot;a&quot; style=&quot;color: %1&quot;&gt;the disclaimer&lt;/a&gt;</source>
        <translation>I agree with &lt;a href =&quot;a&quot; style=&quot;color: %1&quot;&gt;the disclaimer&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a href =&quot;a&quot; style=&quot;color: %1; text-decoration:none;&quot;&gt;No my device in the list &amp;gt;&amp;gt;&lt;/a&gt;</source>
        <translation>&lt;a href =&quot;a&quot; style=&quot;color: %1; text-decoration:none;&quot;&gt;My device is not in the list &amp;gt;&amp;gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>If the screen is broken and you cannot touch it, please try &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;Broken Android Data Extraction&lt;/a&gt;.</source>
        <translation>If the screen is broken and you cannot touch it, please try &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;Broken Android Data Extraction&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>Power off the phone.</source>
        <translation>Power off the phone.</translation>
    </message>
    <message>
        <source>Press and hold the Volume Down + Home + Power button.</source>
        <translation>Press and hold the Volume Down + Home + Power button.</translation>
    </message>
    <message>
        <source>Press the Volume Up button to enter download mode.</source>
        <translation>Press the Volume Up button to enter download mode.</translation>
    </message>
    <message>
        <source>If you want to scan and export the existing data, please click %1.</source>
        <translation>If you want to scan and export the existing data, please click %1.</translation>
    </message>
    <message>
        <source>%1&gt;&gt;</source>
        <translation>%1&gt;&gt;</translation>
    </message>
    <message>
        <source>Please connect your Android device to PC via USB.</source>
        <translation>Please connect your Android device to PC via USB.</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Under the Apps, find the &quot;%1&quot;</source>
        <translation>Under the Apps, find the &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Click the %1 and then click &quot;Allow&quot;</source>
        <translation>Click the %1 and then click &quot;Allow&quot;</translation>
    </message>
</context>
<context>
    <name>frmStartup</name>
    <message>
        <source>Back</source>
        <translation>Back</translation>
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
        <source>Please choose a device to connect.</source>
        <translation>Please choose a device to connect.</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <source>Failed to connect the device, click &quot;Retry&quot; to reconnect it</source>
        <translation>Failed to connect the device, click &quot;Retry&quot; to reconnect it</translation>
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
        <source>Please choose the file types you want to recover and then click the &quot; Next &quot; button.</source>
        <translation>Please choose the file types you want to recover and then click the &quot;Next&quot; button.</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Checking device information...</source>
        <translation>Checking device information...</translation>
    </message>
    <message>
        <source>Checking device information completed.</source>
        <translation>Checking device information completed.</translation>
    </message>
    <message>
        <source>Further analyzing device for getting more deleted files...</source>
        <translation>Further analyzing device for getting more deleted files...</translation>
    </message>
    <message>
        <source>Further analyzing device completed.</source>
        <translation>Further analyzing device completed.</translation>
    </message>
    <message>
        <source>Getting ready for scanning device...</source>
        <translation>Getting ready for scanning device...</translation>
    </message>
    <message>
        <source>Getting ready for scanning device completed.</source>
        <translation>Getting ready for scanning device completed.</translation>
    </message>
    <message>
        <source>Your phone is unrooted, so we cannot proceed Deep Scan, which can scan out more data than Standard Scan. Click Standard Scan to continue, or Rooting Tools to get rooting recommendations.</source>
        <translation>Your phone is unrooted, so we cannot proceed Deep Scan, which can scan out more data than Standard Scan. Click Standard Scan to continue, or Rooting Tools to get rooting recommendations.</translation>
    </message>
    <message>
        <source>Getting root permission to find more deleted messages, contacts...</source>
        <translation>Getting root permission to find more deleted messages, contacts...</translation>
    </message>
    <message>
        <source>Getting root permission success.</source>
        <translation>Getting root permission success.</translation>
    </message>
    <message>
        <source>Tips:During the further analyzing process,the device will be restarted serveral times, please don&apos;t disconnect your device.</source>
        <translation>Tips: During further analysis the device will be restarted several times, please don&apos;t disconnect your device.</translation>
    </message>
    <message>
        <source>Standard Scan</source>
        <translation>Standard Scan</translation>
    </message>
    <message>
        <source>Rooting Tools</source>
        <translation>Rooting Tools</translation>
    </message>
    <message>
        <source>Click &quot;Retry&quot; button after you confirm your Android device has been rooted.</source>
        <translation>Click &quot;Retry&quot; button after you confirm your Android device has been rooted.</translation>
    </message>
    <message>
        <source>The software needs to get privilege to scan more deleted files, please try as below:</source>
        <translation>The software needs to get privilege to scan more deleted files, please try as below:</translation>
    </message>
    <message>
        <source>If there is a pop-up window on your device, please:</source>
        <translation>If there is a pop-up window on your device, please:</translation>
    </message>
    <message>
        <source>Super User</source>
        <translation>Super User</translation>
    </message>
    <message>
        <source>or</source>
        <translation>or</translation>
    </message>
    <message>
        <source>Super SU</source>
        <translation>Super SU</translation>
    </message>
    <message>
        <source>Kinguser</source>
        <translation>Kinguser</translation>
    </message>
    <message>
        <source>Click &quot;Allow&quot; on the device and make sure the request has been remembered forever.</source>
        <translation>Click &quot;Allow&quot; on the device and make sure the request has been remembered forever.</translation>
    </message>
    <message>
        <source>If there is  no such pop-up window on your device, please:</source>
        <translation>If there is  no such pop-up window on your device, please:</translation>
    </message>
    <message>
        <source>If the Superuser Request doesn&apos;t appear on your device,</source>
        <translation>If the Superuser Request doesn&apos;t appear on your device,</translation>
    </message>
    <message>
        <source> please click &lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;here.&lt;/span&gt;</source>
        <translation> please click &lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;here.&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Click &quot;Retry&quot; to try again.</source>
        <translation>Click &quot;Retry&quot; to try again.</translation>
    </message>
    <message>
        <source>Please follow the steps below to make sure the Superuser Request can be set successfully and then click &quot;Next&quot; button to continue.</source>
        <translation>Please follow the steps below to make sure the Superuser Request can be set successfully and then click &quot;Next&quot; button to continue.</translation>
    </message>
    <message>
        <source>Find the Super SU app on device</source>
        <translation>Find the Super SU app on device</translation>
    </message>
    <message>
        <source>Choose Access&gt;Grant and then &quot;Save&quot;</source>
        <translation>Choose Access&gt;Grant and then &quot;Save&quot;</translation>
    </message>
    <message>
        <source>Find the Super User app on device</source>
        <translation>Find the Super User app on device</translation>
    </message>
    <message>
        <source>Click &quot;Remove&quot; to delete all logs</source>
        <translation>Click &quot;Remove&quot; to delete all logs</translation>
    </message>
    <message>
        <source>Find the Kinguser app on device</source>
        <translation>Find the Kinguser app on device</translation>
    </message>
    <message>
        <source>If you have finished 1,2 and 3, please disconnect and connect again.</source>
        <translation>If you have finished 1,2 and 3, please disconnect and connect again.</translation>
    </message>
    <message>
        <source>Failed to enable,</source>
        <translation>Failed to enable,</translation>
    </message>
    <message>
        <source>&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;please contact us&lt;/span&gt;</source>
        <translation>&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;please contact us&lt;/span&gt;</translation>
    </message>
    <message>
        <source>You can click Retry button to try again, if you have not been able to exit Download mode, you can try the &quot;fix it to normal&quot; function.</source>
        <translation>You can click Retry button to try again, if you have not been able to exit Download mode, you can try the &quot;fix it to normal&quot; function.</translation>
    </message>
    <message>
        <source>Detected that you device in Download mode.</source>
        <translation>Detected that you device in Download mode.</translation>
    </message>
    <message>
        <source>Please click &quot;Exit&quot; button to exit the Download mode.</source>
        <translation>Please click &quot;Exit&quot; button to exit the Download mode.</translation>
    </message>
    <message>
        <source>Exiting Download mode failed.</source>
        <translation>Exiting Download mode failed.</translation>
    </message>
    <message>
        <source>Hold down Power button for about 10 seconds or directly remove the battery.</source>
        <translation>Hold down Power button for about 10 seconds or directly remove the battery.</translation>
    </message>
    <message>
        <source>Exiting Download mode succeeded.</source>
        <translation>Exiting Download mode succeeded.</translation>
    </message>
    <message>
        <source>Please click &quot;Next&quot; button to continue the operation of Android data recovery.</source>
        <translation>Please click &quot;Next&quot; button to continue the operation of Android data recovery.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>You can click Retry button to try again, if you have not been able to exit Kestro mode, you can try the &quot;fix it to normal&quot; function.</source>
        <translation>You can click Retry button to try again, if you have not been able to exit Kestro mode, you can try the &quot;fix it to normal&quot; function.</translation>
    </message>
    <message>
        <source>Detected that you device in Kestro mode.</source>
        <translation>Detected that you device in Kestro mode.</translation>
    </message>
    <message>
        <source>Please click &quot;Exit&quot; button to exit the Kestro mode.</source>
        <translation>Please click &quot;Exit&quot; button to exit the Kestro mode.</translation>
    </message>
    <message>
        <source>Exiting Kestro mode failed.</source>
        <translation>Exiting Kestro mode failed.</translation>
    </message>
    <message>
        <source>Exiting Kestro mode succeeded.</source>
        <translation>Exiting Kestro mode succeeded.</translation>
    </message>
    <message>
        <source>If your phone belongs to the following question, please click on the correponding button, if not, please select the other questions to fix the bricked phone.</source>
        <translation>If your phone has one of the following problems, please click on the corresponding button, if not, please choose another problem to fix the bricked phone.</translation>
    </message>
    <message>
        <source>Black Screen</source>
        <translation>Black Screen</translation>
    </message>
    <message>
        <source>Cannot Touch</source>
        <translation>Cannot Touch</translation>
    </message>
    <message>
        <source>Broken</source>
        <translation>Broken</translation>
    </message>
    <message>
        <source>More</source>
        <translation>More</translation>
    </message>
    <message>
        <source>If your Android device stays in broken screen, black screen or non-responsive screen, you cannot enter password or cannot touch the screen, please click &quot;Start&quot; to try to recover data.</source>
        <translation>If your Android device stays in broken screen, black screen or non-responsive screen, you cannot enter password or cannot touch the screen, please click &quot;Start&quot; to try to recover data.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>If the system of your Android device is damaged, and you cannot operate it, please click &quot;Start&quot; to try to restore it.</source>
        <translation>If the system of your Android device is damaged, and you cannot operate it, please click &quot;Start&quot; to try to restore it.</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>1. Currently we only support Samsung device in this mode.</source>
        <translation>1. Currently we only support Samsung device in this mode.</translation>
    </message>
    <message>
        <source>2. We can only recover existing data when using this mode.</source>
        <translation>2. We can only recover existing data when using this mode.</translation>
    </message>
    <message>
        <source>Please select and confirm your device information and click &quot;Confirm&quot; button.</source>
        <translation>Please select and confirm your device information and click &quot;Confirm&quot; button.</translation>
    </message>
    <message>
        <source>If there is no type of your device in the list, Please click &quot;No my device&quot; in the list to submit the device type, and we will deal with it as soon as possible.</source>
        <translation>If there is no type of your device in the list, Please click &quot;No my device&quot; in the list to submit the device type, and we will deal with it as soon as possible.</translation>
    </message>
    <message>
        <source>Device Name:</source>
        <translation>Device Name:</translation>
    </message>
    <message>
        <source>Device Model:</source>
        <translation>Device Model:</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Now the supported list of device is limited. Please make sure to select the correct device model. If you choose not to match the models, your device may be irreversible risk.</source>
        <translation>Now the supported list of device is limited. Please make sure to select the correct device model. If you choose not to match the models, your device may be irreversible risk.</translation>
    </message>
    <message>
        <source>Please follow the guide to enter the Download mode.</source>
        <translation>Please follow the guide to enter the Download mode.</translation>
    </message>
    <message>
        <source>In case that your device becomes bricked, please keep the device connecting and do not use your device.</source>
        <translation>In case that your device becomes bricked, please keep the device connecting and do not use your device.</translation>
    </message>
    <message>
        <source>Repair successfully!</source>
        <translation>Repair successfully!</translation>
    </message>
    <message>
        <source>Downloading the matching recovery package.</source>
        <translation>Downloading the matching recovery package.</translation>
    </message>
    <message>
        <source>Repair completed.</source>
        <translation>Repair completed.</translation>
    </message>
    <message>
        <source>Recovering your device.</source>
        <translation>Recovering your device.</translation>
    </message>
    <message>
        <source>Waiting for scanning.</source>
        <translation>Waiting for scanning.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Please select the features you need and then follow the steps.</source>
        <translation>Please select the features you need and then follow the steps.</translation>
    </message>
    <message>
        <source>Device Data Backup</source>
        <translation>Device Data Backup</translation>
    </message>
    <message>
        <source>One-click Backup</source>
        <translation>One-click Backup</translation>
    </message>
    <message>
        <source>Device Data Restore</source>
        <translation>Device Data Restore</translation>
    </message>
    <message>
        <source>One-click Restore</source>
        <translation>One-click Restore</translation>
    </message>
</context>
</TS>
