#include "backup/FrmBackupAndRestore.h"

// Each member below is an empty outline of the backup page.

FrmBackupAndRestore::FrmBackupAndRestore(QWidget *parent)
    : QFrame(parent)
{
}

FrmBackupAndRestore::~FrmBackupAndRestore() = default;

void FrmBackupAndRestore::setInWork(bool)
{
}

void FrmBackupAndRestore::init(int)
{
}

void FrmBackupAndRestore::showPageBackupList(const QString &)
{
}

void FrmBackupAndRestore::prepareForRestore(ThreadBackupAndRestore *)
{
}

int FrmBackupAndRestore::currentMode() const
{
    return 0;
}

bool FrmBackupAndRestore::promptBackHome()
{
    return true;
}

bool FrmBackupAndRestore::promptClose()
{
    return true;
}
