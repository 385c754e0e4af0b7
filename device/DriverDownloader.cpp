/*
 * Picks the driver package for a phone and runs its download on a worker thread. create() maps the
 * ids to a subclass that supplies a server file name, a local name and a digest; start() hands
 * these to a worker in m_thread and passes its signals on. The worker reads the cancel flag
 * through a pointer into this object. DriverInstaller looks for the packages under the same local
 * names, so both have to change together.
 */
#include "device/DriverDownloader.h"

#include "device/DriverDownloaderWorker.h"
#include "tessaron/ProductParams.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "win/SystemInfo.h"

#include <QDir>
#include <QSet>

namespace {

// Sony product ids per driver package, tested in this order.
struct SonyList
{
    const char *package;
    QSet<QString> products;
};

// Adjacent literals are joined first, so a fragment needs its trailing space: without it 6197 and
// 8197 would become one id, 61978197.
QSet<QString> ids(const char *list)
{
    const QStringList items = QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return QSet<QString>(items.begin(), items.end());
}

const QList<SonyList> &sonyLists()
{
    static const QList<SonyList> lists = {
        {"sa0107",
         ids("5189 6189 8189 518a 618a 818a 518d 618d 818d 5193 6193 8193 5194 6194 8194 5197 6197 "
             "8197 5198 6198 8198")},
        {"sa0111",
         ids("51af 61af 81af f1af 51b0 61b0 81b0 91b0 d1b0 f1b0 51b1 61b1 81b1 f1b1 51b2 61b2 81b2 "
             "91b2 d1b2 f1b2 51b3 61b3 81b3 f1b3 51ba 61ba 81ba f1ba 51bb 61bb 81bb f1bb 51bf 61bf "
             "81bf f1bf 51c0 61c0 81c0 f1c0")},
        {"sa0113", ids("51d9 61d9 81d9 51da 61da 81da 51db 61db 81db")},
        {"so0106", ids("51aa 61aa 81aa 51ab 61ab 81ab 51b8 61b8 81b8")},
    };
    return lists;
}

} // namespace

// The match is exact and case-sensitive: 61ab gives so0106, 61AB gives an empty string. No id is
// in two lists, so their order does not affect the result.
QString sonyDriverPackage(const QString &productId)
{
    for (const SonyList &list : sonyLists())
        if (list.products.contains(productId))
            return QString::fromLatin1(list.package);
    return QString();
}

DriverDownloader *DriverDownloader::create(const QString &vendorId, const QString &productId)
{
    if (vendorId == QLatin1String("04e8"))
        return new DriverDownloaderSAMSUNG;
    if (vendorId == QLatin1String("0bb4"))
        return new DriverDownloaderHTC;
    if (vendorId == QLatin1String("0fce")) {
        const QString package = sonyDriverPackage(productId);
        if (package == QLatin1String("sa0107"))
            return new DriverDownloaderSonysa0107;
        if (package == QLatin1String("sa0111"))
            return new DriverDownloaderSonysa0111;
        if (package == QLatin1String("sa0113"))
            return new DriverDownloaderSonysa0113;
        if (package == QLatin1String("so0106"))
            return new DriverDownloaderSonyso0106;
        return nullptr;
    }
    if (vendorId == QLatin1String("1004"))
        return new DriverDownloaderLG;
    if (vendorId == QLatin1String("12d1"))
        return new DriverDownloaderHuawei;
    if (vendorId == QLatin1String("22b8")) {
        // A 32-bit process on 64-bit Windows would get x86 from GetSystemInfo; the native call
        // names the machine, which a driver has to fit. Every architecture but x86 takes the
        // 64-bit package.
        NativeSystemInfo info;
        GetNativeSystemInfo(&info);
        if (info.processorArchitecture == PROCESSOR_ARCHITECTURE_INTEL)
            return new DriverDownloaderMotorola32;
        return new DriverDownloaderMotorola64;
    }
    return nullptr;
}

// Nothing is put between the joined parts: the base URL has to end in its separator, and localName
// brings the leading slash. The digest has to be lower-case hexadecimal, as the worker compares it
// as text.
DriverDownloader::DriverDownloader(const QString &fileName, const QString &localName, const QString &expectedDigest)
    : m_strUrl(ProductParams::driverDownloadUrl() + fileName)
    , m_strTarget(QDir::toNativeSeparators(YvResourceMgr::productTempDir() + localName))
    , m_strDigest(expectedDigest)
{
}

DriverDownloader::~DriverDownloader()
{
    // The order matters: the flag lets a running transfer stop, quit() takes effect once the slot
    // has returned, and wait() keeps m_bCancel alive while the worker may read it. Destruction can
    // therefore block for a while.
    m_bCancel = true;
    m_thread.quit();
    m_thread.wait();
}

