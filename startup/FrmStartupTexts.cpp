// FrmStartup: the texts the frame composes at run time, and the style
// properties the skin's style sheet sets.
#include "startup/FrmStartup.h"

#include "ui_frmStartup.h"

#include "broken/HiDpiFile.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "morvit/PRBackup.h"
#include "tessaron/ProductParams.h"
#include "ui/UICommonUtils.h"

#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QMovie>

namespace {
// Empty gives false; otherwise true only for the integer value 1.
bool switchValue(const QString &text) { return !text.isEmpty() && text.toInt(nullptr, 10) == 1; }

// The inverse of switchValue for the two texts it writes, so a property that is read and written
// back keeps its state.
QString switchText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
} // namespace

// Rewrites the run-time texts from their sources on each call, so it can be run again after a
// change of language, link colour or chosen phone. The labels keep finished strings: a new colour
// or phone name reaches them only through another call.
void FrmStartup::updateTexts()
{
    const QString apkName = ProductParams::apkName();
    const QString faq = ProductParams::allowFaq();
    const QString link = linkColor();
    const QString recoverTitle = UICommonUtils::instance()->functionTitle(FunctionId::Recover);

    ui->lblFAQTips->setText(tr("Tips: An app \"%1\" will be installed on device during connecting.").arg(apkName));
    // The address is filled in last. An escape inside it such as "%20" is therefore never scanned
    // as a place marker by a later arg().
    ui->lblPermission->setText(tr("<a style=\"text-decoration: underline; color: %1;\" href=\"%2\">If can not allow on "
                                  "your device, how to do?</a>")
                                   .arg(link)
                                   .arg(faq));
    ui->frmBrickedTypeStart->setText(tr("Stuck in the Startup screen"));
    ui->frmBrickedTypeMode->setText(tr("Stuck in the Download mode"));
    ui->frmBrickedTypeInterface->setText(tr("Stuck in the Kestro interface"));
    ui->frmBrickedTypeBlack->setText(tr("Black screen"));
    ui->frmBrickedTypeOthers->setText(tr("Others"));
    // The target "a" is the same in all these links, so a handler cannot tell from it which link
    // was clicked. It only makes the words clickable; the label that sends the signal makes the
    // difference.
    ui->lblDownloadModeButtomTip->setText(
        tr("Still stuck in the Download mode, <a href=\"a\" style=\"color: %1;\">fix it to normal</a>.").arg(link));
    ui->lblKestroModeButtomTip->setText(
        tr("Still stuck in the Kestro mode, <a href=\"a\" style=\"color: %1;\">fix it to normal</a>.").arg(link));
    ui->lblBrickedTypeBottomNote->setText(tr("The list of supported bricked problem is limited. If you need more "
                                             "information about bricked phone, click <a href=\"a\" style=\"color: "
                                             "%1;\">here</a>.")
                                              .arg(link));
    ui->lblSelectModelNext->setText(tr("I agree with <a href =\"a\" style=\"color: %1\">the disclaimer</a>").arg(link));
    ui->lblSelectModelNotFind->setText(
        tr("<a href =\"a\" style=\"color: %1; text-decoration:none;\">No my device in the list &gt;&gt;</a>")
            .arg(link));
    ui->lblPermissionBottomBrokenTip->setText(tr("If the screen is broken and you cannot touch it, please try <a "
                                                 "href=\"a\" style=\"color: %1;\">Broken Android Data Extraction</a>.")
                                                  .arg(link));
    // The chosen names come from the downloaded database: the label shows
    // them as plain text.
    ui->lblFlashDeviceName->setText(m_strBrokenName + QLatin1Char('(') + m_strBrokenModel + QLatin1Char(')'));
    // Item 0 of both boxes is the prompt and is the only item translated here; the names after it
    // stay as they were filled in. An empty box is left empty and gets no prompt.
    if (ui->cboSelectDeviceName->count() > 0)
        ui->cboSelectDeviceName->setItemText(0, tr("-Select your device name-"));
    if (ui->cboSelectDeviceModel->count() > 0)
        ui->cboSelectDeviceModel->setItemText(0, tr("-Select your device model-"));
    ui->frmEnterDownloadModeStep1->setText(tr("Power off the phone."));
    ui->frmEnterDownloadModeStep2->setText(tr("Press and hold the Volume Down + Home + Power button."));
    ui->frmEnterDownloadModeStep3->setText(tr("Press the Volume Up button to enter download mode."));
    // The sentence and the button below it take their title from the same recoverTitle, so the
    // text names the button exactly as the user sees it.
    ui->lblBrickedRecoverySuccess->setText(
        tr("If you want to scan and export the existing data, please click %1.").arg(recoverTitle));
    ui->btnBrickedRecoverySuccess->setText(tr("%1>>").arg(recoverTitle));
    ui->lblNoDeviceTitle->setText(tr("Please connect your Android device to PC via USB."));
    // The check boxes are tested because this method may run while they do not exist; a missing
    // one is passed over.
    if (m_pChkMessage)
        m_pChkMessage->setText(escapeAmpersand(PRBackup::dataGroupName(PRBackup::MessagesGroup)));
    if (m_pChkMedia)
        m_pChkMedia->setText(PRBackup::dataGroupName(PRBackup::MediaGroup));
    if (m_pChkAll)
        m_pChkAll->setText(tr("Select All"));
    // The position in the list is also the data type number given to PRBackup. A check box
    // inserted out of that order would show the name and tool tip of another type.
    for (int i = 0; i < m_lstTypeChecks.size(); ++i) {
        m_lstTypeChecks[i]->setText(PRBackup::dataTypeName(i));
        m_lstTypeChecks[i]->setToolTip(PRBackup::dataTypeToolTip(i));
    }
    // The phone's texts are composed by showDeviceInfo, so they are refreshed by showing the
    // current phone again. Without a phone nothing is changed here.
    if (UniDevice *phone = DeviceManger::instance()->currentDevice())
        showDeviceInfo(phone);
    // The three root tools share this step word for word, so the sentence is composed once and set
    // on each label.
    const QString findApp = tr("Under the Apps, find the \"%1\"").arg(apkName);
    ui->lblSuperSUStep2Text->setText(findApp);
    ui->lblSuperUserStep2Text->setText(findApp);
    ui->lblKinguserStep2Text->setText(findApp);
    ui->lblKinguserStep3Text->setText(tr("Click the %1 and then click \"Allow\"").arg(apkName));
}

