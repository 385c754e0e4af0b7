#pragma once
#include "platform/tessaron/YvDialogBase.h"

#include <QString>

struct FeedbackRecord;

namespace Ui {
class DlgFeedback;
}

// The feedback form: an e-mail address, a text, attachments, optionally the
// log and a packed copy of the current scan's database folder. Submit
// writes the hand-off file and runs the feedback sender; the dialog says
// how the sending went and is accepted once it was sent, or saved when no
// address is set.
class DlgFeedback : public YvDialogBase
{
    Q_OBJECT
public:
    explicit DlgFeedback(QWidget *parent = nullptr);
    ~DlgFeedback() override;

    // The folder whose "dbBackup" sub-folder is packed when the database is attached.
    void setDatabaseDir(const QString &folder);
    // The hand-off file of the last submission.
    QString handOffFile() const { return m_handOffFile; }

    // Blanks removed; `isValidEmail`: an "@" that is neither first nor last.
    static QString normalizeEmail(const QString &text);
    static bool isValidEmail(const QString &text);
    // The most all attachments together may weigh.
    static constexpr qint64 kMaxAttachmentBytes = 15 * 1024 * 1024;

public slots:
    void onEmailChanged(const QString &text);
    void onContentChanged();
    void onAddAttachment();
    void onSubmit();

private:
    void submitFeedback();
    void fillProduct();
    static QString copyForSending(const QString &source, const QString &copy);
    bool writeRecord();
    void startSender();
    void onSenderFinished(int code);
    bool askRetry(const QString &text);

    Ui::DlgFeedback *ui;
    FeedbackRecord *m_record;
    QString m_handOffFile;
    QString m_databaseDir;
};
