#pragma once
#include <QObject>
#include <QString>

// The rooting engine: root state of a phone and rooting it.
class AndroidRoot : public QObject
{
    Q_OBJECT
public:
    // Root state bits.
    enum StateBit { RootedBit = 1, SuBinaryBit = 2, SuperuserBit = 4, BusyboxBit = 8 };

    // What the engine asks while it roots a phone.
    class RootProgress
    {
    public:
        virtual ~RootProgress();
        // The value at which progress counts as complete.
        virtual double progressMax() = 0;
        // A progress value; answering false makes the engine stop early.
        virtual bool onProgress(double value) = 0;
    };

    // Rooting results, as the start frame reads them; anything else counts
    // as failed.
    enum Result {
        RootSucceeded = 1,
        RootAlreadyRooted = 0,
        RootFailed = -1,
        RootFailedWhenPrepare = -2,
        RootNoFunction = -3,
        RootCancelled = -4,
    };

    explicit AndroidRoot(QObject *parent = nullptr);

    int init(const QString &adbPath, const QString &resourceFolder);
    int getRootState(const QString &serial);
    // The superuser program of the phone last asked about (0: none).
    int getSupueruserType();
    // A `Result`; a phone that is not there fails (RootFailed), a stop
    // asked through `progress` cancels (RootCancelled).
    int rootDevice(const QString &serial, RootProgress *progress);

private:
    QString m_adbPath;
    QString m_resourceFolder;
    int m_superuserType = 0;
};