void DriverDownloader::start()
{
    // The pointer is not reset after a download, so a second call does nothing, even after a
    // failure.
    if (m_pWorker)
        return;
    // Drops a cancel() that came before start().
    m_bCancel = false;
    // No parent, because moveToThread() refuses an object that has one; the finished() connection
    // below deletes it instead.
    m_pWorker = new DriverDownloaderWorker(m_strUrl, m_strTarget, m_strDigest, &m_bCancel);
    m_pWorker->moveToThread(&m_thread);
    connect(&m_thread, SIGNAL(started()), m_pWorker, SLOT(slDownload()));
    connect(&m_thread, SIGNAL(finished()), m_pWorker, SLOT(deleteLater()));
    connect(m_pWorker, SIGNAL(sgProgress(int)), this, SIGNAL(sgProgress(int)));
    connect(m_pWorker, SIGNAL(sgFinished(int)), this, SIGNAL(sgFinished(int)));
    // Started last, so that started() finds its connection. The thread stays in its event loop
    // after the download until the destructor ends it.
    m_thread.start(QThread::InheritPriority);
}

// Returns at once; the outcome comes through sgFinished. A cancel that arrives after the transfer
// is complete still ends in 0 if the digest fits.
void DriverDownloader::cancel() { m_bCancel = true; }

// The packages' digests are those of the packages the download server
// holds (download-server/drivers, made by scripts/make-driver-packages.py).
DriverDownloaderSAMSUNG::DriverDownloaderSAMSUNG()
    : DriverDownloader(QStringLiteral("SAMSUNG_USB_Driver_for_Mobile_Phones.exe"),
                       QStringLiteral("/SAMSUNG_USB_Driver_for_Mobile_Phones.exe"),
                       QStringLiteral("182cff5db0a8bc9758dda213b4e8ddef"))
{
}

DriverDownloaderHTC::DriverDownloaderHTC()
    : DriverDownloader(QStringLiteral("HTCDriver_4.5.0.001_20130819.exe"),
                       QStringLiteral("/HTCDriver_4.5.0.001_20130819.exe"),
                       QStringLiteral("edb02f2e4013b3034d81123a9a326b64"))
{
}

DriverDownloaderSonysa0107::DriverDownloaderSonysa0107()
    : DriverDownloader(QStringLiteral("sa0107.zip"), QStringLiteral("/sa0107.zip"),
                       QStringLiteral("5d84d5bddccac4dcde7ee0a198642d39"))
{
}

DriverDownloaderSonysa0111::DriverDownloaderSonysa0111()
    : DriverDownloader(QStringLiteral("sa0111.zip"), QStringLiteral("/sa0111.zip"),
                       QStringLiteral("3fec268ac29feeb47492a5fb2eacf971"))
{
}

DriverDownloaderSonysa0113::DriverDownloaderSonysa0113()
    : DriverDownloader(QStringLiteral("sa0113.zip"), QStringLiteral("/sa0113.zip"),
                       QStringLiteral("f368bd29af090ca847f5f7f315b3671d"))
{
}

DriverDownloaderSonyso0106::DriverDownloaderSonyso0106()
    : DriverDownloader(QStringLiteral("so0106.zip"), QStringLiteral("/so0106.zip"),
                       QStringLiteral("475808c0c90588bfb557079a5839b728"))
{
}

DriverDownloaderLG::DriverDownloaderLG()
    : DriverDownloader(QStringLiteral("LGMobileDriver_WHQL_Ver_4.0.4.exe"),
                       QStringLiteral("/LGMobileDriver_WHQL_Ver_4.0.4.exe"),
                       QStringLiteral("9edb031554bc64f1a9128e0c022af3a5"))
{
}

DriverDownloaderHuawei::DriverDownloaderHuawei()
    : DriverDownloader(QStringLiteral("huawei.4.0.5.300.zip"), QStringLiteral("/huawei.4.0.5.300.zip"),
                       QStringLiteral("d5d03c8a49530fb9c99ae844405b4ad2"))
{
}

// Both architectures are saved under one local name, so DriverInstallerMotorola needs no check of
// its own.
DriverDownloaderMotorola32::DriverDownloaderMotorola32()
    : DriverDownloader(QStringLiteral("Motorola_Mobile_Drivers_32bit.msi"),
                       QStringLiteral("/Motorola_Mobile_Drivers.msi"),
                       QStringLiteral("f5dff3f6e4a1097bf2a6f46097519bfe"))
{
}

DriverDownloaderMotorola64::DriverDownloaderMotorola64()
    : DriverDownloader(QStringLiteral("Motorola_Mobile_Drivers_64bit.msi"),
                       QStringLiteral("/Motorola_Mobile_Drivers.msi"),
                       QStringLiteral("44887b804106eec7273b521e927d814c"))
{
}
