#pragma once
#include <Qt>

// Item data roles of the review page's views. Qt::UserRole holds the
// tree's node marker (-1 the root, -2 a group row, else the data type);
// Qt::UserRole + 1 the record's id (UICommonUtils::ItemIdRole).
enum ReviewRole : int {
    ThumbnailRole = Qt::UserRole + 2, // the tile's QImage pointer as a 64-bit number
    SortValueRole = Qt::UserRole + 3, // a table cell's sort value
    DeletedRole = Qt::UserRole + 4,   // bool: the record was found deleted
};

// Tree node markers beside the data types.
enum TreeMarker : int {
    TreeRootMarker = -1,
    TreeGroupMarker = -2,
};
