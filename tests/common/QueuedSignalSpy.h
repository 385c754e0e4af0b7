#pragma once
#include <QList>
#include <QObject>
#include <QVariant>

// Records a signal emitted on a worker thread the way QSignalSpy does, but
// through a queued connection, so the record is only ever touched on the
// test's own thread (QSignalSpy appends on the emitting thread while the
// test reads). Emissions arrive when the test processes events, as the
// QTRY_ macros and QTest::qWait do.
class QueuedSignalSpy : public QObject, public QList<QList<QVariant>>
{
public:
    template<typename Sender, typename... Args> QueuedSignalSpy(Sender *sender, void (Sender::*signal)(Args...))
    {
        connect(
            sender, signal, this, [this](Args... args) { append(QList<QVariant>{QVariant::fromValue(args)...}); },
            Qt::QueuedConnection);
    }
};
