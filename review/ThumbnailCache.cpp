/*
 * Keeps records in a list ordered by last use, with a hash from record to list position. List
 * iterators stay valid while other entries move or go, so the hash can store them.
 */
#include "review/ThumbnailCache.h"
#include "review/ReviewRoles.h"

#include "morvit/PRFileItem.h"

#include <QListWidgetItem>

void ThumbnailCache::keep(QListWidgetItem *tile, PRFileItem *file, qint64 bytes)
{
    const auto found = m_byFile.constFind(file);
    if (found != m_byFile.constEnd()) {
        // An earlier entry is uncounted first, so a reloaded picture is not counted twice.
        m_bytes -= found.value()->bytes;
        m_entries.erase(found.value());
        m_byFile.remove(file);
    }
    if (bytes <= 0)
        return;
    m_entries.push_front(Entry{tile, file, bytes});
    m_byFile.insert(file, m_entries.begin());
    m_bytes += bytes;
    // The newest entry stays even if it alone exceeds the cap.
    while (m_bytes > m_cap && m_entries.size() > 1)
        drop(std::prev(m_entries.end()), true);
}

void ThumbnailCache::touch(PRFileItem *file)
{
    const auto found = m_byFile.constFind(file);
    if (found != m_byFile.constEnd() && found.value() != m_entries.begin())
        m_entries.splice(m_entries.begin(), m_entries, found.value());
}

void ThumbnailCache::release()
{
    while (!m_entries.empty())
        drop(m_entries.begin(), false);
}

void ThumbnailCache::drop(Entries::iterator it, bool updateTile)
{
    PRFileItem *file = it->file;
    file->setThumbnail(nullptr);
    file->setThumbnailLoaded(false);
    // The tile holds the thumbnail's address as a number, so it must be renewed once the picture
    // is gone.
    if (updateTile)
        it->tile->setData(ThumbnailRole, qint64(reinterpret_cast<quintptr>(file->thumbnail())));
    m_bytes -= it->bytes;
    m_byFile.remove(file);
    m_entries.erase(it);
}
