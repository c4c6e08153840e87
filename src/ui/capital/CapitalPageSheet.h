#pragma once

#include "capital/CapitalView.h"
#include "foundation/LedgerSheet.h"

// The capital page in a sheet of its own, with its own title bar and Close: how the financial
// settings open the history records and how a record's detail opens its capital or dividend
// records.
class CapitalPageSheet : public LedgerSheet
{
    Q_OBJECT

public:
    // Both the financial settings' history records and the capital or dividend records a
    // record's detail links to open at this size.
    static constexpr QSize kSize{ 840, 600 };

    CapitalPageSheet(LedgerStore &store, CapitalPageState::Inputs inputs,
                     QWidget *parent = nullptr);

    [[nodiscard]] CapitalView *page() const { return m_page; }

private:
    CapitalView *m_page;
};