void FrmStartup::setLabelRight(const QString &value) { m_strLabelRight = value; }

void FrmStartup::setLabelTips(const QString &value) { m_strLabelTips = value; }

// Builds the tip movies from one pattern, replacing "%1" by the TipMovie code: "tip%1.gif" stands
// for tip0.gif, tip1.gif and tip2.gif. The list position is thus the code itself. hiDpiFile gets
// the pattern with the marker still in it.
void FrmStartup::setLabelGIF(const QString &pattern)
{
    m_strLabelGIF = hiDpiFile(pattern);
    // A style sheet can set its properties again whenever the widget is polished, so the movies
    // are built only once. An empty file name builds none and leaves the list open for a later
    // call.
    if (m_strLabelGIF.isEmpty() || !m_lstTipMovies.isEmpty())
        return;
    for (int i = 0; i < TipMovie::Count; ++i)
        m_lstTipMovies << new QMovie(QString(m_strLabelGIF).replace(QStringLiteral("%1"), QString::number(i)),
                                     QByteArray(), this);
}

// m_pTipsMovie2 is used without a test, so it must have been created before the style sheet is
// applied to the frame.
void FrmStartup::setTipsGIF(const QString &value)
{
    m_strTipsGIF = value;
    const QString file = hiDpiFile(value);
    if (!m_pTipsMovie)
        m_pTipsMovie = new QMovie(file, QByteArray(), this);
    m_pTipsMovie2->setFileName(file);
}

// The movie is made by the first call only; later calls just store the value. QLabel does not take
// ownership of a movie, hence the frame as parent. Nothing is started here.
void FrmStartup::setConnectGIF(const QString &value)
{
    m_strConnectGIF = value;
    if (m_pConnectMovie)
        return;
    m_pConnectMovie = new QMovie(hiDpiFile(value), QByteArray(), this);
    ui->lblConnectingImage->setMovie(m_pConnectMovie);
}

void FrmStartup::setCheckBoxIcon(const QString &value) { m_strCheckBoxIcon = value; }

void FrmStartup::setGroupBoxIcon(const QString &value) { m_strGroupBoxIcon = value; }

QString FrmStartup::isVelmiraProduct() const { return switchText(m_bVelmiraProduct); }

// The value has to be the number: "1" switches on, while "true" or "2" reads as off.
void FrmStartup::setIsVelmiraProduct(const QString &value) { m_bVelmiraProduct = switchValue(value); }

QString FrmStartup::isHideProgress() const { return switchText(m_bHideProgress); }

void FrmStartup::setIsHideProgress(const QString &value) { m_bHideProgress = switchValue(value); }

