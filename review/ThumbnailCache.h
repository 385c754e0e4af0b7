#pragma once
#include <QHash>
#include <QtGlobal>

#include <list>

class PRFileItem;
class QListWidgetItem;

// The tiles' loaded thumbnails up to a byte cap, the most recently painted
// kept: above the cap the least recently painted record gives its picture
// back (its tile shows the default picture again and the delegate queues it
// when it is painted next). GUI thread only.
class ThumbnailCache
{
public:
    // About a thousand 110 x 110 tiles.
    static constexpr qint64 kDefaultCapBytes = 32LL * 1024 * 1024;

    explicit ThumbnailCache(qint64 capBytes = kDefaultCapBytes)
        : m_cap(capBytes)
    {
    }

    void setCap(qint64 bytes) { m_cap = bytes; }
    qint64 cap() const { return m_cap; }
    qint64 bytes() const { return m_bytes; }
    int count() const { return int(m_entries.size()); }

    // `file` (shown by `tile`) has its loaded picture of `bytes` (0: none).
    void keep(QListWidgetItem *tile, PRFileItem *file, qint64 bytes);
    // `file`'s tile was painted.
    void touch(PRFileItem *file);
    // The tiles go: every kept picture is given back by its record, which
    // loads it again when a new tile shows it.
    void release();

private:
    struct Entry
    {
        QListWidgetItem *tile;
        PRFileItem *file;
        qint64 bytes;
    };
    using Entries = std::list<Entry>;

    void drop(Entries::iterator it, bool updateTile);

    qint64 m_cap;
    qint64 m_bytes = 0;
    Entries m_entries; // most recently painted first
    QHash<PRFileItem *, Entries::iterator> m_byFile;
};
