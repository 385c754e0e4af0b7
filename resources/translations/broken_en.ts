<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DlgDeviceModelTips</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Please open the battery to view the device name.</source>
        <translation>Please open the battery to view the device name.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgDisclaimer</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>WARRANTY DISCLAIMER</source>
        <translation>WARRANTY DISCLAIMER</translation>
    </message>
    <message>
        <source>Notice to Users
Before using &quot;%3&quot;, please read the disclaimer carefully. By going on with &quot;%3&quot; you accept the terms below and bear the risks of using it.
1. RISKS
1.1 Gaining access to the phone&apos;s system may void the warranty of your phone.
1.2 The program cannot be guaranteed to be compatible with every system and every device; it offers features to recover your data.
If you need help, our technical support answers by e-mail.
2. WARRANTY DISCLAIMER
2.1 You use the program at your own risk. To the extent the law allows, %1 is not liable for any damages that arise from its use.
2.2 The %2 Team is not responsible for losses caused by failures of the network, the system, the phone, by viruses or by force majeure.
2.3 %2 is not responsible for what other applications on the phone do with the privileges obtained.</source>
        <translation>Notice to Users
Before using &quot;%3&quot;, please read the disclaimer carefully. By going on with &quot;%3&quot; you accept the terms below and bear the risks of using it.
1. RISKS
1.1 Gaining access to the phone&apos;s system may void the warranty of your phone.
1.2 The program cannot be guaranteed to be compatible with every system and every device; it offers features to recover your data.
If you need help, our technical support answers by e-mail.
2. WARRANTY DISCLAIMER
2.1 You use the program at your own risk. To the extent the law allows, %1 is not liable for any damages that arise from its use.
2.2 The %2 Team is not responsible for losses caused by failures of the network, the system, the phone, by viruses or by force majeure.
2.3 %2 is not responsible for what other applications on the phone do with the privileges obtained.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>DlgRecoverFailed</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Recovery is failed, please make sure that your device is able to normally enter the system, if your device still has problems, please &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;contact us&lt;/a&gt;.</source>
        <translation>Recovery is failed, please make sure that your device is able to normally enter the system, if your device still has problems, please &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;contact us&lt;/a&gt;.</translation>
    </message>
</context>
<context>
    <name>DlgSubmitNoDevice</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Please fill in your device brand, name and model, and then we can try to help you fix the device to normal.</source>
        <translation>Please fill in your device brand, name and model, and then we can try to help you fix the device to normal.</translation>
    </message>
    <message>
        <source>Device Brand:</source>
        <translation>Device Brand:</translation>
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
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>e.g. Samsung</source>
        <translation>e.g. Samsung</translation>
    </message>
    <message>
        <source>e.g. Galaxy S7</source>
        <translation>e.g. Galaxy S7</translation>
    </message>
    <message>
        <source>e.g. SM-G9300</source>
        <translation>e.g. SM-G9300</translation>
    </message>
    <message>
        <source>Your device was saved on this computer but not sent: no report address is set.</source>
        <translation>Your device was saved on this computer but not sent: no report address is set.</translation>
    </message>
</context>
<context>
    <name>FrmStartup</name>
    <message>
        <source>-Select your device name-</source>
        <translation>-Select your device name-</translation>
    </message>
    <message>
        <source>-Select your device model-</source>
        <translation>-Select your device model-</translation>
    </message>
    <message>
        <source>Download failed, please make sure the network is connected and try again.</source>
        <translation>Download failed, please make sure the network is connected and try again.</translation>
    </message>
    <message>
        <source>Please connect your phone to the computer.</source>
        <translation>Please connect your phone to the computer.</translation>
    </message>
    <message>
        <source>The device is disconnected, please connect and try again.</source>
        <translation>The device is disconnected, please connect and try again.</translation>
    </message>
    <message>
        <source>Please select the bricked type and click Next button.</source>
        <translation>Please select the bricked type and click Next button.</translation>
    </message>
    <message>
        <source>Please connect your phone to computer.</source>
        <translation>Please connect your phone to computer.</translation>
    </message>
    <message>
        <source>Please select your device name and model, make sure that you have read and checked the Disclaimer, and then click Confirm button to do the next step.</source>
        <translation>Please select your device name and model, make sure that you have read and checked the Disclaimer, and then click Confirm button to do the next step.</translation>
    </message>
    <message>
        <source>Left time: %1</source>
        <translation>Left time: %1</translation>
    </message>
    <message>
        <source>There will be a few minutes can be downloaded successfully, are you sure to stop the download process?</source>
        <translation>There will be a few minutes can be downloaded successfully, are you sure to stop the download process?</translation>
    </message>
    <message>
        <source>The connected phone is not in the Download mode.</source>
        <translation>The connected phone is not in the Download mode.</translation>
    </message>
    <message>
        <source>The connected phone is not in the Kestro interface.</source>
        <translation>The connected phone is not in the Kestro interface.</translation>
    </message>
    <message>
        <source>Download failed: no download address is set for the flash packages (&quot;urlFlashPackage&quot;).</source>
        <translation>Download failed: no download address is set for the flash packages (&quot;urlFlashPackage&quot;).</translation>
    </message>
    <message>
        <source>Download failed: the download server answered with error %1.</source>
        <translation>Download failed: the download server answered with error %1.</translation>
    </message>
    <message>
        <source>Download failed: the downloaded file could not be used (error %1). Please try again.</source>
        <translation>Download failed: the downloaded file could not be used (error %1). Please try again.</translation>
    </message>
</context>
</TS>
