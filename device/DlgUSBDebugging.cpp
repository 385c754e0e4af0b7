/*
 * Builds USB debugging instructions from constant tables and pages through them in four reusable
 * frames. A tab click or setVid leads to updateSteps, which picks a table, expands it into
 * parallel lists of frame names and captions and returns to the first page; showStep then copies
 * one page of the lists into the widgets. The disabled state of the tab buttons is the only record
 * of the selected tab. Until setVid or a tab click the lists are empty.
 */
#include "device/DlgUSBDebugging.h"

#include "ui_DlgUSBDebugging.h"

#include "device/HelpPages.h"
#include "tessaron/ProductParams.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "ui/UICommonUtils.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include <vector>

namespace {
// Has to equal the context in the QT_TRANSLATE_NOOP marks below, or lookups find no translation
// and return the English text.
const char *const kContext = "DlgUSBDebugging";

// Caption formats; their place holders take translated terms.
const char *const F1 = QT_TRANSLATE_NOOP("DlgUSBDebugging", "Enter \"<b>%1</b>\".");
const char *const F2 = QT_TRANSLATE_NOOP("DlgUSBDebugging", "Choose \"<b>%1</b>\".");
const char *const F3 = QT_TRANSLATE_NOOP("DlgUSBDebugging", "\"<b>%1</b>\".");
const char *const F4 = QT_TRANSLATE_NOOP("DlgUSBDebugging", "Tap \"<b>%1</b>\" for 7 times consecutively.");
const char *const F5 = QT_TRANSLATE_NOOP("DlgUSBDebugging", "Back to \"<b>%1</b>\", choose \"<b>%2</b>\".");
const char *const F6 = QT_TRANSLATE_NOOP(
    "DlgUSBDebugging", "Find and enter \"<b>%1</b>\" (Possibly under \"<b>%2</b>\" or \"<b>%3</b>\" in some models).");
const char *const F7
    = QT_TRANSLATE_NOOP("DlgUSBDebugging", "Find and enter \"<b>%1</b>\". Skip to next step if you don't see it.");
const char *const F8 = QT_TRANSLATE_NOOP(
    "DlgUSBDebugging", "Tap \"<b>%1</b>\" for 7 times consecutively. Then a prompt says \"<b>%2</b>\".");
const char *const F9 = QT_TRANSLATE_NOOP("DlgUSBDebugging", "Back to \"<b>%1</b>\".");
const char *const F10 = QT_TRANSLATE_NOOP("DlgUSBDebugging",
                                          "Find and enter \"<b>%1</b>\" (Possibly under \"<b>%2</b>\" - "
                                          "\"<b>%3</b>\" or \"<b>%4</b>\" in some models).");
const char *const F11 = QT_TRANSLATE_NOOP("DlgUSBDebugging", "Enable \"<b>%1</b>\". Confirm if prompted.");
const char *const F12 = QT_TRANSLATE_NOOP("DlgUSBDebugging", "Find and enable \"<b>%1</b>\". Confirm if prompted.");

// Terms of the phone's settings named in the captions.
const char *const kSettings = QT_TRANSLATE_NOOP("DlgUSBDebugging", "Settings");
const char *const kAboutPhone = QT_TRANSLATE_NOOP("DlgUSBDebugging", "About phone");
const char *const kAbout = QT_TRANSLATE_NOOP("DlgUSBDebugging", "About");
const char *const kSystem = QT_TRANSLATE_NOOP("DlgUSBDebugging", "System");
const char *const kMore = QT_TRANSLATE_NOOP("DlgUSBDebugging", "More");
const char *const kSoftwareInfo = QT_TRANSLATE_NOOP("DlgUSBDebugging", "Software information");
const char *const kBuildNumber = QT_TRANSLATE_NOOP("DlgUSBDebugging", "Build number");
const char *const kDeveloper = QT_TRANSLATE_NOOP("DlgUSBDebugging", "You're now a developer!");
const char *const kDeveloperOptions = QT_TRANSLATE_NOOP("DlgUSBDebugging", "Developer options");
const char *const kAdvanced = QT_TRANSLATE_NOOP("DlgUSBDebugging", "Advanced");
const char *const kUsbDebugging = QT_TRANSLATE_NOOP("DlgUSBDebugging", "USB debugging");
const char *const kOk = QT_TRANSLATE_NOOP("DlgUSBDebugging", "OK");

struct Step
{
    const char *format; // null: a step without caption
    // In place holder order: the first term fills %1. A format with more place holders than terms
    // would show the rest as they are.
    std::vector<const char *> terms;
};

struct Guide
{
    const char *framePrefix;
    // Three steps or a multiple of four. showStep leaves a frame untouched when the page has no
    // step for it, so a six-step guide would still show steps 3 and 4 on its second page.
    std::vector<Step> steps;
    const char *skipFirst; // null: no skip hint
    const char *skipSecond;
};

// Steps 2 to 5 unlock Developer options, so the hint names them and the reader goes on with step
// 6. Inserting or removing a step means renumbering the hint.
const Guide kAndroid6{"frmVersion6Step",
                      {{F1, {kSettings}},
                       {F6, {kAboutPhone, kSystem, kMore}},
                       {F7, {kSoftwareInfo}},
                       {F8, {kBuildNumber, kDeveloper}},
                       {F9, {kSettings}},
                       {F10, {kDeveloperOptions, kSystem, kAdvanced, kMore}},
                       {F11, {kDeveloperOptions}},
                       {F12, {kUsbDebugging}}},
                      QT_TRANSLATE_NOOP("DlgUSBDebugging", "2,3,4"),
                      QT_TRANSLATE_NOOP("DlgUSBDebugging", "5")};
// These steps do not unlock Developer options, so there is no skip hint. Three steps fit one page,
// with the fourth frame hidden.
const Guide kAndroid40{
    "frmVersion3Step", {{F1, {kSettings}}, {F2, {kDeveloperOptions}}, {F3, {kUsbDebugging}}}, nullptr, nullptr};
const Guide kHtc{"frmHTCStep",
                 {{F1, {kSettings}},
                  {F1, {kAbout}},
                  {F2, {kSoftwareInfo}},
                  {F2, {kMore}},
                  {F4, {kBuildNumber}},
                  {F5, {kSettings, kDeveloperOptions}},
                  {F3, {kUsbDebugging}},
                  {F2, {kOk}}},
                 QT_TRANSLATE_NOOP("DlgUSBDebugging", "2,3,4"),
                 QT_TRANSLATE_NOOP("DlgUSBDebugging", "5")};
// Six real steps and two empty ones: the second page then clears its last two frames instead of
// showing steps 3 and 4 again.
const Guide kLg{"frmLGStep",
                {{F1, {kSettings}},
                 {F1, {kAbout}},
                 {F2, {kSoftwareInfo}},
                 {F4, {kBuildNumber}},
                 {F5, {kSettings, kDeveloperOptions}},
                 {F3, {kUsbDebugging}},
                 {nullptr, {}},
                 {nullptr, {}}},
                QT_TRANSLATE_NOOP("DlgUSBDebugging", "2,3"),
                QT_TRANSLATE_NOOP("DlgUSBDebugging", "4")};
// Sony and Samsung phones share their steps.
#define SONY_SAMSUNG_STEPS                                                                                             \
    {                                                                                                                  \
        {F1, {kSettings}}, {F1, {kAbout}}, {F4, {kBuildNumber}}, {F5, {kSettings, kDeveloperOptions}},                 \
            {F3, {kUsbDebugging}}, {F2, {kOk}}, {nullptr, {}},                                                         \
        {                                                                                                              \
            nullptr, { }                                                                                               \
        }                                                                                                              \
    }
// The build number comes one step earlier than for LG, so the hint skips steps 2 and 3 only.
const Guide kSony{"frmSonyStep", SONY_SAMSUNG_STEPS, QT_TRANSLATE_NOOP("DlgUSBDebugging", "2"),
                  QT_TRANSLATE_NOOP("DlgUSBDebugging", "3")};
const Guide kSamsung{"frmSamsungStep", SONY_SAMSUNG_STEPS, QT_TRANSLATE_NOOP("DlgUSBDebugging", "2"),
                     QT_TRANSLATE_NOOP("DlgUSBDebugging", "3")};
#undef SONY_SAMSUNG_STEPS

// The tables hold English source text, as QT_TRANSLATE_NOOP only marks it. Looking it up at each
// call uses the translators installed at that time.
QString translated(const char *text) { return QCoreApplication::translate(kContext, text); }

QString caption(const Step &step)
{
    if (!step.format)
        return QString();
    QString text = translated(step.format);
    // Each arg() call fills the lowest-numbered place holder left, so F5 with its two terms reads:
    // Back to "Settings", choose "Developer options". A translated term must not contain %1 or the
    // like, as the next call would fill it.
    for (const char *term : step.terms)
        text = text.arg(translated(term));
    return text;
}

// Letter case does not matter: 0BB4 finds the HTC guide too. An unknown or empty id falls through
// to the Samsung guide.
const Guide &guideFor(const QString &vid)
{
    const QString id = vid.toLower();
    if (id == QLatin1String("0bb4"))
        return kHtc;
    if (id == QLatin1String("1004"))
        return kLg;
    if (id == QLatin1String("054c") || id == QLatin1String("0fce"))
        return kSony;
    return kSamsung;
}
} // namespace

