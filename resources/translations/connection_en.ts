<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DlgAdbInvalid</name>
    <message>
        <source>Trouble Shooting</source>
        <translation>Trouble Shooting</translation>
    </message>
    <message>
        <source>To continue connecting your device, please follow suggestion below to operate.</source>
        <translation>To continue connecting your device, please follow suggestion below to operate.</translation>
    </message>
    <message>
        <source>If your device appears "Allow USB debugging" window just like below, please click OK to make the current device  be connected correctly.</source>
        <translation>If your device appears "Allow USB debugging" window just like below, please click OK to make the current device  be connected correctly.</translation>
    </message>
    <message>
        <source>Show again</source>
        <translation>Show again</translation>
    </message>
    <message>
        <source>If your device can not appear "Allow USB debugging" window just like above, please follow suggestion below to have a try.</source>
        <translation>If your device can not appear "Allow USB debugging" window just like above, please follow suggestion below to have a try.</translation>
    </message>
    <message>
        <source>1. Unplug the USB cable and connect the device again.</source>
        <translation>1. Unplug the USB cable and connect the device again.</translation>
    </message>
    <message>
        <source>2. Need 5 steps to finish: Open device screen-----Go to the Settings----Choose Develop Options----Uncheck the USB debugging mode----Check the USB debugging mode again.</source>
        <translation>2. Need 5 steps to finish: Open device screen-----Go to the Settings----Choose Develop Options----Uncheck the USB debugging mode----Check the USB debugging mode again.</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>If the screen is broken and you cannot touch it, please try &lt;a href="a" style="color: %1;"&gt;%2&lt;/a&gt;.</source>
        <translation>If the screen is broken and you cannot touch it, please try &lt;a href="a" style="color: %1;"&gt;%2&lt;/a&gt;.</translation>
    </message>
</context>
<context>
    <name>DlgApkInstallFailed</name>
    <message>
        <source>Please enable "Install via USB" option in "Developer options". When Kestro installation prompt pops up on your phone, please click "Install".</source>
        <translation>Please enable "Install via USB" option in "Developer options". When Kestro installation prompt pops up on your phone, please click "Install".</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Velmira App is an assistant tool for computer programs to connect mobile phone for scanning. Don't worry about data security on your phone. If you have any questions, please check our &lt;a href="a"&gt;Privacy Policy&lt;/a&gt;.</source>
        <translation>Velmira App is an assistant tool for computer programs to connect mobile phone for scanning. Don't worry about data security on your phone. If you have any questions, please check our &lt;a href="a"&gt;Privacy Policy&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>Please enable "Install via USB" option in "Developer options".When Velmira installation prompt pops up on your phone, please click "Install".</source>
        <translation>Please enable "Install via USB" option in "Developer options".When Velmira installation prompt pops up on your phone, please click "Install".</translation>
    </message>
    <message>
        <source>Kestro App is an assistant tool for computer programs to connect mobile phone for scanning. Don't worry about data security on your phone. If you have any questions, please check our &lt;a href="a"&gt;Privacy Policy&lt;/a&gt;.</source>
        <translation>Kestro App is an assistant tool for computer programs to connect mobile phone for scanning. Don't worry about data security on your phone. If you have any questions, please check our &lt;a href="a"&gt;Privacy Policy&lt;/a&gt;.</translation>
    </message>
</context>
<context>
    <name>DlgOtherAdbRunning</name>
    <message>
        <source>You can click to learn more about &lt;a href="a"&gt;recognizing program through process&lt;/a&gt;.</source>
        <translation>You can click to learn more about &lt;a href="a"&gt;recognizing program through process&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>The following processes of other mobile phone manager software will affect the device connection. Please shut down other mobile phone manager software and processes before using %1.</source>
        <translation>The following processes of other mobile phone manager software will affect the device connection. Please shut down other mobile phone manager software and processes before using %1.</translation>
    </message>
    <message>
        <source>Rogue sofware and its process are occupying the device connection. Please close them all according to the following path and then manage your device better.</source>
        <translation>Rogue sofware and its process are occupying the device connection. Please close them all according to the following path and then manage your device better.</translation>
    </message>
    <message>
        <source>Are you sure to quit connecting your device and manage your Android files?</source>
        <translation>Are you sure to quit connecting your device and manage your Android files?</translation>
    </message>
