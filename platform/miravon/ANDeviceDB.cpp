/*
 * Answers yes-or-no questions about an SQLite file through Qt SQL. Each lookup becomes one query
 * for hasRow(), which opens a connection, looks for a first row and removes the connection again,
 * so an instance holds nothing but the path. A missing file, a failed query and an absent row all
 * come back as false; only failures to open or query are logged.
 */
#include "miravon/ANDeviceDB.h"

#include "pellith/Log.h"
#include "win/PlatformNames.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace {
const char *const kCategory = "ANDeviceDB";
const QString kDriver = QStringLiteral("QSQLITE");

std::atomic<bool> g_initialized{false};
QAtomicInt g_connectionSerial;

// Lower case comes before the prefix test, so " 0X0A1B" also becomes "0a1b". The tables are
// compared with this form, and missing leading zeros are not added.
QString normalisedId(const QString &id)
{
    QString t = id.trimmed().toLower();
    if (t.startsWith(QLatin1String("0x")))
        t.remove(0, 2);
    return t;
}

// Runs `sql` with the bound values on a connection of its own, opened
// read-only for this one query, and tells whether it gave a row.
bool hasRow(const QString &dbPath, const QString &sql, const QVariantList &values)
{
    if (dbPath.isEmpty() || !QFileInfo(dbPath).isFile())
        return false;
    // Qt keeps connections in one table by name, and adding a name again replaces the earlier one.
    // The atomic counter gives simultaneous lookups different names.
    const QString name = QStringLiteral("ANDeviceDB-%1").arg(g_connectionSerial.fetchAndAddRelaxed(1));
    bool found = false;
    {
        // The enclosing block ends the life of `db` and `q` before removeDatabase(), which must
        // not run while either still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
        db.setDatabaseName(dbPath);
        // A lock held by another connection is waited for up to 2 seconds before the query fails.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(sql);
            for (const QVariant &v : values)
                q.addBindValue(v);
            if (q.exec())
                found = q.next();
            else
                Log(kCategory, 0, "query failed: %s", q.lastError().text().toUtf8().constData());
            q.finish();
            db.close();
        } else {
            Log(kCategory, 0, "cannot open %s: %s", dbPath.toUtf8().constData(),
                db.lastError().text().toUtf8().constData());
        }
    }
    QSqlDatabase::removeDatabase(name);
    return found;
}
} // namespace

bool ANDeviceDB::initialize(const QString &sqliteLibrary)
{
    const QFileInfo info(sqliteLibrary);
    const QString mapped = info.path() + QLatin1Char('/') + platformFileName(info.fileName());
    // The result depends on Qt's driver alone; the mapped library path is only logged.
    const bool ok = QSqlDatabase::isDriverAvailable(kDriver);
    Log(kCategory, 0, "initialize %s: %s", mapped.toUtf8().constData(), ok ? "ok" : "no sqlite driver");
    g_initialized = ok;
    return ok;
}

bool ANDeviceDB::isInitialized() { return g_initialized; }

ANDeviceDB::ANDeviceDB(const QString &dbPath)
    : m_path(dbPath)
{
}

bool ANDeviceDB::isValid() const
{
    // A bare COUNT would give a row even for 0, which hasRow() would take as a yes. Putting it in
    // the condition gives a row only when both tables are there.
    return hasRow(m_path,
                  QStringLiteral("SELECT 1 WHERE (SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                                 "AND name IN ('vendor', 'product')) = 2"),
                  {});
}

bool ANDeviceDB::exist(const QString &vid, const QString &pid) const
{
    return hasRow(m_path, QStringLiteral("SELECT 1 FROM product WHERE vid = ? AND pid = ?"),
                  {normalisedId(vid), normalisedId(pid)});
}

bool ANDeviceDB::vendorExist(const QString &vid) const
{
    return hasRow(m_path, QStringLiteral("SELECT 1 FROM vendor WHERE vid = ?"), {normalisedId(vid)});
}
