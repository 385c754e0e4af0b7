#pragma once
#include "platform/tessaron/YvDialogBase.h"

class QMovie;

namespace Ui {
class dlgbackuprestorefinished;
}

// Congratulates the user after a backup or a restore (Type) that
// succeeded: a headline, the kind of job, the page's animation and three
// result lines the page builds. The animation stays the page's.
class DlgBackupRestoreFinished : public YvDialogBase
{
    Q_OBJECT
public:
    // What setType takes.
    enum Type { Backup = 1, Restore = 2 };

    explicit DlgBackupRestoreFinished(QWidget *parent = nullptr);
    ~DlgBackupRestoreFinished() override;

    void setResultTexts(const QString &total, const QString &succeeded, const QString &failed);
    // A fourth line, shown only when set: items left alone because the
    // phone already held them.
    void setSkippedText(const QString &skipped);
    // Call before setType: setType puts the stored animation on show.
    void setMovie(QMovie *movie);
    void setType(int type);
    int type() const { return m_type; }

public slots:
    void onBtnOkClicked();

private:
    Ui::dlgbackuprestorefinished *ui;
    int m_type = 0;
    QMovie *m_movie = nullptr;
};
