#pragma once

#include "gallery/GalleryStoreHost.h"
#include "model/LedgerSnapshot.h"

// What the capital and dividend screens of the gallery share: the sample company and the way a
// sheet is shown inside a screen.
namespace DividendGalleryParts {

// PT Sinar Laut: its owner Dewi Lestari signed in with `permissions` and the grant to view,
// record `recordKind` on and correct its one account, BCA Operasional (IDR and USD); her
// partner Nguyễn Văn An has the same rights.
[[nodiscard]] LedgerSnapshot company(const QList<QString> &permissions, const QString &recordKind);

// Lays `sheet`, made without an opener, into the screen as a plain child, so it takes the
// screen's size instead of following a window of its own.
template <class Sheet> Sheet *hosted(GalleryStoreHost &host, Sheet *sheet)
{
    sheet->setParent(&host, Qt::Widget);
    sheet->setMinimumSize(0, 0);
    sheet->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    host.setContent(sheet);
    return sheet;
}

} // namespace DividendGalleryParts
