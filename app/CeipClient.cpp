/*
 * Keeps one statistics session around a library whose functions are looked up at run time.
 * ceipStart leaves their addresses as numbers on the application object, and ceipCloseAndUpload
 * reads the close address back from there, so the two methods share no pointer variable. The data
 * folder links them as well: ceipStart puts a new file there and the uploader gets the same
 * folder.
 */
#include "app/CeipClient.h"

#include "programs/ceip/CeipInterface.h"
#include "tessaron/ProductParams.h"
#include "tessaron/YvProductInfo.h"
#include "ui/UsageEventLog.h"
#include "win/PlatformNames.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>
#include <QVariant>

std::atomic<bool> ceipStarted{false};

namespace {
// A function that was not found is stored as 0, which ceipCloseAndUpload tests for. Without an
// application object nothing is stored.
void publish(const char *property, QFunctionPointer function)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty(property, QVariant::fromValue<qulonglong>(quintptr(function)));
}
} // namespace

QString ceipDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/CEIP");
}

QString ceipSubmitUrl() { return ProductParams::ceipSubmitUrl() + QStringLiteral("?p=") + YvProductInfo::productID(); }

void ceipStart(const QString &libraryPath, const QString &productId, const QString &productVersion,
               const QJsonObject &x, const QString &identifier)
{
    // The library stays loaded for the rest of the process.
    auto *library = new QLibrary(libraryPath);
    if (!library->load()) {
        delete library;
        return;
    }
    const auto initialize = reinterpret_cast<CeipInitializeFn>(library->resolve("CEIPInitialize"));
    publish("CEIPLog", library->resolve("CEIPLog"));
    publish("CEIPClose", library->resolve("CEIPClose"));
    // The addresses are published before this test, so a library without CEIPInitialize still gets
    // its close call, though it has no data file and no start event.
    if (!initialize)
        return;

    const QString folder = ceipDataFolder();
    QDir().mkpath(folder);
    QString path;
    // The name is the current time in milliseconds; if it is taken, the loop runs until the clock
    // gives a free one.
    do {
        path = folder + QLatin1Char('/') + QString::number(QDateTime::currentMSecsSinceEpoch())
            + QStringLiteral(".ceip");
    } while (QFileInfo::exists(path));
    path = QDir::toNativeSeparators(path);

    QJsonObject info;
    // utf16() points into path, so path must stay unchanged during the call. info goes into
    // details only afterwards, with whatever the call put there.
    initialize(reinterpret_cast<const char16_t *>(path.utf16()), &JsonBuilderTable, &info);

    QJsonObject details;
    details.insert(QStringLiteral("p"), productId);
    details.insert(QStringLiteral("v"), productVersion);
    details.insert(QStringLiteral("x"), x);
    details.insert(QStringLiteral("u"), identifier);
    details.insert(QStringLiteral("o"), info);
    logUsageEvent(UsageEvent::StatisticsStarted, details);
}

void ceipSubmit()
{
    if (!ceipStarted.load())
        return;
    ceipCloseAndUpload(platformAppFile(QStringLiteral("/CEIP/CEIP.exe")), ceipSubmitUrl());
}

void ceipCloseAndUpload(const QString &uploaderPath, const QString &submitUrl)
{
    // The property is missing if the library did not load and 0 if it has no CEIPClose. The
    // uploader starts in either case, but after the close call has returned.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        const QVariant close = app->property("CEIPClose");
        if (close.isValid() && close.toULongLong() != 0)
            reinterpret_cast<CeipCloseFn>(quintptr(close.toULongLong()))();
    }
    QProcess::startDetached(uploaderPath, {QDir::toNativeSeparators(ceipDataFolder()), submitUrl});
}
