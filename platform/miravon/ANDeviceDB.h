#pragma once
#include <QString>

// The device database of the device-information library: which USB vendor
// and product ids are known. The database is an SQLite file read through
// Qt SQL's SQLite driver, read-only. Every lookup uses a connection of its
// own, so instances may be used from several threads at once.
class ANDeviceDB
{
public:
    // Prepares the database engine. `sqliteLibrary` is the engine library
    // beside the program ("<application folder>/sqlite3.dll"); its name is
    // mapped to this platform's file, and the engine itself is Qt's SQLite
    // driver. False when that driver is not available.
    static bool initialize(const QString &sqliteLibrary);
    static bool isInitialized();

    explicit ANDeviceDB(const QString &dbPath);

    QString path() const { return m_path; }
    // True when the database can be opened and has the expected tables.
    bool isValid() const;
    // True when the pair of vendor id and product id (hexadecimal texts,
    // any case, optional "0x") is listed.
    bool exist(const QString &vid, const QString &pid) const;
    // True when the vendor id is listed.
    bool vendorExist(const QString &vid) const;

private:
    QString m_path;
};
