<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DlgFeedback</name>
    <message>
        <source>&lt;b&gt;Thanks for your feedback.&lt;/b&gt;</source>
        <translation>&lt;b&gt;Thanks for your feedback.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>Email:</translation>
    </message>
    <message>
        <source>Contents:</source>
        <translation>Contents:</translation>
    </message>
    <message>
        <source>Attach the log file</source>
        <translation>Attach the log file</translation>
    </message>
    <message>
        <source>Attach the database file</source>
        <translation>Attach the database file</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>&lt;a href="http://attachment" style="color:%1;"&gt;Add attachment&lt;/a&gt;</source>
        <translation>&lt;a href="http://attachment" style="color:%1;"&gt;Add attachment&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Please enter valid email address</source>
        <translation>Please enter valid email address</translation>
    </message>
    <message>
        <source>Please enter your email address</source>
        <translation>Please enter your email address</translation>
    </message>
    <message>
        <source>Please leave your comment, suggestion or error you encountered</source>
        <translation>Please leave your comment, suggestion or error you encountered</translation>
    </message>
    <message>
        <source>1.If you have any comment, suggestion or encounter any error when using the product, please tell us here.</source>
        <translation>1.If you have any comment, suggestion or encounter any error when using the product, please tell us here.</translation>
    </message>
    <message>
        <source>2.The more information you provide, the sooner we will help you solve the problem.</source>
        <translation>2.The more information you provide, the sooner we will help you solve the problem.</translation>
    </message>
    <message>
        <source>Attach File(s).</source>
        <translation>Attach File(s).</translation>
    </message>
    <message>
        <source>All Files(*.*);;</source>
        <translation>All Files(*.*);;</translation>
    </message>
    <message>
        <source>The maximal size of attachment is 15MB. Your file size has surpassed the requirement.</source>
        <translation>The maximal size of attachment is 15MB. Your file size has surpassed the requirement.</translation>
    </message>
    <message>
        <source>Invalid email address!</source>
        <translation>Invalid email address!</translation>
    </message>
    <message>
        <source>Failed to run Feedback application, click Retry to try again or Cancel to stop the current task.</source>
        <translation>Failed to run Feedback application, click Retry to try again or Cancel to stop the current task.</translation>
    </message>
    <message>
        <source>Your feedback has been submitted successfully. Thank you!</source>
        <translation>Your feedback has been submitted successfully. Thank you!</translation>
    </message>
    <message>
        <source>Your feedback was saved on this computer but not sent: no feedback address is set.</source>
        <translation>Your feedback was saved on this computer but not sent: no feedback address is set.</translation>
    </message>
    <message>
        <source>Your feedback could not be sent (error %1). It was saved on this computer; please submit it again later.</source>
        <translation>Your feedback could not be sent (error %1). It was saved on this computer; please submit it again later.</translation>
    </message>
</context>
<context>
    <name>dlgPreference</name>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Output</translation>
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
        <source>Automatically open the output folder after recovery</source>
        <translation>Automatically open the output folder after recovery</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Backup Folder:</source>
        <translation>Backup Folder:</translation>
    </message>
    <message>
        <source>Update Settings</source>
        <translation>Update Settings</translation>
    </message>
    <message>
        <source>Check for Updates Automatically</source>
        <translation>Check for Updates Automatically</translation>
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
        <source>Choose a destination folder to save the backup file</source>
        <translation>Choose a destination folder to save the backup file</translation>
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
    <name>UICommonUtils</name>
    <message>
        <source>The folder &quot;%1&quot; could not be opened. Please open it in your file manager.</source>
        <translation>The folder &quot;%1&quot; could not be opened. Please open it in your file manager.</translation>
    </message>
</context>
<context>
    <name>frmButtonWithProgress</name>
    <message>
        <source>&quot;%1&quot; could not be opened.</source>
        <translation>&quot;%1&quot; could not be opened.</translation>
    </message>
    <message>
        <source>No page is set for this product.</source>
        <translation>No page is set for this product.</translation>
    </message>
</context>
</TS>