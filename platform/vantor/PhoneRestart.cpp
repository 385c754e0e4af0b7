/*
 * Builds a restart request as a change to the phone's JSON description and reads such a request
 * back. request() takes the state from targetState(), adds the restart object and hands both to
 * updateDescription(); restartId() and restartDelay() read that object's fields.
 */
#include "vantor/PhoneRestart.h"

#include "vantor/VirtualPhone.h"

#include <QUuid>

namespace PhoneRestart {

QJsonObject targetState(const QJsonObject &description, const QString &into)
{
    QJsonObject state;
    if (into == QLatin1String("kestro"))
        state = QJsonObject{{"status", 3}, {"message", 32}};
    else if (into == QLatin1String("normal"))
        state = QJsonObject{{"status", 3}, {"message", 13}};
    else
        return QJsonObject();
    const QJsonObject given = description.value("restartInto").toObject().value(into).toObject();
    for (const char *key : {"status", "message"}) {
        // Only numbers replace a default, each on its own: a "normal" entry holding just message
        // 17 gives status 3 and message 17.
        if (given.value(key).isDouble())
            state[key] = given.value(key).toInt();
    }
    return state;
}

bool request(VirtualPhone &phone, const QString &into, int afterMs)
{
    const QJsonObject description = phone.description();
    if (description.isEmpty())
        return false;
    QJsonObject changes = targetState(description, into);
    if (changes.isEmpty())
        return false;
    changes["arrival"] = true;
    // A fresh id tells two requests apart even when delay and target are the same.
    changes["restart"] = QJsonObject{
        {"id", QUuid::createUuid().toString(QUuid::WithoutBraces)}, {"afterMs", qMax(0, afterMs)}, {"into", into}};
    return phone.updateDescription(changes);
}

QString restartId(const QJsonObject &description)
{
    return description.value("restart").toObject().value("id").toString();
}

int restartDelay(const QJsonObject &description)
{
    return qMax(0, description.value("restart").toObject().value("afterMs").toInt());
}

} // namespace PhoneRestart
