/*
 * Collects a feedback form into a record, writes that record to a hand-off file and runs a
 * separate sender program on it. A submission goes in a fixed order: the record is reset, copies
 * of the files are taken, the XML is written, and only then is the sender started. The sender's
 * exit code comes back asynchronously and decides whether the dialog closes or stays open for
 * another try. The record and the hand-off path are members shared by these steps, so each
 * submission overwrites what the last one left.
 */
#include "ui/DlgFeedback.h"

#include "platform/gendra/AppOptions.h"
#include "platform/tessaron/ProductParams.h"
#include "platform/tessaron/Framework.h"
#include "platform/tessaron/YvMessageBox.h"
#include "platform/tessaron/YvProductInfo.h"
#include "platform/tessaron/YvResourceMgr.h"
#include "platform/tessaron/YvSettings.h"
#include "platform/win/PlatformNames.h"
#include "ui/FeedbackRecord.h"
#include "ui/FileChooser.h"
#include "ui/UICommonUtils.h"
#include "ui_DlgFeedback.h"

#include <JlCompress.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

DlgFeedback::DlgFeedback(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::DlgFeedback)
{
    ui->setupUi(this);
    Framework::customizeWidgetStyle(ui->btnSubmit);
    setWindowTitle(UICommonUtils::instance()->productName());
    // The link target only makes the text clickable: a click arrives as linkActivated, connected
    // below to onAddAttachment.
    ui->lblAddAttach->setText(tr("<a href=\"http://attachment\" style=\"color:%1;\">Add attachment</a>")
                                  .arg(UICommonUtils::instance()->linkColor().name()));
    ui->leFeedbackEmail->setTipText(tr("Please enter valid email address"));
    ui->lblFeedEmail->setToolTip(tr("Please enter your email address"));
    ui->lblFeedContents->setToolTip(tr("Please leave your comment, suggestion or error you encountered"));
    ui->txtFeedbackContentsEdit->setTipText(
        tr("1.If you have any comment, suggestion or encounter any error when using the product, please tell us "
           "here.")
        + QLatin1Char('\n') + tr("2.The more information you provide, the sooner we will help you solve the problem."));
    connect(ui->btnSubmit, SIGNAL(clicked()), this, SLOT(onSubmit()));
    // textEdited reports typing only, so the setText call in onEmailChanged does not trigger that
    // slot again.
    connect(ui->leFeedbackEmail, SIGNAL(textEdited(const QString &)), this, SLOT(onEmailChanged(const QString &)));
    connect(ui->txtFeedbackContentsEdit, SIGNAL(textChanged()), this, SLOT(onContentChanged()));
    connect(ui->lblAddAttach, SIGNAL(linkActivated(const QString &)), this, SLOT(onAddAttachment()));
    m_record = new FeedbackRecord;
    postCreateDerivedDialog(true, false, nullptr);
}

DlgFeedback::~DlgFeedback()
{
    delete m_record;
    delete ui;
}

void DlgFeedback::setDatabaseDir(const QString &folder) { m_databaseDir = folder; }

// simplified() trims the ends and turns tabs and line breaks into single blanks, which remove()
// then drops: " a\tb@c " becomes "a b@c" and then "ab@c".
QString DlgFeedback::normalizeEmail(const QString &text)
{
    QString s = text.simplified();
    s.remove(QLatin1Char(' '));
    return s;
}

// Looks at the first "@" only. "a@b" passes (1 > 0 and 1 < 2), "a@" fails (1 is not below 1), "@b"
// fails at index 0, and a text without "@" fails with -1.
bool DlgFeedback::isValidEmail(const QString &text)
{
    const int at = text.indexOf(QLatin1Char('@'));
    return at > 0 && at < text.size() - 1;
}

void DlgFeedback::onEmailChanged(const QString &text)
{
    const QString normal = normalizeEmail(text);
    // Written back only when something was removed, because setText moves the cursor to the end
    // and would disturb typing in the middle of the address.
    if (normal != text)
        ui->leFeedbackEmail->setText(normal);
    ui->lblEmailError->clear();
}

void DlgFeedback::onContentChanged() { }

