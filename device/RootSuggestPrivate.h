#pragma once
#include "net/DownloadStopFlag.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThread>

class QDomDocument;

// The root-suggestion list "root.suggest" (XML): which help page to open
// for rooting a phone of a given maker, model and Android version. The
// shipped copy lies in the resources, the working copy in the product
// data folder; the thread downloads the server's list once and replaces
// the working copy when the download's hexadecimal "version" is higher.
class RootSuggestPrivate : public QThread
{
    Q_OBJECT
public:
    // Empty paths: the shipped copy in the resources and the working copy
    // in the product data folder.
    explicit RootSuggestPrivate(const QString &installedPath = QString(), const QString &workingPath = QString());
    ~RootSuggestPrivate() override;

    QString installedPath() const { return m_installedPath; }
    QString workingPath() const { return m_workingPath; }
    QString downloadPath() const { return m_downloadPath; }

    // The help page's address for the phone, in the current language;
    // empty when nothing matches or the address is not http(s).
    QString lookup(const QString &vid, const QString &model, const QString &androidVersion);
    void requestStop() { m_stop.set(); }

    // The document element's "version" read as hexadecimal; 0 when
    // missing or unreadable.
    static qint64 listVersion(const QDomDocument &doc);

protected:
    void run() override;

private:
    QByteArray readFile(const QString &path);

    QMutex m_mutex;
    QString m_installedPath;
    QString m_workingPath;
    QString m_downloadPath;
    DownloadStopFlag m_stop;
};