</context>
<context>
    <name>DlgUSBDebugging</name>
    <message>
        <source>Connection required</source>
        <translation>Connection required</translation>
    </message>
    <message>
        <source>Please follow the steps below to open USB debugging mode and click OK button.</source>
        <translation>Please follow the steps below to open USB debugging mode and click OK button.</translation>
    </message>
    <message>
        <source>&lt;a href="#"&gt;Click here to see how to open USB debugging on different models&lt;/a&gt;</source>
        <translation>&lt;a href="#"&gt;Click here to see how to open USB debugging on different models&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Android 6.0 or above</source>
        <translation>Android 6.0 or above</translation>
    </message>
    <message>
        <source>Android 4.2 - 5.1.1</source>
        <translation>Android 4.2 - 5.1.1</translation>
    </message>
    <message>
        <source>Android 4.0 - 4.1.2</source>
        <translation>Android 4.0 - 4.1.2</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>If USB debugging is turned on, please re-connect your Android device and retry.</source>
        <translation>If USB debugging is turned on, please re-connect your Android device and retry.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Enter "&lt;b&gt;%1&lt;/b&gt;".</source>
        <translation>Enter "&lt;b&gt;%1&lt;/b&gt;".</translation>
    </message>
    <message>
        <source>Choose "&lt;b&gt;%1&lt;/b&gt;".</source>
        <translation>Choose "&lt;b&gt;%1&lt;/b&gt;".</translation>
    </message>
    <message>
        <source>"&lt;b&gt;%1&lt;/b&gt;".</source>
        <translation>"&lt;b&gt;%1&lt;/b&gt;".</translation>
    </message>
    <message>
        <source>Tap "&lt;b&gt;%1&lt;/b&gt;" for 7 times consecutively.</source>
        <translation>Tap "&lt;b&gt;%1&lt;/b&gt;" for 7 times consecutively.</translation>
    </message>
    <message>
        <source>Back to "&lt;b&gt;%1&lt;/b&gt;", choose "&lt;b&gt;%2&lt;/b&gt;".</source>
        <translation>Back to "&lt;b&gt;%1&lt;/b&gt;", choose "&lt;b&gt;%2&lt;/b&gt;".</translation>
    </message>
    <message>
        <source>Find and enter "&lt;b&gt;%1&lt;/b&gt;" (Possibly under "&lt;b&gt;%2&lt;/b&gt;" or "&lt;b&gt;%3&lt;/b&gt;" in some models).</source>
        <translation>Find and enter "&lt;b&gt;%1&lt;/b&gt;" (Possibly under "&lt;b&gt;%2&lt;/b&gt;" or "&lt;b&gt;%3&lt;/b&gt;" in some models).</translation>
    </message>
    <message>
        <source>Find and enter "&lt;b&gt;%1&lt;/b&gt;". Skip to next step if you don't see it.</source>
        <translation>Find and enter "&lt;b&gt;%1&lt;/b&gt;". Skip to next step if you don't see it.</translation>
    </message>
    <message>
        <source>Tap "&lt;b&gt;%1&lt;/b&gt;" for 7 times consecutively. Then a prompt says "&lt;b&gt;%2&lt;/b&gt;".</source>
        <translation>Tap "&lt;b&gt;%1&lt;/b&gt;" for 7 times consecutively. Then a prompt says "&lt;b&gt;%2&lt;/b&gt;".</translation>
    </message>
    <message>
        <source>Back to "&lt;b&gt;%1&lt;/b&gt;".</source>
        <translation>Back to "&lt;b&gt;%1&lt;/b&gt;".</translation>
    </message>
    <message>
        <source>Find and enter "&lt;b&gt;%1&lt;/b&gt;" (Possibly under "&lt;b&gt;%2&lt;/b&gt;" - "&lt;b&gt;%3&lt;/b&gt;" or "&lt;b&gt;%4&lt;/b&gt;" in some models).</source>
        <translation>Find and enter "&lt;b&gt;%1&lt;/b&gt;" (Possibly under "&lt;b&gt;%2&lt;/b&gt;" - "&lt;b&gt;%3&lt;/b&gt;" or "&lt;b&gt;%4&lt;/b&gt;" in some models).</translation>
    </message>
    <message>
        <source>Enable "&lt;b&gt;%1&lt;/b&gt;". Confirm if prompted.</source>
        <translation>Enable "&lt;b&gt;%1&lt;/b&gt;". Confirm if prompted.</translation>
    </message>
    <message>
        <source>Find and enable "&lt;b&gt;%1&lt;/b&gt;". Confirm if prompted.</source>
        <translation>Find and enable "&lt;b&gt;%1&lt;/b&gt;". Confirm if prompted.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>About phone</source>
        <translation>About phone</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>More</source>
        <translation>More</translation>
    </message>
    <message>
        <source>Software information</source>
        <translation>Software information</translation>
    </message>
    <message>
        <source>Build number</source>
        <translation>Build number</translation>
    </message>
    <message>
        <source>You're now a developer!</source>
        <translation>You're now a developer!</translation>
    </message>
    <message>
        <source>Developer options</source>
        <translation>Developer options</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>USB debugging</source>
        <translation>USB debugging</translation>
    </message>
    <message>
        <source>2,3,4</source>
        <translation>2,3,4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>2,3</source>
        <translation>2,3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>If the screen is broken and you cannot touch it, please try &lt;a href="a" style="color: %1;"&gt;%2&lt;/a&gt;.</source>
        <translation>If the screen is broken and you cannot touch it, please try &lt;a href="a" style="color: %1;"&gt;%2&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>If you have already gotten to Developer options, please skip step %1 and %2.</source>
        <translation>If you have already gotten to Developer options, please skip step %1 and %2.</translation>
    </message>