void DlgFeedback::onAddAttachment()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString start = YvSettings::applicationParam(QStringLiteral("Recover/attachmentDir"), docs).toString();
    const QStringList files = FileChooser::openFileNames(this, tr("Attach File(s)."), start, tr("All Files(*.*);;"));
    if (files.isEmpty())
        return;
    // The folder is remembered even when the files are turned down for their size below.
    YvSettings::setApplicationParam(QStringLiteral("Recover/attachmentDir"), QFileInfo(files.first()).absolutePath());
    // Files already listed count together with the newly chosen ones, and the choice is taken as a
    // whole or not at all: with 10 MB listed, choosing 6 MB more adds nothing. A total of exactly
    // 15 MB still passes. A file that no longer exists counts as 0 bytes.
    qint64 total = 0;
    for (const QVariant &path : ui->cmbAttachs->itemDatas())
        total += QFileInfo(path.toString()).size();
    for (const QString &path : files)
        total += QFileInfo(path).size();
    if (total > kMaxAttachmentBytes) {
        YvMessageBox::information(this, UICommonUtils::instance()->productName(),
                                  tr("The maximal size of attachment is 15MB. Your file size has surpassed the "
                                     "requirement."),
                                  QDialogButtonBox::Ok);
        return;
    }
    // The list shows the bare name and carries the full path as item data, which the size check
    // and submitFeedback read back.
    for (const QString &path : files)
        ui->cmbAttachs->addItem(QFileInfo(path).fileName(), path);
}

void DlgFeedback::onSubmit()
{
    if (isValidEmail(ui->leFeedbackEmail->text()))
        submitFeedback();
    else
        ui->lblEmailError->setText(tr("Invalid email address!"));
}

void DlgFeedback::fillProduct()
{
    FeedbackRecord &r = *m_record;
    // Starting from a fresh record keeps attachments and optional elements of an earlier try out
    // of this one; the type and level stay at their defaults.
    r = FeedbackRecord();
    r.url = ProductParams::feedbackUrl();
    r.brandId = YvProductInfo::brand();
    r.productId = YvProductInfo::productID().toInt();
    r.productName = UICommonUtils::instance()->productNativeName();
    r.productVersion = YvProductInfo::productVersion();
    r.affiliateId = YvProductInfo::pureAffiliateID();
    // The order in which the elements are written. submitFeedback appends the optional files and
    // then the e-mail and content, so those follow "attach_file".
    r.elementOrder = QStringList{QStringLiteral("brand_id"),     QStringLiteral("product_id"),
                                 QStringLiteral("product_name"), QStringLiteral("product_version"),
                                 QStringLiteral("affiliate_id"), QStringLiteral("os"),
                                 QStringLiteral("type"),         QStringLiteral("level"),
                                 QStringLiteral("attach_file")};
}

void DlgFeedback::submitFeedback()
{
    fillProduct();
    FeedbackRecord &r = *m_record;
    m_handOffFile = UICommonUtils::feedbackConfigPath();
    // The sender sends only what lies in the feedback folder: the files go
    // as copies taken now, beside the hand-off file.
    const QString copies = m_handOffFile + QStringLiteral(".files");
    // Clears the copies of the previous submission before new ones are made.
    QDir(copies).removeRecursively();
    int n = 0;
    for (const QVariant &path : ui->cmbAttachs->itemDatas()) {
        const QString source = path.toString();
        // Each attachment gets a numbered folder of its own, so equal names do not collide: two
        // files called "a.png" become "1/a.png" and "2/a.png", and both keep their name.
        r.attachFiles << copyForSending(source,
                                        copies + QStringLiteral("/%1/").arg(++n) + QFileInfo(source).fileName());
    }
    if (ui->chkAttachLog->isChecked()) {
        // The file the program really logs to.
        const QString log = AppOptions::logFilePath();
        r.logFile = copyForSending(log, copies + QLatin1Char('/') + QFileInfo(log).fileName());
        r.elementOrder << QStringLiteral("log_file");
    }
    if (ui->chkAttachDatabase->isChecked() && !m_databaseDir.isEmpty()) {
        const QString source = m_databaseDir + QStringLiteral("/dbBackup");
        const QString archive = YvResourceMgr::productDataDir() + QStringLiteral("/feedback/dbBackup.zip");
        // An archive of an earlier submission never goes out in place of this one.
        QFile::remove(archive);
        // Listed only when there is an archive to send.
        if (QFileInfo(source).isDir() && JlCompress::compressDir(archive, source, true)
            && QFileInfo(archive).isFile()) {
            // Path and element name go together: fieldList leaves out a field that the order does
            // not name.
            r.databaseFile = archive;
            r.elementOrder << QStringLiteral("database_file");
        }
    }
    r.email = ui->leFeedbackEmail->text();
    r.content = ui->txtFeedbackContentsEdit->toPlainText();
    r.elementOrder << QStringLiteral("email") << QStringLiteral("content");
    // The sender is started only on a hand-off file that was written in full; otherwise the dialog
    // stays open.
    if (!writeRecord())
        return;
    startSender();
}

