#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One member of the feedback record as the writer sees it: its element
// name, its kind and where its value lives.
struct FeedbackField
{
    enum Kind { Text = 0, Integer = 1, TextList = 2 };
    QString name;
    Kind kind = Text;
    const QString *text = nullptr;
    const int *number = nullptr;
    const QStringList *list = nullptr;
};

// What the feedback dialog hands to the feedback sender, written as the
// XML hand-off file (toXml).
struct FeedbackRecord
{
    QString url;
    QString brandId;
    int productId = 0;
    QString productName;
    QString productVersion;
    QString os; // always empty
    QString affiliateId;
    int type = 3;
    int level = 2;
    QString email;
    QString content;
    QString logFile;
    QString databaseFile;
    QStringList attachFiles;
    QStringList elementOrder; // the element names to write, in order ("url" is added last)

    // The fields of the element order (unknown names skipped), then "url".
    QList<FeedbackField> fieldList() const;
    // The hand-off document: declaration, root "feedback", one child per
    // field value, indented by one blank, UTF-8.
    QByteArray toXml() const;
};
