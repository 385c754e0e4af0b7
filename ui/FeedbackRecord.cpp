/*
 * Turns a feedback record into its XML hand-off document. fieldList describes the members as name,
 * kind and a pointer to the value, sorted by elementOrder, and toXml walks that list to create the
 * elements. The descriptions point into the record itself, so they are valid only while it exists
 * and show later changes to it.
 */
#include "ui/FeedbackRecord.h"

#include <QDomDocument>

namespace {

FeedbackField textField(const char *name, const QString *value)
{
    FeedbackField f;
    f.name = QString::fromLatin1(name);
    f.kind = FeedbackField::Text;
    f.text = value;
    return f;
}

FeedbackField numberField(const char *name, const int *value)
{
    FeedbackField f;
    f.name = QString::fromLatin1(name);
    f.kind = FeedbackField::Integer;
    f.number = value;
    return f;
}

} // namespace

QList<FeedbackField> FeedbackRecord::fieldList() const
{
    FeedbackField attach;
    attach.name = QStringLiteral("attach_file");
    attach.kind = FeedbackField::TextList;
    attach.list = &attachFiles;
    // Every element name that may be ordered; a new member needs an entry here and its name in
    // elementOrder to be written.
    const QList<FeedbackField> all = {
        textField("brand_id", &brandId),
        numberField("product_id", &productId),
        textField("product_name", &productName),
        textField("product_version", &productVersion),
        textField("affiliate_id", &affiliateId),
        textField("os", &os),
        numberField("type", &type),
        numberField("level", &level),
        attach,
        textField("log_file", &logFile),
        textField("database_file", &databaseFile),
        textField("email", &email),
        textField("content", &content),
    };
    QList<FeedbackField> out;
    // The outer loop follows the requested order, so a name given twice is written twice, and an
    // empty order leaves just "url".
    for (const QString &name : elementOrder)
        for (const FeedbackField &f : all)
            if (f.name == name)
                out << f;
    out << textField("url", &url);
    return out;
}

QByteArray FeedbackRecord::toXml() const
{
    QDomDocument doc;
    doc.appendChild(
        doc.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("feedback"));
    doc.appendChild(root);
    auto add = [&](const QString &name, const QString &value) {
        QDomElement e = doc.createElement(name);
        if (!value.isEmpty()) // an empty value is an empty element: <os/>
            e.appendChild(doc.createTextNode(value));
        root.appendChild(e);
    };
    for (const FeedbackField &f : fieldList()) {
        switch (f.kind) {
        case FeedbackField::Text: add(f.name, *f.text); break;
        case FeedbackField::Integer: add(f.name, QString::number(*f.number)); break;
        case FeedbackField::TextList:
            // One element per entry: two attachments give two "attach_file" elements and an empty
            // list gives none, whereas an empty text still gets its element.
            for (const QString &entry : *f.list)
                add(f.name, entry);
            break;
        }
    }
    return doc.toByteArray(1);
}
