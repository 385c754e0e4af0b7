#pragma once
#include <QFrame>
#include <QSet>
#include <QString>

class MainWindow;
class QMoveEvent;
class ThreadBackupAndRestore;

// The review page. This is its outline: the signals and the operations the
// main window calls; the review page's own work fills these in.
class frmRecoverReview : public QFrame
{
    Q_OBJECT
public:
    explicit frmRecoverReview(QWidget *parent = nullptr);
    ~frmRecoverReview() override;

    void startScan(const QSet<int> &types, bool rooted, bool broken, const QString &name); // does nothing yet
    void startReviewBackup(const QString &a, const QString &b, const QString &c, const QSet<int> &types); // does nothing yet
    bool confirmBackHome(bool ask);              // answers true without asking yet
    bool confirmExit();                          // answers true without asking yet
    void onMainWindowMoved(QMoveEvent *event);   // does nothing yet
    QString cacheDir() const;                    // answers an empty text yet
    void setMainWindow(MainWindow *window);      // does nothing yet

signals:
    void sgBackHome();
    void sgBackRescan();
    void sgRootRescan();
    void sgBrokenRescan(QString name);
    void sgLostAdb();
    void sgRestoreReviewBackup();
    void sgStartRestore(ThreadBackupAndRestore *worker);
};
