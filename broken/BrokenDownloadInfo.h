#pragma once
#include <QDomDocument>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>

// The flash-package database "flash.xml" in the product data folder: which
// broken phones can be treated and where their packages and the flashing
// tool are downloaded from. The thread's run brings the file up to date
// once per start; the readers below may be called while it runs.
class BrokenDownloadInfo : public QThread
{
    Q_OBJECT
public:
    // The program's database, created on first use on the GUI thread.
    static BrokenDownloadInfo *instance();

    // A database kept at `workingPath`; a missing file is first copied from
    // the resources' "flash.xml".
    explicit BrokenDownloadInfo(const QString &workingPath);
    ~BrokenDownloadInfo() override;

    // Series name to its model names. Names are made fit to be folder names:
    // "/", "\", ":" and control characters become "_", and a name of dots
    // alone has its dots replaced.
    QMap<QString, QStringList> seriesModels();
    // The package of that series and model (the companion-mode package when
    // `recoverMode`, the factory package otherwise); empty when not listed.
    QString flashPackageUrl(const QString &name, const QString &model, bool recoverMode);
    // The flashing-tool archive.
    QString odinUrl();
    // True, after re-reading the file, when the updater installed a newer
    // database since the last reading.
    bool reload();

    QString workingPath() const { return m_strWorkingPath; }

    // `name` as the listing shows it.
    static QString safeName(const QString &name);
    // Whether the product names the base address of the flash packages and
    // the flashing tool ("urlFlashPackage").
    static bool hasPackageAddress();

protected:
    void run() override;

private:
    static QByteArray readFile(const QString &path);
    // The package base address followed by a path of the database; empty
    // without a base or when the result would leave the base's scheme, host
    // or port.
    static QString packageAddress(const QString &path);
    // Replaces the working copy by the downloaded update when the update is
    // well-formed and newer.
    void installUpdate();

    QMutex m_mutex;
    QString m_strWorkingPath;
    QString m_strUpdatePath;
    std::atomic_bool m_bReload{false};
    QDomDocument m_doc;
};
