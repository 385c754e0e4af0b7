#pragma once
#include "platform/tessaron/YvDialogBase.h"

class QAbstractButton;

namespace Ui {
class dlgPreference;
}

// The preferences: the recovery output folder and whether it opens after a
// recovery, the default backup folder, automatic update checks. Nothing is
// stored before OK (or Yes to the save question when leaving).
class dlgPreference : public YvDialogBase
{
    Q_OBJECT
public:
    explicit dlgPreference(QWidget *parent = nullptr);
    ~dlgPreference() override;

    // "<default output root>/<product native name>/Backup".
    static QString computedBackupFolder();

public slots:
    void accept() override;
    void reject() override;

private slots:
    void onOutputBrowse();
    void onOutputOpen();
    void onBtnBackupOpenClicked();
    void onBtnBackupBrowseClicked();
    void onButtonClicked(QAbstractButton *button);

private:
    bool isChanged() const;
    QString chooseWritableFolder(const QString &caption, const QString &start, const QString &refusal);
    void openFolder(const QString &folder);

    Ui::dlgPreference *ui;
    QString m_backupFallback; // the computed default in native separators
};
