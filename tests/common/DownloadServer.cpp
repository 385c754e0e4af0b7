/*
 * Publishes each file below flashFolder() under its relative path, so a/b.zip is served as
 * /flash/a/b.zip.
 */
#include "common/DownloadServer.h"

#include "common/TestFiles.h"
#include "common/TestHttpServer.h"

#include <QDir>
#include <QDirIterator>

namespace DownloadServer {

QString flashFolder()
{
    // With APP_FOLDER at /build/app this gives /build/download-server/flash.
    return QDir::cleanPath(qEnvironmentVariable("APP_FOLDER") + QStringLiteral("/../download-server/flash"));
}

void serve(TestHttpServer &server)
{
    const QDir root(flashFolder());
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        server.serve(QStringLiteral("/flash/") + root.relativeFilePath(path), TestFiles::read(path));
    }
}

} // namespace DownloadServer
