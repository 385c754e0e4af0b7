/*
 * Picks the driver installer for a phone and runs it on a worker thread. create() maps the ids to
 * a subclass that supplies a program and its arguments; start() hands them to the worker and
 * passes its signals on. The download has to be complete before create() is called, because the
 * Sony and Huawei constructors unpack their archives at once, on the calling thread.
 */
#include "device/DriverInstaller.h"

#include "device/DriverDownloader.h"
#include "device/DriverInstallerWorker.h"
#include "gendra/ZipArchive.h"
#include "pellith/Log.h"
#include "tessaron/YvResourceMgr.h"
#include "win/PlatformNames.h"

#include <QDir>

namespace {

// One factor for the whole process, shared by all installers; atomic, so threads can read it while
// it is set.
std::atomic<double> g_timeScale{1.0};

QString tempPath(const QString &relative)
{
    return QDir::toNativeSeparators(YvResourceMgr::productTempDir() + relative);
}

// No entry of a driver package is near this size.
const qint64 kMaxEntryBytes = 1024ll * 1024 * 1024;

// Unpacks an archive of the temporary folder into a folder beside it; a
// failure shows later as an installer that does not start.
void unpack(const QString &archive, const QString &folder)
{
    if (!ZipArchive::unpack(archive, folder, kMaxEntryBytes, "DriverInstaller"))
        Log("DriverInstaller", 1, "nothing unpacked from %s", archive.toUtf8().constData());
}

} // namespace

DriverInstaller *DriverInstaller::create(const QString &vendorId, const QString &productId)
{
    if (vendorId == QLatin1String("04e8"))
        return new DriverInstallerSAMSUNG;
    if (vendorId == QLatin1String("0bb4"))
        return new DriverInstallerHTC;
    if (vendorId == QLatin1String("0fce")) {
        const QString package = sonyDriverPackage(productId);
        // Uses the downloader's own lookup, so a Sony product gets an installer just where it gets
        // a package.
        return package.isEmpty() ? nullptr : new DriverInstallerSony(package, productId);
    }
    if (vendorId == QLatin1String("1004"))
        return new DriverInstallerLG;
    if (vendorId == QLatin1String("12d1"))
        return new DriverInstallerHuawei;
    if (vendorId == QLatin1String("22b8"))
        return new DriverInstallerMotorola;
    return nullptr;
}

DriverInstaller::DriverInstaller(const QString &program, const QStringList &arguments)
    : m_strProgram(program)
    , m_lstArguments(arguments)
{
}

DriverInstaller::~DriverInstaller()
{
    // The flag comes first, then quit() and wait(): the worker holds a pointer to m_bCancel, which
    // must not vanish while the slot runs.
    m_bCancel = true;
    m_thread.quit();
    m_thread.wait();
}

void DriverInstaller::start()
{
    if (m_pWorker)
        return;
    m_bCancel = false;
    m_pWorker = new DriverInstallerWorker(m_strProgram, m_lstArguments, &m_bCancel);
    m_pWorker->moveToThread(&m_thread);
    connect(&m_thread, SIGNAL(started()), m_pWorker, SLOT(slInstall()));
    connect(&m_thread, SIGNAL(finished()), m_pWorker, SLOT(deleteLater()));
    connect(m_pWorker, SIGNAL(sgProgress(int)), this, SIGNAL(sgProgress(int)));
    connect(m_pWorker, SIGNAL(sgFinished(int)), this, SIGNAL(sgFinished(int)));
    m_thread.start(QThread::InheritPriority);
}

void DriverInstaller::cancel() { m_bCancel = true; }

// Zero, negative values and NaN fall back to 1.0.
void DriverInstaller::setTimeScale(double factor) { g_timeScale = factor > 0 ? factor : 1.0; }

double DriverInstaller::timeScale() { return g_timeScale.load(); }

DriverInstallerSAMSUNG::DriverInstallerSAMSUNG()
    : DriverInstaller(tempPath(QStringLiteral("/SAMSUNG_USB_Driver_for_Mobile_Phones.exe")),
                      {QStringLiteral("-quiet"), QStringLiteral("-fastinstall")})
{
}

// The text after /v is one argument with a space in it; split up, /norestart would reach the setup
// as a switch of its own.
DriverInstallerHTC::DriverInstallerHTC()
    : DriverInstaller(tempPath(QStringLiteral("/HTCDriver_4.5.0.001_20130819.exe")),
                      {QStringLiteral("/s"), QStringLiteral("/v/quiet /norestart")})
{
}

// For sa0107 and product 5189 this runs SDInst.exe with sa0107/sa0107adb.inf in the temporary
// folder and 5189.
DriverInstallerSony::DriverInstallerSony(const QString &package, const QString &productId)
    : DriverInstaller(
        QDir::toNativeSeparators(applicationFolder() + QStringLiteral("/SDInst.exe")),
        {tempPath(QLatin1Char('/') + package + QLatin1Char('/') + package + QStringLiteral("adb.inf")), productId})
{
    // Early enough although the base already has the path: it only stores the strings, and the
    // program is not run before start().
    unpack(tempPath(QLatin1Char('/') + package + QStringLiteral(".zip")), tempPath(QLatin1Char('/') + package));
}

DriverInstallerLG::DriverInstallerLG()
    : DriverInstaller(tempPath(QStringLiteral("/LGMobileDriver_WHQL_Ver_4.0.4.exe")),
                      {QStringLiteral("/s"), QStringLiteral("/v/quiet /norestart")})
{
}

// The archive has to hold DriverSetup.exe at its top level, as the path names no further folder.
DriverInstallerHuawei::DriverInstallerHuawei()
    : DriverInstaller(tempPath(QStringLiteral("/huawei/DriverSetup.exe")), {})
{
    unpack(tempPath(QStringLiteral("/huawei.4.0.5.300.zip")), tempPath(QStringLiteral("/huawei")));
}

// An .msi package is not a program itself, so msiexec runs and gets it as an argument.
DriverInstallerMotorola::DriverInstallerMotorola()
    : DriverInstaller(QStringLiteral("msiexec"),
                      {QStringLiteral("/q"), QStringLiteral("/i"),
                       tempPath(QStringLiteral("/Motorola_Mobile_Drivers.msi")), QStringLiteral("/norestart")})
{
}
