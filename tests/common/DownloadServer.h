#pragma once
#include <QString>

class TestHttpServer;

// The maker's download server the build lays out beside the application
// folder (build/download-server/flash: flash.xml, the packages, the tool
// archive).
namespace DownloadServer {

QString flashFolder();
// Serves every file of it below "/flash/".
void serve(TestHttpServer &server);

} // namespace DownloadServer
