#pragma once
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A fresh user for child processes of the application: own HOME and XDG
// folders, offscreen, the build's application folder, and a product file
// whose common parameters a test can change.
class ShellChildRun
{
public:
    ShellChildRun();

    QString root() const { return m_root.path(); }
    QProcessEnvironment &environment() { return m_env; }
    void set(const QString &name, const QString &value) { m_env.insert(name, value); }

    // Writes a copy of the shipped product file with `params` merged into
    // its common extended parameters and makes the children use it.
    void useProduct(const QJsonObject &params);

    QString productId() const { return m_productId; }
    // <data>/PhoneRecover/<product id>
    QString productDataDir() const;
    QString logFile() const;
    QStringList logLines() const;
    // <data>/PhoneRecover/PhoneRecover/CEIP
    QString ceipFolder() const;
    // The decoded statistics lines of every data file, oldest file first.
    QStringList ceipLines() const;

    // The build's application folder.
    static QString appFolder();

private:
    QTemporaryDir m_root;
    QProcessEnvironment m_env;
    QString m_productId = QStringLiteral("nordav-reclaim-desk");
};
