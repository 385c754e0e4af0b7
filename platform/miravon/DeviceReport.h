#pragma once
#include <QMap>
#include <QString>

// Report records of the device-information library: each record is kept as
// a file in the product data folder and sent to its upload address by HTTP
// POST; a file is removed once the server answered 2xx. Files that could
// not be sent stay and are handed over again at the next start. Uploads
// run on the library's own thread, one at a time.

// Prepares the transfers. `curlLibrary` is the transfer library beside the
// program ("<application folder>/libcurl.dll"); here libcurl is linked in,
// so the name only has to be given. curl_global_init must have run.
bool reportInitialize(const QString &curlLibrary);

// Queues every file of `folder` that matches `pattern` ("*.report") for
// upload to `url`. An empty URL sends nothing and keeps the files.
void reportStartup(const QString &url, const QString &folder, const QString &pattern);

// Writes `record` as the file `folder`/`fileName` (a JSON object of the
// keys and texts) and queues it for upload to `url` (none when empty).
// False when the file cannot be written or the name leaves the folder.
bool reportInfo(const QString &url, const QString &folder, const QString &fileName,
                const QMap<QString, QString> &record);

// The operating system's name, version and architecture as one text.
QString reportBuildOSName();

// Waits up to `msecs` until every queued upload has been tried; true when
// none is left. For tests and an orderly shut-down.
bool reportWaitForUploads(int msecs);