DlgUSBDebugging::DlgUSBDebugging(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::DlgUSBDebugging)
{
    ui->setupUi(this);
    UICommonUtils::showUnsetLinksAsText(ui->lblInfo2, {{QString(), usbDebuggingPageUrl()}});
    connect(ui->lblInfo2, &QLabel::linkActivated, this, [this] { openHelpUrl(); });
    connect(ui->btnVersion6, SIGNAL(clicked()), this, SLOT(onBtnVersionClicked()));
    connect(ui->btnVersion4, SIGNAL(clicked()), this, SLOT(onBtnVersionClicked()));
    connect(ui->btnVersion3, SIGNAL(clicked()), this, SLOT(onBtnVersionClicked()));
    connect(ui->btnPrev, SIGNAL(clicked()), this, SLOT(onBtnPrevClicked()));
    connect(ui->btnNext, SIGNAL(clicked()), this, SLOT(onBtnNextClicked()));
    connect(ui->btnOK, SIGNAL(clicked()), this, SLOT(accept()));
    if (!ProductParams::isSimpleUi()) {
        connect(ui->lblBroken, SIGNAL(linkActivated(const QString &)), this, SLOT(onLblBrokenClicked()));
        // The href is a dummy, as the slot ignores it. Both values go into one arg() call, so a
        // percent sign in the title is not taken for a place holder.
        ui->lblBroken->setText(
            tr("If the screen is broken and you cannot touch it, please try <a href=\"a\" style=\"color: %1;\">%2</a>.")
                .arg(UICommonUtils::instance()->linkColor().name(),
                     UICommonUtils::instance()->functionTitle(FunctionId::BrokenPhone)));
    }
    postCreateDerivedDialog(true, false, nullptr);
}

