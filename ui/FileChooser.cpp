/*
 * Passes each request to an installed answer function, or to Qt's own dialogs when none is set.
 * The answers are shared by the whole program, so one that is installed stays in force until it is
 * replaced.
 */
#include "ui/FileChooser.h"

#include <QFileDialog>

namespace FileChooser {
namespace {
// Created empty on first use, so the setter works regardless of the initialization order of other
// globals.
FolderAnswer &folderAnswer()
{
    static FolderAnswer answer;
    return answer;
}
FilesAnswer &filesAnswer()
{
    static FilesAnswer answer;
    return answer;
}
} // namespace

QString existingDirectory(QWidget *parent, const QString &caption, const QString &start)
{
    if (folderAnswer())
        return folderAnswer()(parent, caption, start);
    return QFileDialog::getExistingDirectory(parent, caption, start,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

QStringList openFileNames(QWidget *parent, const QString &caption, const QString &start, const QString &filter)
{
    if (filesAnswer())
        return filesAnswer()(parent, caption, start, filter);
    return QFileDialog::getOpenFileNames(parent, caption, start, filter);
}

void setFolderAnswer(const FolderAnswer &answer) { folderAnswer() = answer; }

void setFilesAnswer(const FilesAnswer &answer) { filesAnswer() = answer; }

} // namespace FileChooser
