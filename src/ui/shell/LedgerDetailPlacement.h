#pragma once

// Where the ledger's record detail goes at a window width: beside the list in a side panel when
// list and panel both fit, otherwise over the list.
struct LedgerDetailPlacement
{
    double panelWidth = 0; // 32 % of the width, kept between 368 and 420 points
    bool besideList = false;

    // The sidebar column and the panel's margins that the window width must also hold.
    static constexpr double kSidebarWidth = 74;
    static constexpr double kPanelMargins = 11;
    // Narrowest list that still stands beside the panel.
    static constexpr double kMinimumListWidth = 560;

    [[nodiscard]] static LedgerDetailPlacement forWidth(double containerWidth);
};
