#pragma once
#include <QMap>
#include <QString>

// Counted usage texts ("Connect{succeed}", "Type{All}", ...). Counts are
// gathered in memory from any thread; commit() keeps them as a record file
// in the statistics folder and hands every such file to the report
// uploader for the report address, which removes each one the server
// accepted. Files not sent stay for the next commit.
class DataCollect
{
public:
    // The folder under which the records are kept (<folder>/datacollect).
    static void setFilePath(const QString &folder);
    static void setReportURL(const QString &url);

    // Adds `count` to the text's counter.
    static void collectInfo(const QString &text, int count);
    // Marks the start and the end of the run (kept in the next record).
    static void collectStart();
    static void collectStop();

    // Writes the pending counts (when there are any and a folder is set)
    // and sends every kept record when an address is set.
    static void commit();

    // The counts not yet committed.
    static QMap<QString, qint64> pending();
    // The folder of the kept records; empty while no folder is set.
    static QString recordFolder();
};
