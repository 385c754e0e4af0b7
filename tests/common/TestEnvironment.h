/*
 * Redirects the running process itself, through qputenv, to a temporary home that is deleted
 * together with the object. APP_TEST_MAIN builds a whole test program around it: the environment
 * first, then the QApplication, then the test object, whose result becomes the exit code. Child
 * processes started later inherit the same variables.
 */
#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Gives a test process its own HOME and XDG folders, so settings, product
// data and logs never touch the user's, and points the program at the
// application folder of the build.
class TestEnvironment
{
public:
    TestEnvironment()
        : m_root(QDir::tempPath() + QStringLiteral("/apptest-XXXXXX"))
    {
        const QByteArray root = QFile::encodeName(m_root.path());
        QDir().mkpath(m_root.path() + QStringLiteral("/home"));
        QDir().mkpath(m_root.path() + QStringLiteral("/config"));
        QDir().mkpath(m_root.path() + QStringLiteral("/data"));
        QDir().mkpath(m_root.path() + QStringLiteral("/cache"));
        QDir().mkpath(m_root.path() + QStringLiteral("/runtime"));
        // Owner-only access, as the XDG specification asks of a runtime folder.
        QFile::setPermissions(m_root.path() + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("HOME", root + "/home");
        qputenv("XDG_CONFIG_HOME", root + "/config");
        qputenv("XDG_DATA_HOME", root + "/data");
        qputenv("XDG_CACHE_HOME", root + "/cache");
        qputenv("XDG_RUNTIME_DIR", root + "/runtime");
        // A platform already chosen by the caller stays, so a test can be watched on a real screen
        // by setting the variable; otherwise it needs no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef APP_TEST_APP_FOLDER
        if (qEnvironmentVariableIsEmpty("APP_FOLDER"))
            qputenv("APP_FOLDER", APP_TEST_APP_FOLDER);
#endif
    }

    QString root() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
};

// The environment must come before QApplication, which picks its platform plugin while it is being
// constructed. Declared first, it is also destroyed last, so the temporary folders outlive the
// application and the test object.
#define APP_TEST_MAIN(TestObject)                                                                                      \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        TestEnvironment testEnvironment;                                                                               \
        QApplication app(argc, argv);                                                                                  \
        QCoreApplication::setOrganizationName(QStringLiteral("PhoneRecover"));                                         \
        QCoreApplication::setApplicationName(QStringLiteral("PhoneRecover"));                                          \
        TestObject tc;                                                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