// An empty value leaves the width set before, so a style sheet cannot clear it with an empty
// string.
void FrmStartup::setFrmBorderWidth(const QString &value)
{
    if (!value.isEmpty())
        m_strFrmBorderWidth = value.trimmed();
}

void FrmStartup::setStatusDir(const QString &value) { m_strStatusDir = value; }

// Gives each of the three steps its movie, its duration and its own end slot, without starting
// anything. The files are numbered from 1, unlike those of setLabelGIF, which begin at 0.
void FrmStartup::setEnterDownloadModeTipMovie(const QString &pattern)
{
    if (pattern.isEmpty())
        return;
    FrmEnterDownloadModeStep *const steps[]
        = {ui->frmEnterDownloadModeStep1, ui->frmEnterDownloadModeStep2, ui->frmEnterDownloadModeStep3};
    // The three tables are read by the same index: entry 0 of each belongs to step 1. A further
    // step needs an entry in every table and a higher loop limit.
    const int durations[] = {10000, 5000, 5000};
    const char *const tipEnds[]
        = {SLOT(onEnterDownloadModeTip1End()), SLOT(onEnterDownloadModeTip2End()), SLOT(onEnterDownloadModeTip3End())};
    for (int i = 0; i < 3; ++i) {
        steps[i]->setMovieFile(QString(pattern).replace(QStringLiteral("%1"), QString::number(i + 1)));
        steps[i]->setMovieDuration(durations[i]);
        // Without UniqueConnection each new setting of the property would add a connection and the
        // end slot would run several times per movie. The slots are looked up by their text at run
        // time, so a renamed slot still compiles but no longer connects.
        connect(steps[i], SIGNAL(sgMovieFinished()), this, tipEnds[i], Qt::UniqueConnection);
    }
}

void FrmStartup::setLeavingMovie(const QString &value) { m_strLeavingMovie = value; }

// Loads frames 1 to 10, so frame n stands at index n - 1. Clearing first keeps the list at ten
// after a repeated call. A file that cannot be read leaves a null pixmap in its place, so the
// positions hold.
void FrmStartup::setRotatingMovie(const QString &pattern)
{
    m_lstRotateFrames.clear();
    for (int i = 1; i <= 10; ++i)
        m_lstRotateFrames << QPixmap(QString(pattern).replace(QStringLiteral("%1"), QString::number(i)));
}

QString FrmStartup::showCircling() const { return switchText(m_bCircling); }

void FrmStartup::setCircling(const QString &value) { m_bCircling = switchValue(value); }

// As with the border width, an empty value keeps the present colour; setFontColorReady follows the
// same rule.
void FrmStartup::setFontColorBefore(const QString &value)
{
    if (!value.isEmpty())
        m_strFontColorBefore = value.trimmed();
}

void FrmStartup::setFontColorReady(const QString &value)
{
    if (!value.isEmpty())
        m_strFontColorReady = value.trimmed();
}

// The colour lives in AppOptions and not in the frame. name() gives it as "#rrggbb", the form the
// inline styles of updateTexts need, and drops any transparency.
QString FrmStartup::linkColor() const { return AppOptions::linkColor().name(); }

void FrmStartup::setLinkColor(const QString &value) { AppOptions::setLinkColor(QColor(value)); }

// The dark and the light colour are only stored by their setters; linkColor() goes on answering
// the one held by AppOptions.
void FrmStartup::setLinkColorDark(const QString &value) { m_strLinkColorDark = value; }

void FrmStartup::setLinkColorLight(const QString &value) { m_strLinkColorLight = value; }

// The three pictures for the root tools go straight onto their labels. The path is not kept, so a
// picture can be changed only by setting the property again.
void FrmStartup::setSuperUserEnPix(const QString &path) { ui->lblSuperUserEn->setPixmap(iconPixmap(path)); }

void FrmStartup::setSuperSUEnPix(const QString &path) { ui->lblSuperSUEn->setPixmap(iconPixmap(path)); }

void FrmStartup::setKingUserEnPix(const QString &path) { ui->lblKinguserEn->setPixmap(iconPixmap(path)); }

// Both permission properties pass through to AppOptions, so the frame holds no copy that could
// differ from it.
QString FrmStartup::permissionPixmap() const { return AppOptions::permissionPixmap(); }

void FrmStartup::setPermissionPixmap(const QString &value) { AppOptions::setPermissionPixmap(value); }

QString FrmStartup::permissionKestro() const { return AppOptions::permissionKestro(); }

void FrmStartup::setPermissionKestro(const QString &value) { AppOptions::setPermissionKestro(value); }
