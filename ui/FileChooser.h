#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The file and folder choosers of the dialogs, behind one seam: by default
// Qt's file dialogs; a test installs answers of its own.
namespace FileChooser {

using FolderAnswer = std::function<QString(QWidget *parent, const QString &caption, const QString &start)>;
using FilesAnswer
    = std::function<QStringList(QWidget *parent, const QString &caption, const QString &start, const QString &filter)>;

// A folder, folders only, links not resolved; empty when none was chosen.
QString existingDirectory(QWidget *parent, const QString &caption, const QString &start);
// Files to open; empty when none were chosen.
QStringList openFileNames(QWidget *parent, const QString &caption, const QString &start, const QString &filter);

// Replace the choosers (an empty function restores Qt's).
void setFolderAnswer(const FolderAnswer &answer);
void setFilesAnswer(const FilesAnswer &answer);

} // namespace FileChooser
