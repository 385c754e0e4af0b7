#pragma once
#include "tessaron/YvDialogBase.h"

class PRBackup;

namespace Ui {
class DlgStartRecover;
}

// Asks where the recovered files go: the output folder (changed with
// Browse, which stores the choice at once), the space the marked records
// need and the free space of the folder's volume. Recover accepts (1) only
// when the free space is at least the required size; Cancel answers 0.
class DlgStartRecover : public YvDialogBase
{
    Q_OBJECT
public:
    explicit DlgStartRecover(QWidget *parent = nullptr);
    ~DlgStartRecover() override;

    void setRequireSpace(PRBackup *result);
    // The free-space line of the shown folder; empty when it cannot be read.
    QString updateFreeSpace();

    QString outputFolder() const;
    quint64 requiredSize() const { return m_requiredSize; }
    quint64 freeSpace() const { return m_freeSpace; }
    // Test hook: the two byte counts Recover compares.
    void setSpaceForTest(quint64 required, quint64 free)
    {
        m_requiredSize = required;
        m_freeSpace = free;
    }

    // The mount point of the volume that holds `folder` (or would hold it),
    // and the message that it has not enough space.
    static QString volumeOf(const QString &folder);
    static QString noSpaceText(const QString &folder);

private slots:
    void onOutputFolderBrowse();
    void onOutputFolderOpen();
    void onRecover();
    void onCancel();

private:
    Ui::DlgStartRecover *ui;
    quint64 m_requiredSize = 0;
    quint64 m_freeSpace = 0;
};