</context>
<context>
    <name>FrmStartup</name>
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
        <source>Opps! As there is not enough space on device, %1 connecting helper failed to install on device. Please try to delete some files on device and try again.</source>
        <translation>Opps! As there is not enough space on device, %1 connecting helper failed to install on device. Please try to delete some files on device and try again.</translation>
    </message>
    <message>
        <source>Unknown error occurred. Please disconnect the current device and then reconnect it.</source>
        <translation>Unknown error occurred. Please disconnect the current device and then reconnect it.</translation>
    </message>
</context>
<context>
    <name>dlgAdbConflict</name>
    <message>
        <source>Some programs have blocked the connection and communication of the device. To avoid incomplete scan, please follow the instruction below to close the program.</source>
        <translation>Some programs have blocked the connection and communication of the device. To avoid incomplete scan, please follow the instruction below to close the program.</translation>
    </message>
    <message>
        <source>The following processes were started by the programs that blocked the connection and communication. Please close the programs accordingly.</source>
        <translation>The following processes were started by the programs that blocked the connection and communication. Please close the programs accordingly.</translation>
    </message>
    <message>
        <source>&lt;a href="#"&gt;Learn how to find the program according to the process path.&lt;/a&gt;</source>
        <translation>&lt;a href="#"&gt;Learn how to find the program according to the process path.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>All programs have been terminated. Click "OK" to continue.</source>
        <translation>All programs have been terminated. Click "OK" to continue.</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>dlgAdbConflict2</name>
    <message>
        <source>Some programs have blocked the scan. You can do the following:</source>
        <translation>Some programs have blocked the scan. You can do the following:</translation>
    </message>
    <message>
        <source>1.</source>
        <translation>1.</translation>
    </message>
    <message>
        <source>Close the programs that blocked the scan and rescan, but the current scan results will be lost.</source>
        <translation>Close the programs that blocked the scan and rescan, but the current scan results will be lost.</translation>
    </message>
    <message>
        <source>The following processes were started by the programs that blocked the scan. Please close the programs accordingly.</source>
        <translation>The following processes were started by the programs that blocked the scan. Please close the programs accordingly.</translation>
    </message>
    <message>
        <source>&lt;a href="#"&gt;Learn how to find the program according to the process path.&lt;/a&gt;</source>
        <translation>&lt;a href="#"&gt;Learn how to find the program according to the process path.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>All the programs that blocked the scan have been closed. Click "Re-Scan" to scan again.</source>
        <translation>All the programs that blocked the scan have been closed. Click "Re-Scan" to scan again.</translation>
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
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Re-Scan</source>
        <translation>Re-Scan</translation>
    </message>
    <message>
        <source>View and Recover</source>
        <translation>View and Recover</translation>
    </message>
