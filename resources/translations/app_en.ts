<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FrameworkExt</name>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Dropdown</source>
        <translation>Dropdown</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Preferences...</translation>
    </message>
    <message>
        <source>Strandix</source>
        <translation>Strandix</translation>
    </message>
    <message>
        <source>Lunderra</source>
        <translation>Lunderra</translation>
    </message>
</context>
<context>
    <name>MainWindowBase</name>
    <message>
        <source>Find us on Facebook</source>
        <translation>Find us on Facebook</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Please restart the program to apply your changes.</source>
        <translation>Please restart the program to apply your changes.</translation>
    </message>
</context>
<context>
    <name>YvMainWindowBase</name>
    <message>
        <source>Skin</source>
        <translation>Skin</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Online Help</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>frmMoreTools</name>
    <message>
        <source>iOS Tools</source>
        <translation>iOS Tools</translation>
    </message>
    <message>
        <source>Video Tools</source>
        <translation>Video Tools</translation>
    </message>
</context>
<context>
    <name>frmStartupMain</name>
    <message>
        <source>Featured</source>
        <translation>Featured</translation>
    </message>
    <message>
        <source>Safely recover deleted data from Android phone and tablet.</source>
        <translation>Safely recover deleted data from Android phone and tablet.</translation>
    </message>
    <message>
        <source>Professionally fix and extract files from broken/frozen Android phone.</source>
        <translation>Professionally fix and extract files from broken/frozen Android phone.</translation>
    </message>
    <message>
        <source>Selectively and flexibly backup and restore Android data.</source>
        <translation>Selectively and flexibly backup and restore Android data.</translation>
    </message>
    <message>
        <source>More</source>
        <translation>More</translation>
    </message>
</context>
</TS>
