#pragma once

#include "dividends/DividendDisplay.h"

#include <functional>

class LedgerSheet;
class LedgerStore;
class QWidget;

// Opens the dividend sheets that live in their own files (the action form, the participant
// settings) for the dividend pages, which only prepare what to open. The makers build the real
// sheets; a test may replace them, and a maker that is emptied opens nothing.
namespace DividendSheetLauncher {

using ActionFormMaker
    = std::function<LedgerSheet *(LedgerStore &, const DividendActionRoute &, bool historyMode,
                                  bool creationMode, QWidget *parent)>;
using SettingsMaker = std::function<LedgerSheet *(LedgerStore &, QWidget *parent)>;

void setActionFormMaker(ActionFormMaker maker);
void setSettingsMaker(SettingsMaker maker);

// The opened sheet (deleted when it closes), or null when nothing is registered.
LedgerSheet *openActionForm(LedgerStore &store, const DividendActionRoute &route, bool historyMode,
                            bool creationMode, QWidget *parent);
LedgerSheet *openSettings(LedgerStore &store, QWidget *parent);

} // namespace DividendSheetLauncher