// Named in the record even when the copy fails: the sender then finds
// nothing to send for it.
QString DlgFeedback::copyForSending(const QString &source, const QString &copy)
{
    // QFile::copy neither creates folders nor overwrites an existing file, so the folder is made
    // and an old copy removed first.
    QDir().mkpath(QFileInfo(copy).absolutePath());
    QFile::remove(copy);
    QFile::copy(source, copy);
    return copy;
}

bool DlgFeedback::writeRecord()
{
    const QByteArray xml = m_record->toXml();
    const QString testDir = YvResourceMgr::testOutputDir();
    // An extra copy for tests, written only where the test folder exists. Its failure does not
    // change the result, and QSaveFile puts the file in place only on commit.
    if (QFileInfo(testDir).isDir()) {
        QSaveFile copy(testDir + QStringLiteral("/feedback.xml"));
        if (copy.open(QIODevice::WriteOnly) && copy.write(xml) == xml.size())
            copy.commit();
    }
    QFile out(m_handOffFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as a failure too.
    const bool written = out.write(xml) == xml.size();
    out.close();
    return written;
}

// The sender posts the record and tells how it went by its exit code.
void DlgFeedback::startSender()
{
    const QString sender = QDir::toNativeSeparators(platformAppFile(QStringLiteral("Feedback")));
    // Has no parent, so closing the dialog does not destroy a running process; it is deleted by
    // the finished handler, or below when the start is given up.
    auto *process = new QProcess;
    process->setProgram(sender);
    process->setArguments(QStringList{m_handOffFile});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Each round tries one start and blocks until it succeeds or fails. On Cancel the process
    // never ran, so no finished signal will come and it must be deleted here.
    for (;;) {
        process->start(QIODevice::NotOpen);
        if (process->waitForStarted())
            break;
        if (!askRetry(tr("Failed to run Feedback application, click Retry to try again or Cancel to stop the "
                         "current task."))) {
            delete process;
            reject();
            return;
        }
    }
    // The sender goes on when the dialog is closed meanwhile.
    ui->btnSubmit->setEnabled(false);
    // Turns null when the dialog is destroyed, so the handler can tell whether anyone is left to
    // inform.
    QPointer<DlgFeedback> self(this);
    // The process itself is the context object, so the handler also runs after the dialog is gone
    // and can still free the process. A crash is passed on as -1, whatever exit code was reported,
    // and so cannot pass for 0.
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
            [self, process](int code, QProcess::ExitStatus status) {
                // Deleted later because the process is still emitting this signal.
                process->deleteLater();
                if (self)
                    self->onSenderFinished(status == QProcess::NormalExit ? code : -1);
            });
}

void DlgFeedback::onSenderFinished(int code)
{
    // Exit codes of the sender: 0 sent, 4 no usable address (nothing sent).
    enum : int { Sent = 0, NoAddress = 4 };
    // Enabled again for every outcome, since startSender disabled it.
    ui->btnSubmit->setEnabled(true);
    const QString title = UICommonUtils::instance()->productName();
    if (code == Sent) {
        YvMessageBox::information(this, title, tr("Your feedback has been submitted successfully. Thank you!"),
                                  QDialogButtonBox::Ok);
        accept();
        return;
    }
    // A missing address also ends the dialog: trying again would not help until one is set.
    if (code == NoAddress) {
        YvMessageBox::information(this, title,
                                  tr("Your feedback was saved on this computer but not sent: no feedback address "
                                     "is set."),
                                  QDialogButtonBox::Ok);
        accept();
        return;
    }
    // Kept open: the user may try again.
    YvMessageBox::information(this, title,
                              tr("Your feedback could not be sent (error %1). It was saved on this computer; please "
                                 "submit it again later.")
                                  .arg(code),
                              QDialogButtonBox::Ok);
}

// True only for Retry, which is also the default button; any other answer stops the loop in
// startSender.
bool DlgFeedback::askRetry(const QString &text)
{
    return YvMessageBox::information(this, UICommonUtils::instance()->productName(), text,
                                     QDialogButtonBox::Retry | QDialogButtonBox::Cancel, QDialogButtonBox::Retry)
        == QDialogButtonBox::Retry;
}
