#!/usr/bin/env bash
# Collects the texts of the sources and forms into the translation files of
# each area (resources/translations/<area>_en.ts and <area>_de.ts) with
# lupdate; existing translations are kept, new texts come in unfinished.
# Fill them (English: the source text) and run scripts/check-translations.py.
#   bash scripts/update-translations.sh [area...]
# The brand keys of shell_*.ts are built at run time and kept by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=${LUPDATE:-lupdate}
TS=resources/translations
F=resources/forms

files_app() {
  echo app/*.cpp app/*.h ui/FrmMoreTools.cpp ui/FrmMoreTools.h platform/tessaron/*.cpp \
       platform/morvit/*.cpp platform/quenta/*.cpp platform/sarnet/*.cpp device/DeviceManger.cpp \
       $F/frmmoretools.ui $F/frmstartupmain.ui $F/mainwindow.ui $F/mainwindowbase.ui $F/titletool.ui
}
files_startup() {
  echo startup/*.cpp startup/*.h broken/FrmBrickedPhoneState.* broken/FrmEnterDownloadModeStep.* \
       $F/frmStartup.ui $F/FrmBrickedPhoneState.ui $F/FrmEnterDownloadModeStep.ui
}
files_backuppage() {
  echo backup/FrmBackupAndRestore.cpp backup/FrmBackupAndRestore.h backup/FrmBackupAndRestoreConnection.cpp \
       backup/FrmBackupAndRestoreList.cpp backup/DlgEnterPassword.* backup/DlgSelectBackupPath.* \
       backup/DelegateBackup.cpp backup/BackupListEntry.cpp \
       $F/frmBackupAndRestore.ui $F/dlgEnterPassword.ui $F/dlgSelectBackupPath.ui
}

areas=("$@")
if [ ${#areas[@]} -eq 0 ]; then areas=(app startup); fi
for area in "${areas[@]}"; do
  # shellcheck disable=SC2046
  "$LUPDATE" -silent -no-obsolete -locations none -I . -I platform $(files_$area) \
    -ts "$TS/${area}_en.ts" "$TS/${area}_de.ts"
done
