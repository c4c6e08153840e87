/*
 * Keeps one replaceable maker per sheet and sends both open functions down the same path: check
 * that the maker is not empty, call it, then show the result through presentedSheet(). The makers
 * are shared by the whole process, so a replacement holds until the next set call.
 */
#include "dividends/DividendSheetLauncher.h"

#include "dividends/DividendActionForm.h"
#include "dividends/DividendSettingsView.h"
#include "foundation/LedgerSheet.h"

namespace {

// Created with its default on first use. Handing out a reference lets the setter replace the very
// object the open function calls.
DividendSheetLauncher::ActionFormMaker &actionFormMaker()
{
    static DividendSheetLauncher::ActionFormMaker maker
        = [](LedgerStore &store, const DividendActionRoute &route, bool historyMode,
             bool creationMode, QWidget *parent) -> LedgerSheet * {
        return new DividendActionForm(store, route, historyMode, creationMode, parent);
    };
    return maker;
}

DividendSheetLauncher::SettingsMaker &settingsMaker()
{
    static DividendSheetLauncher::SettingsMaker maker
        = [](LedgerStore &store, QWidget *parent) -> LedgerSheet * {
        return new DividendSettingsView(store, parent);
    };
    return maker;
}

// A maker may return null, which passes through unopened. The sheet deletes itself on closing, so
// callers must not keep the plain pointer beyond that.
LedgerSheet *presentedSheet(LedgerSheet *sheet)
{
    if (sheet) {
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
    }
    return sheet;
}

} // namespace

namespace DividendSheetLauncher {

void setActionFormMaker(ActionFormMaker maker)
{
    actionFormMaker() = std::move(maker);
}

void setSettingsMaker(SettingsMaker maker)
{
    settingsMaker() = std::move(maker);
}

LedgerSheet *openActionForm(LedgerStore &store, const DividendActionRoute &route, bool historyMode,
                            bool creationMode, QWidget *parent)
{
    if (!actionFormMaker())
        return nullptr;
    return presentedSheet(actionFormMaker()(store, route, historyMode, creationMode, parent));
}

LedgerSheet *openSettings(LedgerStore &store, QWidget *parent)
{
    if (!settingsMaker())
        return nullptr;
    return presentedSheet(settingsMaker()(store, parent));
}

} // namespace DividendSheetLauncher
