/*
 * Turns a map of granted permissions into label texts, and the user's choice into the dialog
 * result. setPermissionStates stores the map; refresh copies it to the labels and their State
 * property.
 */
#include "device/DlgPermissionNotGrant.h"

#include "ui_DlgPermissionNotGrant.h"

#include "device/DeviceManger.h"

#include <QPushButton>

DlgPermissionNotGrant::DlgPermissionNotGrant(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags())
    , ui(new Ui::DlgPermissionNotGrant)
{
    ui->setupUi(this);
    // Continue accepts; going back, closing and a lost phone reject.
    connect(ui->btnComfirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnReturn, &QPushButton::clicked, this, &QDialog::reject);
    connect(DeviceManger::instance(), &DeviceManger::curDeviceDisconnect, this, &QDialog::reject);
    // Formats, labels and permission keys share one order: key 2 puts the Messages format into
    // lblMessage.
    m_lstLineFormats << tr("Access Contacts permissions: %1") << tr("Access Call log permissions:  %1")
                     << tr("Access Messages permissions: %1") << tr("Access Storage permissions: %1");
    m_lstStateWords << tr("Unauthorized") << tr("Authorized");
    m_lstLines << ui->lblContact << ui->lblCalllog << ui->lblMessage << ui->lblFile;
    postCreateDerivedDialog(true, false, nullptr);
}

DlgPermissionNotGrant::~DlgPermissionNotGrant() { delete ui; }

void DlgPermissionNotGrant::setPermissionStates(const QMap<int, bool> &states)
{
    m_mapStates = states;
    refresh();
}

void DlgPermissionNotGrant::refresh()
{
    for (auto it = m_mapStates.cbegin(); it != m_mapStates.cend(); ++it) {
        // An unknown key would index past the four lines. A permission missing from the map keeps
        // its label as it was.
        if (it.key() < 0 || it.key() >= m_lstLines.size())
            continue;
        QLabel *line = m_lstLines[it.key()];
        line->setText(m_lstLineFormats[it.key()].arg(m_lstStateWords[it.value() ? 1 : 0]));
        line->setProperty("State", it.value());
        // Qt does not restyle on a property change alone; setting a style sheet makes it evaluate
        // State again.
        line->setStyleSheet(QStringLiteral("/* */"));
    }
}