</context>
<context>
    <name>dlgOtherAdbRunning</name>
    <message>
        <source>All processes are terminated. Click OK to continue.</source>
        <translation>All processes are terminated. Click OK to continue.</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>dlgUSBTransferFiles</name>
    <message>
        <source>Switch Connection Mode</source>
        <translation>Switch Connection Mode</translation>
    </message>
    <message>
        <source>Please follow the steps below to switch USB connection mode to "Transfer files" or "MTP" mode.</source>
        <translation>Please follow the steps below to switch USB connection mode to "Transfer files" or "MTP" mode.</translation>
    </message>
    <message>
        <source>Note: The steps may be not exactly the same on different phones. Just view the guide as reference.</source>
        <translation>Note: The steps may be not exactly the same on different phones. Just view the guide as reference.</translation>
    </message>
    <message>
        <source>1. Connect your phone to computer, and swipe down from the top of phone screen to open the notification panel.</source>
        <translation>1. Connect your phone to computer, and swipe down from the top of phone screen to open the notification panel.</translation>
    </message>
    <message>
        <source>2. Find and tap USB Connection mode. (Possibly tap twice on some phones.)</source>
        <translation>2. Find and tap USB Connection mode. (Possibly tap twice on some phones.)</translation>
    </message>
    <message>
        <source>3. Make sure you have selected "Transfer files" or "MTP" mode.</source>
        <translation>3. Make sure you have selected "Transfer files" or "MTP" mode.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>frmConnectTips</name>
    <message>
        <source>Please try the following methods to establish a successful connection</source>
        <translation>Please try the following methods to establish a successful connection</translation>
    </message>
    <message>
        <source>1. Use a different USB cable/port or re-plug your device.</source>
        <translation>1. Use a different USB cable/port or re-plug your device.</translation>
    </message>
    <message>
        <source>2. Switch USB connection mode to "Transfer files" or "MTP" mode on your phone. &lt;a href="#"&gt;Click to view switching tutorial.&lt;/a&gt;</source>
        <translation>2. Switch USB connection mode to "Transfer files" or "MTP" mode on your phone. &lt;a href="#"&gt;Click to view switching tutorial.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>3. Turn on USB Debugging manually. &lt;a href="#"&gt;Click how to enable USB Debugging authorization manually.&lt;/a&gt;</source>
        <translation>3. Turn on USB Debugging manually. &lt;a href="#"&gt;Click how to enable USB Debugging authorization manually.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>4. Reboot your phone and try again.</source>
        <translation>4. Reboot your phone and try again.</translation>
    </message>
    <message>
        <source>Still can't connect to computer? Perhaps there is no driver available on your computer for connecting device. Here is the guide of &lt;a href="#1"&gt;installing driver manually&lt;/a&gt;. &lt;a href="#2"&gt;Click here&lt;/a&gt; to get more help.</source>
        <translation>Still can't connect to computer? Perhaps there is no driver available on your computer for connecting device. Here is the guide of &lt;a href="#1"&gt;installing driver manually&lt;/a&gt;. &lt;a href="#2"&gt;Click here&lt;/a&gt; to get more help.</translation>
    </message>
</context>
</TS>
