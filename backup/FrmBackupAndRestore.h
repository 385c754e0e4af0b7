#pragma once
#include <QFrame>
#include <QSet>
#include <QString>

class ThreadBackupAndRestore;

// The backup page. This is its outline: the signals and the operations the
// main window calls; the backup page's own work fills these in.
class FrmBackupAndRestore : public QFrame
{
    Q_OBJECT
public:
    explicit FrmBackupAndRestore(QWidget *parent = nullptr);
    ~FrmBackupAndRestore() override;

    void setInWork(bool inWork);                 // does nothing yet
    void init(int kind);                         // does nothing yet
    void showPageBackupList(const QString &name); // does nothing yet
    void prepareForRestore(ThreadBackupAndRestore *worker); // does nothing yet
    int currentMode() const;                     // answers 0 yet
    bool promptBackHome();                       // answers true without asking yet
    bool promptClose();                          // answers true without asking yet

signals:
    void sgShowBrokenStart();
    void sgBtnHomeClicked();
    void sgBtnBackClicked();
    void sgStartRestoreReview(QString a, QString b, QString c, QSet<int> types);
    void sgBackToReview();
};
