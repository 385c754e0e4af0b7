/*
 * Derives the texts and colours with which messages are shown. attachmentsTranslate walks the
 * pieces of one message and pairs attachments with captions, while the member functions all prefer
 * a trimmed name and fall back on the address. The two text colours are the only shared state that
 * changes, and one lock guards both.
 */
#include "quenta/SMSHelper.h"

#include "morvit/PRSMSItem.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex g_colorLock;
QColor g_recvColor(0x33, 0x33, 0x33);
QColor g_sendColor(0xff, 0xff, 0xff);

} // namespace

const char *const SMSHelper::g_pDraft = QT_TRANSLATE_NOOP("SMSHelper", "Draft");
const char *const SMSHelper::g_pFailed = QT_TRANSLATE_NOOP("SMSHelper", "Not sent");
const char *const SMSHelper::g_pDeleted = QT_TRANSLATE_NOOP("SMSHelper", "Deleted");

QList<SMSHelper::AttachTranslate> SMSHelper::attachmentsTranslate(const AbMsgContent &message)
{
    QList<AttachTranslate> out;
    const QList<AbMsgPiece> &pieces = message.pieces;
    for (int i = 0; i < pieces.size(); ++i) {
        const int type = PRSMSItem::pieceType(pieces.at(i));
        if (type == PRSMSItem::PieceSmil)
            continue;
        AttachTranslate entry;
        // The entries point into the caller's message and copy nothing, so they are valid only
        // while `message.pieces` lives unchanged.
        entry.piece = &pieces.at(i);
        // Only the very next piece can be a caption: picture, text, text gives the picture with
        // the first text, then the second text alone. A layout piece between picture and text
        // keeps them apart.
        if (type != PRSMSItem::PieceText && i + 1 < pieces.size()
            && PRSMSItem::pieceType(pieces.at(i + 1)) == PRSMSItem::PieceText) {
            entry.caption = &pieces.at(i + 1);
            // Steps over the caption, which would otherwise be listed a second time as a text of
            // its own.
            ++i;
        }
        out << entry;
    }
    return out;
}

QStringList SMSHelper::smsContacts(const AbMsgSession &session, bool withAddress)
{
    QStringList out;
    for (const AbMsgIdentifier &id : session.identifiers) {
        const QString name = id.name.trimmed();
        if (name.isEmpty())
            out << id.address;
        else if (withAddress && !id.address.isEmpty() && id.address != name)
            out << QStringLiteral("%1 (%2)").arg(name, id.address);
        else
            out << name;
    }
    return out;
}

void SMSHelper::addrIds(const AbMsgSession &session, QMap<QString, QString> &ids)
{
    for (const AbMsgIdentifier &id : session.identifiers)
        ids.insert(QString::number(id.index), id.name.trimmed().isEmpty() ? id.address : id.name.trimmed());
}

QString SMSHelper::senderText(const AbMsgSession &session, const AbMsgContent &message)
{
    const auto it = session.identifiers.constFind(message.identifierIndex);
    // A message whose index matches no member gets an empty text.
    if (it == session.identifiers.constEnd())
        return QString();
    return it->name.trimmed().isEmpty() ? it->address : it->name.trimmed();
}

QString SMSHelper::convertLabel(const char *label)
{
    return label ? QCoreApplication::translate("SMSHelper", label) : QString();
}

void SMSHelper::setMsgRecieveColor(const QColor &color)
{
    QMutexLocker lock(&g_colorLock);
    g_recvColor = color;
}

void SMSHelper::setMsgSendColor(const QColor &color)
{
    QMutexLocker lock(&g_colorLock);
    g_sendColor = color;
}

QColor SMSHelper::msgRecieveColor()
{
    QMutexLocker lock(&g_colorLock);
    return g_recvColor;
}

QColor SMSHelper::msgSendColor()
{
    QMutexLocker lock(&g_colorLock);
    return g_sendColor;
}
