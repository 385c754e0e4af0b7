#pragma once
#include <QString>

// The program names its companion files the way they are shipped on
// Windows ("CEIP/CEIP.dll", "splashScreen.exe", ...). This is the one place
// that turns such a name into the file that is shipped on this platform.
QString platformFileName(const QString &windowsName);

// The application folder: where the host and the module live. The
// environment variable APP_FOLDER overrides it (tests run from elsewhere).
QString applicationFolder();

// Application folder + the platform file for a Windows-style relative name
// ("/CEIP/CEIP.dll" or "CEIP/CEIP.dll").
QString platformAppFile(const QString &windowsRelativeName);
