#pragma once
#include <QString>
#include <QWidget>

// The framework's splash screen. The application shows its splash in a
// separate program and uses this widget only for the colours of its texts,
// which a skin can set through the properties.
class YvSplashScreen : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString MessageColor READ MessageColor WRITE setMessageColor)
    Q_PROPERTY(QString CopyRightColor READ CopyRightColor WRITE setCopyRightColor)
    Q_PROPERTY(QString VersionColor READ VersionColor WRITE setVersionColor)
public:
    explicit YvSplashScreen(QWidget *parent = nullptr);

    QString MessageColor() const { return m_messageColor; }
    QString CopyRightColor() const { return m_copyRightColor; }
    QString VersionColor() const { return m_versionColor; }
    void setMessageColor(const QString &c) { m_messageColor = c; }
    void setCopyRightColor(const QString &c) { m_copyRightColor = c; }
    void setVersionColor(const QString &c) { m_versionColor = c; }

private:
    QString m_messageColor = QStringLiteral("#4a4a4a");
    QString m_copyRightColor = QStringLiteral("#8c8c8c");
    QString m_versionColor = QStringLiteral("#1a73e8");
};
