#pragma once
#include "ravith/ARawMessage.h"
#include "vantor/AbMsgSession.h"
#include "vantor/AbService.h"

#include <QList>
#include <QMutex>

// The phone's text messages.
class AbSmsService : public AbService
{
public:
    using AbService::AbService;
    ~AbSmsService() override;

    // The phone's messages. The records belong to the service and stay valid
    // until the next call or the service goes (each call lists the phone
    // anew; what an earlier call listed is let go).
    QList<ARawMessage *> getMessages();
    // How many messages getMessages() would list now, without listing them;
    // -1 when it cannot tell (the phone has gone, the permission is refused,
    // the store cannot be read).
    int messageCount() const;
    // Conversations; with `withDeleted` also the deleted rows still in the store.
    QList<AbMsgSession> getSessions(bool withDeleted = false) const;

    // Package of the default SMS app, empty for none.
    QString getDefaultSmsApp() const;
    // 0 done, -2 waiting for the user on the phone, other values failed.
    qint64 setDefaultSmsApp(const QString &package);
    // Adds a message; its new id (above 0) when inserted, else -1.
    qint64 insertMessage(const ARawMessage *message);

private:
    QMutex m_mutex;
    QList<ARawMessage> m_records; // of the last getMessages()
};
