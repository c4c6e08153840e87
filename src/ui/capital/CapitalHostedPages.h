#pragma once

#include "dividends/DividendDisplay.h"

#include <QString>

#include <functional>
#include <optional>

class LedgerStore;
class QDialog;
class QWidget;

// The dividend pages and sheets that the capital pages open. They live in the dividend area;
// the capital pages reach them through these entries, so either area builds without the other.
// An entry left unset opens nothing (the dividends tab then shows its restricted notice).
namespace CapitalHostedPages {

struct DividendsPageArgs
{
    std::optional<QString> initialParticipantID{};
    QString initialCurrency{};
    bool embedded = true;
    bool historyMode = false;
};

// The dividends page; it reports through the callback whether one of its sheets is up.
using DividendsPage
    = std::function<QWidget *(LedgerStore &, const DividendsPageArgs &,
                              std::function<void(bool)> onActionPresentationChange)>;
// The dividend action sheet opened with a route, creation mode off.
using DividendForm = std::function<QDialog *(LedgerStore &, const DividendActionRoute &,
                                             bool historyMode, QWidget *parent)>;
// The dividend participants sheet.
using DividendSettings = std::function<QDialog *(LedgerStore &, QWidget *parent)>;
// One participant's dividend page as a sheet.
using DividendPersonDetail
    = std::function<QDialog *(LedgerStore &, const QString &participantID, const QString &currency,
                              bool historyMode, QWidget *parent)>;

struct Entries
{
    DividendsPage dividendsPage;
    DividendForm dividendForm;
    DividendSettings dividendSettings;
    DividendPersonDetail dividendPersonDetail;
};

[[nodiscard]] Entries &entries();

} // namespace CapitalHostedPages
