/*
 * Answers questions about one phone from a cached JSON description and hands out its service
 * objects while the phone is reachable. The text queries each work on a copy taken under the
 * mutex, and setDescription() replaces the cached one whole. The services are built once with the
 * object and live as long as it does; servicesUp() only decides whether their pointers are given
 * out. The connection flags are atomics and need no lock.
 */
#include "vantor/UniDevice.h"

#include "vantor/AbCallLogService.h"
#include "vantor/AbContactService.h"
#include "vantor/AbFileService.h"
#include "vantor/AbMediaService.h"
#include "vantor/AbPhotoService.h"
#include "vantor/AbSmsService.h"
#include "vantor/AbWhatsAppService.h"
#include "vantor/VirtualPhone.h"

#include <QMutexLocker>

UniDevice::UniDevice(int id, int type, std::shared_ptr<VirtualPhone> phone)
    : m_id(id)
    , m_type(type)
    , m_phone(std::move(phone))
    , m_media(std::make_unique<AbMediaService>(this))
    , m_files(std::make_unique<AbFileService>(this))
    , m_photos(std::make_unique<AbPhotoService>(this))
    , m_contacts(std::make_unique<AbContactService>(this))
    , m_sms(std::make_unique<AbSmsService>(this))
    , m_callLogs(std::make_unique<AbCallLogService>(this))
    , m_whatsApp(std::make_unique<AbWhatsAppService>(this))
{
    if (m_phone)
        m_description = m_phone->description();
}

// Defined here, where the service types are complete, because the unique_ptr members cannot delete
// types that are only forward-declared.
UniDevice::~UniDevice() = default;

int UniDevice::descriptionTypeOf(const std::shared_ptr<VirtualPhone> &phone)
{
    return phone ? phone->description().value("type").toInt(TypeAndroid) : TypeAndroid;
}

void UniDevice::setDescription(const QJsonObject &description)
{
    QMutexLocker lock(&m_mutex);
    m_description = description;
}

QJsonObject UniDevice::descriptionSnapshot() const
{
    QMutexLocker lock(&m_mutex);
    return m_description;
}

void UniDevice::detach()
{
    // Cleared before the status, so a thread that sees the 0 stored here also gets null services.
    // Nothing sets the flag back to true, so a detached object stays detached.
    m_attached.store(false);
    m_status.store(0);
}

QString UniDevice::color() const { return descriptionSnapshot().value("color").toString(); }

QString UniDevice::vendor() const { return descriptionSnapshot().value("maker").toString(); }

QString UniDevice::model() const { return descriptionSnapshot().value("model").toString(); }

QString UniDevice::description(int level) const
{
    const QJsonObject d = descriptionSnapshot();
    const QString text = d.value("description").toString();
    // Level 1 returns the text even when it is empty; other levels fall back to maker and model,
    // trimmed because either may be missing.
    if (level == 1 || !text.isEmpty())
        return text;
    return QStringLiteral("%1 %2").arg(d.value("maker").toString(), d.value("model").toString()).trimmed();
}

QString UniDevice::androidVersion() const { return descriptionSnapshot().value("androidVersion").toString(); }

QString UniDevice::deviceProperty(int key) const
{
    const QJsonValue v = descriptionSnapshot().value("properties").toObject().value(QString::number(key));
    // toString() on a JSON number gives an empty string, so numbers are formatted here; 15 digits
    // keep a value such as 64000 free of an exponent.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    // The default path stands in only when the storage root is absent; a value that is present
    // wins, even an empty one. Other absent keys give an empty string.
    if (!v.isUndefined() || key != PropStorageRoot)
        return v.toString();
    return QStringLiteral("/storage/emulated/0");
}

bool UniDevice::servicesUp() const
{
    // A phone whose folder went is gone at once, before the device centre's
    // next look notices it.
    return isAttached() && !isSocketLost() && (!m_phone || m_phone->isPresent());
}

// The check holds only for the moment of the call, so callers must test for null each time they
// ask.
AbMediaService *UniDevice::mediaService() const { return servicesUp() ? m_media.get() : nullptr; }

AbFileService *UniDevice::fileService() const { return servicesUp() ? m_files.get() : nullptr; }

AbPhotoService *UniDevice::photoService() const { return servicesUp() ? m_photos.get() : nullptr; }

AbContactService *UniDevice::contactService() const { return servicesUp() ? m_contacts.get() : nullptr; }

AbSmsService *UniDevice::smsService() const { return servicesUp() ? m_sms.get() : nullptr; }

AbCallLogService *UniDevice::callLogService() const { return servicesUp() ? m_callLogs.get() : nullptr; }

AbWhatsAppService *UniDevice::whatsAppService() const { return servicesUp() ? m_whatsApp.get() : nullptr; }

bool UniDevice::isPermissionGranted(int) const { return true; }
