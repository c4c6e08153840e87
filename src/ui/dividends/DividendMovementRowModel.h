#pragma once

#include "dividends/DividendDisplay.h"
#include "model/DividendState.h"
#include "model/LedgerTransaction.h"

#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

class DividendBookIndex;

// How a movement's amount is coloured: by the member's expense or income colour when it moves
// cash, in ink when it does not (or its sign cannot be told).
enum class DividendAmountTone { ink, expense, income };

// The items of a movement's actions menu, in menu order.
enum class DividendMovementAction { openLedger, returnAdvance, reverse };

// Everything one movement row shows and offers, worked out from the present snapshot. A row
// keeps only the movement's id; a model exists only while the member may view dividends and the
// book still holds the movement.
struct DividendMovementRowModel
{
    DividendMovement current;
    // The ledger record as the member may see it; what "View ledger record" opens.
    std::optional<LedgerTransaction> transaction;
    // The effect on the company's cash; none when the movement moves none or its sign cannot be
    // told (an amount that cannot be negated shows unsigned).
    std::optional<qint64> flow;
    DividendAmountTone tone = DividendAmountTone::ink;
    // The kind of the movement a reversal cancels, when it is in the book.
    std::optional<QString> cancelledKind;
    bool mayReverse = false;
    bool mayReturnAdvance = false;
    QString symbol;

    // `handedKind` is the kind of the movement the list handed the row; it picks the symbol.
    [[nodiscard]] static std::optional<DividendMovementRowModel>
    make(const DividendBookIndex &index, const QString &movementID, const QString &handedKind);

    [[nodiscard]] bool hasActions() const { return !actions().isEmpty(); }
    [[nodiscard]] QList<DividendMovementAction> actions() const;

    // "Dividend paid · name".
    [[nodiscard]] QString title(const QString &participantName, const QString &locale) const;
    // When it was recorded, or its bookkeeping day when the timestamp does not parse.
    [[nodiscard]] QString recordedText(const QString &locale, const QTimeZone &zone) const;
    // The "Reversed" mark and the line naming what a reversal cancelled, in that order.
    [[nodiscard]] QList<QString> marks(const QString &locale) const;
    [[nodiscard]] QString amountText(const QString &locale) const;
    // "More actions · name".
    [[nodiscard]] static QString menuLabel(const QString &participantName, const QString &locale);
    [[nodiscard]] static QString actionText(DividendMovementAction action, const QString &locale);

    // A fresh route per call, so each tap presents a new form.
    [[nodiscard]] DividendActionRoute returnRoute() const;
    [[nodiscard]] DividendActionRoute reverseRoute() const;
};

// The rules of the row, apart so they can be checked one by one.
namespace DividendMovementRules {

// The symbol name of a movement kind.
[[nodiscard]] QString symbol(const QString &kind);
// The signed cash flow of a movement; `cancelled` is the movement a reversal cancels.
[[nodiscard]] std::optional<qint64> signedFlow(const DividendMovement &movement,
                                               const DividendMovement *cancelled);
[[nodiscard]] DividendAmountTone tone(const std::optional<qint64> &flow);

} // namespace DividendMovementRules