DlgUSBDebugging::~DlgUSBDebugging() { delete ui; }

void DlgUSBDebugging::setVid(const QString &vid)
{
    m_strVid = vid;
    updateSteps();
}

void DlgUSBDebugging::onBtnVersionClicked()
{
    // Null when the slot is called directly: no button matches, so all three end up enabled and
    // unchecked and updateSteps falls back to the maker's guide.
    QObject *tab = sender();
    for (QToolButton *button : {ui->btnVersion6, ui->btnVersion4, ui->btnVersion3}) {
        const bool selected = button == tab;
        button->setChecked(selected);
        // Disabling marks the selected tab for updateSteps and blocks a second click, which would
        // throw the reader back to the first page.
        button->setEnabled(!selected);
    }
    updateSteps();
}

void DlgUSBDebugging::updateSteps()
{
    m_lstStepFrameNames.clear();
    m_lstStepTexts.clear();
    // The buttons must be switched before this runs. btnVersion4 is not tested: with neither of
    // the others disabled, the vendor id decides.
    const Guide &guide = ui->btnVersion6->testAttribute(Qt::WA_Disabled) ? kAndroid6
        : ui->btnVersion3->testAttribute(Qt::WA_Disabled)                ? kAndroid40
                                                                         : guideFor(m_strVid);
    int number = 0;
    for (const Step &step : guide.steps) {
        m_lstStepFrameNames << QString::fromLatin1(guide.framePrefix) + QString::number(++number);
        m_lstStepTexts << caption(step);
    }
    m_strSkipText = guide.skipFirst ? tr("If you have already gotten to Developer options, please skip step %1 and %2.")
                                          .arg(translated(guide.skipFirst), translated(guide.skipSecond))
                                    : QString();
    // The old position belongs to the former guide; at 4, a three-step guide would have no step to
    // show.
    m_nFirstStep = 0;
    m_nStepCount = m_lstStepFrameNames.size();
    showStep();
}

void DlgUSBDebugging::showStep()
{
    ui->btnPrev->setVisible(m_nFirstStep > 0);
    // With eight steps Next shows at 0 and hides at 4; with three the bound is -1 and it stays
    // hidden.
    ui->btnNext->setVisible(m_nFirstStep < m_nStepCount - 4);
    ui->frmStep4->setVisible(m_nStepCount > 3);
    FrmUSBDebuggingStep *frames[] = {ui->frmStep1, ui->frmStep2, ui->frmStep3, ui->frmStep4};
    for (int i = 0; i < 4; ++i) {
        const int index = m_nFirstStep + i;
        if (index < m_nStepCount && (i < 3 || m_nStepCount > 3)) {
            // The frames are reused, so the name, such as frmHTCStep5, is what tells the skin's
            // rules which step a frame now holds.
            frames[i]->setObjectName(m_lstStepFrameNames.at(index));
            frames[i]->setText(m_lstStepTexts.at(index));
        }
    }
    ui->lblSkip->setText(m_strSkipText);
    ui->lblSkip->setVisible(!m_strSkipText.isEmpty());
    // The skin's rules for the new names apply at once.
    for (FrmUSBDebuggingStep *frame : frames)
        frame->setStyleSheet(QStringLiteral("/* */"));
}

void DlgUSBDebugging::onBtnNextClicked()
{
    // Repeats the button's visibility rule, since the slot is public: of eight steps, 0 moves to 4
    // and 4 stays.
    if (m_nFirstStep >= m_nStepCount - 4)
        return;
    m_nFirstStep += 4;
    showStep();
}

void DlgUSBDebugging::onBtnPrevClicked()
{
    if (m_nFirstStep < 4)
        return;
    m_nFirstStep -= 4;
    showStep();
}

void DlgUSBDebugging::onLblBrokenClicked()
{
    // Set before accept(), so that the owner finds it when the result arrives and can tell the
    // link from OK. It stays set for the dialog's life.
    m_bBrokenClicked = true;
    accept();
}

void DlgUSBDebugging::openHelpUrl() { QDesktopServices::openUrl(QUrl(usbDebuggingPageUrl())); }
