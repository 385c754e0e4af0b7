#include "device/dlgUSBTransferFiles.h"

#include "ui_dlgUSBTransferFiles.h"

dlgUSBTransferFiles::dlgUSBTransferFiles(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::dlgUSBTransferFiles)
{
    ui->setupUi(this);
    connect(ui->btnOK, SIGNAL(clicked()), this, SLOT(accept()));
    postCreateDerivedDialog(true, false, nullptr);
}

dlgUSBTransferFiles::~dlgUSBTransferFiles() { delete ui; }
