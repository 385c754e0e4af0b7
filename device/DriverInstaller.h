#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>

class DriverInstallerWorker;

// Runs a phone maker's USB driver installer silently, one process on a
// thread of its own under a stepped time limit (about 300 s), then lets the
// driver settle for about 60 s. Signals arrive queued on the GUI thread:
// sgProgress with the step (1 to 100) after every step, then sgFinished once
// with 0 installed, -1 cancelled, -2 not started after ten tries, -3 killed
// at the time limit, or the installer's non-zero exit code.
class DriverInstaller : public QObject
{
    Q_OBJECT
public:
    // The installer for a phone (ids in lower-case hexadecimal); null when
    // the maker has none. Sony and Huawei packages are unpacked here, on the
    // caller's thread. The caller owns the object.
    static DriverInstaller *create(const QString &vendorId, const QString &productId);

    DriverInstaller(const QString &program, const QStringList &arguments);
    // Cancels a running installation and waits for its thread.
    ~DriverInstaller() override;

    // Starts the installation; once per object.
    Q_INVOKABLE void start();
    // The worker notices it within about one second.
    Q_INVOKABLE void cancel();

    QString program() const { return m_strProgram; }
    QStringList arguments() const { return m_lstArguments; }

    // Every wait of the installation (start tries, run slices, settle) is
    // multiplied by `factor`; 1 (exact) unless a test shortens them.
    static void setTimeScale(double factor);
    static double timeScale();

signals:
    void sgProgress(int step);
    void sgFinished(int result);

private:
    QString m_strProgram;
    QStringList m_lstArguments;
    QThread m_thread;
    DriverInstallerWorker *m_pWorker = nullptr;
    std::atomic<bool> m_bCancel{false};
};

// The six installers. T below is the product's temporary folder, where the
// downloader left the package.

// T/SAMSUNG_USB_Driver_for_Mobile_Phones.exe -quiet -fastinstall
class DriverInstallerSAMSUNG : public DriverInstaller
{
    Q_OBJECT
public:
    DriverInstallerSAMSUNG();
};

// T/HTCDriver_4.5.0.001_20130819.exe /s "/v/quiet /norestart"
class DriverInstallerHTC : public DriverInstaller
{
    Q_OBJECT
public:
    DriverInstallerHTC();
};

// T/<package>.zip unpacked into T/<package>; SDInst.exe of the application
// folder with T/<package>/<package>adb.inf and the product id.
class DriverInstallerSony : public DriverInstaller
{
    Q_OBJECT
public:
    DriverInstallerSony(const QString &package, const QString &productId);
};

// T/LGMobileDriver_WHQL_Ver_4.0.4.exe /s "/v/quiet /norestart"
class DriverInstallerLG : public DriverInstaller
{
    Q_OBJECT
public:
    DriverInstallerLG();
};

// T/huawei.4.0.5.300.zip unpacked into T/huawei; T/huawei/DriverSetup.exe.
class DriverInstallerHuawei : public DriverInstaller
{
    Q_OBJECT
public:
    DriverInstallerHuawei();
};

// msiexec /q /i T/Motorola_Mobile_Drivers.msi /norestart
class DriverInstallerMotorola : public DriverInstaller
{
    Q_OBJECT
public:
    DriverInstallerMotorola();
};
