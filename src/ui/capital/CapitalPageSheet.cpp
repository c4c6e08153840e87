/*
 * Wraps one CapitalView in a sheet: the inputs move into the view's options, the view becomes a
 * child of the sheet, and framePage lays it directly under the Close bar.
 */
#include "capital/CapitalPageSheet.h"

#include "capital/CapitalPageParts.h"
#include "foundation/LedgerSurfaces.h"
#include "store/LedgerStore.h"

CapitalPageSheet::CapitalPageSheet(LedgerStore &store, CapitalPageState::Inputs inputs,
                                   QWidget *parent)
    : LedgerSheet(parent, kSize, false)
{
    setObjectName(QStringLiteral("capitalPageSheet"));
    LedgerFormSurface::apply(this);
    CapitalView::Options options;
    options.inputs = std::move(inputs);
    m_page = new CapitalView(store, std::move(options), this);
    CapitalPageParts::framePage(this, m_page, store.locale(), QStringLiteral("capitalPageClose"),
                                0);
}
