#pragma once

#include <QStringList>

class QModelIndex;
class QStyleOptionViewItem;

// Implemented by an item delegate that draws its cells' texts itself. It answers which texts of
// a cell it cannot show whole in the cell's rectangle, so the screen gallery can report a cut
// cell as it reports a cut label. Figures (amounts, counts, days) are always among them when cut;
// a text the delegate shortens by design and gives whole in the tooltip is not.
class CellTextFit
{
public:
    virtual ~CellTextFit() = default;

    // The whole texts that drawing `index` in `option.rect` cuts; empty while everything fits.
    [[nodiscard]] virtual QStringList cutTexts(const QStyleOptionViewItem &option,
                                               const QModelIndex &index) const = 0;

protected:
    CellTextFit() = default;
    CellTextFit(const CellTextFit &) = default;
    CellTextFit &operator=(const CellTextFit &) = default;
};
