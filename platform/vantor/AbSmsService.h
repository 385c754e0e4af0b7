#pragma once
#include "ravith/ARawMessage.h"
#include "vantor/AbMsgSession.h"
#include "vantor/AbService.h"

#include <QList>
#include <QMutex>

#include <memory>
#include <vector>

// The phone's text messages.
class AbSmsService : public AbService
{
public:
    using AbService::AbService;
    ~AbSmsService() override;

    // The phone's messages. The records belong to the service and stay valid
    // as long as it lives.
    QList<ARawMessage *> getMessages();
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
    std::vector<std::unique_ptr<ARawMessage>> m_records;
};
