/*
 * Turns one movement of the dividend book into the symbol, signed amount, tone and permitted
 * actions its row shows. make looks the movement up in the index, takes symbol, flow and tone from
 * the rules, then settles the two rights; the text and route methods read only the finished model
 * and their arguments. The sign comes from the movement's kind or, for a reversal, from the kind
 * it cancels, so the flow has to be known before the tone. Nothing here changes the book: a route
 * only carries what the form needs to start.
 */
#include "dividends/DividendMovementRowModel.h"

#include "dividends/DividendBookIndex.h"
#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "shared/DividendsCopy.h"
#include "shared/LedgerSignedAmount.h"
#include "shared/RecordedTime.h"

#include <limits>

namespace {

const QString kSeparator = QStringLiteral(" \u00b7 ");

// signedFlow asks this twice: for the movement itself, where yes means a negative flow, and for
// the movement a reversal cancels, where yes means a positive one.
bool movesOut(const QString &kind)
{
    return kind == u"advance" || kind == u"payment";
}

// Every account of the record must allow paying out dividends, correcting and viewing; a record
// without legs cannot be corrected from here.
bool mayCorrectRecord(const Member &member, const LedgerTransaction &transaction)
{
    // Without this test the loops below would find nothing to refuse, and an empty record would
    // pass.
    if (transaction.legs.isEmpty())
        return false;
    for (const LedgerLeg &leg : transaction.legs) {
        // One refusal is enough: a record with two legs needs all six checks to succeed.
        for (const char *action : { "distribution", "correct", "view" }) {
            if (!member.can(QLatin1String(action), leg.accountID))
                return false;
        }
    }
    return true;
}

} // namespace

namespace DividendMovementRules {

QString symbol(const QString &kind)
{
    if (kind == u"advance")
        return QStringLiteral("clock.arrow.circlepath");
    if (kind == u"application")
        return QStringLiteral("equal.circle");
    if (kind == u"return")
        return QStringLiteral("arrow.uturn.backward");
    if (kind == u"reversal")
        return QStringLiteral("arrow.counterclockwise");
    // Payments end here, and so does any kind not named above, so an unknown kind still gets a
    // symbol.
    return QStringLiteral("chart.pie");
}

// A payment of 5000 gives -5000 and a return of 5000 gives 5000; reversing that payment gives
// 5000, reversing that return -5000.
std::optional<qint64> signedFlow(const DividendMovement &movement,
                                 const DividendMovement *cancelled)
{
    // The lowest amount has no negative; it is shown as stored rather than with a wrong sign.
    const auto negated = [&]() -> std::optional<qint64> {
        if (movement.amountMinor == std::numeric_limits<qint64>::min())
            return std::nullopt;
        return -movement.amountMinor;
    };
    if (movesOut(movement.kind))
        return negated();
    if (movement.kind == u"return")
        return movement.amountMinor;
    // A reversal takes the opposite sign of what it cancels, so without `cancelled` its direction
    // is unknown and it falls through to no flow.
    if (movement.kind == u"reversal" && cancelled) {
        if (movesOut(cancelled->kind))
            return movement.amountMinor;
        if (cancelled->kind == u"return")
            return negated();
    }
    // Reached by an application, an unknown kind, and a reversal whose cancelled movement is
    // absent or has no direction of its own.
    return std::nullopt;
}

// No flow and a flow of 0 differ: the first stays in ink, the second takes the income tone,
// because only values below zero count as expense.
DividendAmountTone tone(const std::optional<qint64> &flow)
{
    if (!flow)
        return DividendAmountTone::ink;
    return *flow < 0 ? DividendAmountTone::expense : DividendAmountTone::income;
}

} // namespace DividendMovementRules

// Gives nothing when there is no book or the book lacks the movement. Reversing an application
// needs only the member's general correcting right; the other reversible kinds also need a record
// that mayCorrectRecord accepts.
std::optional<DividendMovementRowModel>
DividendMovementRowModel::make(const DividendBookIndex &index, const QString &movementID,
                               const QString &handedKind)
{
    const DividendState *book = index.book();
    const DividendMovement *found = index.movement(movementID);
    if (!book || !found)
        return std::nullopt;
    // Read only after the book was found, because the dereference relies on a book coming with a
    // snapshot.
    const Member &member = index.snapshot()->currentMember;

    DividendMovementRowModel model;
    model.current = *found;
    model.symbol = DividendMovementRules::symbol(handedKind);

    // The same record is looked up twice: `whole` serves the rights check below, while the visible
    // one is copied into the model and decides whether the ledger item is offered.
    const LedgerTransaction *whole = nullptr;
    if (found->transactionID) {
        whole = index.transaction(*found->transactionID);
        if (const LedgerTransaction *visible = index.visibleTransaction(*found->transactionID))
            model.transaction = *visible;
    }

    // Stays null when the reversal names no movement or the book does not hold it; the flow is
    // then empty and marks leaves out the line on what was cancelled.
    const DividendMovement *cancelled = nullptr;
    if (found->kind == u"reversal" && found->reversalOf)
        cancelled = index.movement(*found->reversalOf);
    if (cancelled)
        model.cancelledKind = cancelled->kind;
    model.flow = DividendMovementRules::signedFlow(*found, cancelled);
    model.tone = DividendMovementRules::tone(model.flow);

    // The rights are checked on the whole record: a leg the member cannot see still needs them.
    if (!member.canCorrectDividends() || found->reversedBy || found->kind == u"reversal")
        model.mayReverse = false;
    else if (found->kind == u"application")
        model.mayReverse = true;
    else
        model.mayReverse = whole && mayCorrectRecord(member, *whole);

    // A return is offered while something of the advance is left: a remainder of 1 is enough,
    // while 0 or an unknown remainder is not.
    if (found->kind == u"advance" && !found->reversedBy && member.canPostDividends()) {
        const std::optional<qint64> remaining = index.advanceRemaining(found->id);
        model.mayReturnAdvance = remaining && *remaining > 0;
    }
    return model;
}

// The order of these appends is the order of the menu, and an empty list is what makes hasActions
// false.
QList<DividendMovementAction> DividendMovementRowModel::actions() const
{
    QList<DividendMovementAction> items;
    if (transaction)
        items.append(DividendMovementAction::openLedger);
    if (mayReturnAdvance)
        items.append(DividendMovementAction::returnAdvance);
    if (mayReverse)
        items.append(DividendMovementAction::reverse);
    return items;
}

QString DividendMovementRowModel::title(const QString &participantName, const QString &locale) const
{
    return DividendsCopy::text(current.kind, locale) + kSeparator + participantName;
}

QString DividendMovementRowModel::recordedText(const QString &locale, const QTimeZone &zone) const
{
    if (const auto label = RecordedTime::label(current.createdAt, locale, zone))
        return *label;
    return LedgerDatePresentation::day(current.date, locale);
}

QList<QString> DividendMovementRowModel::marks(const QString &locale) const
{
    QList<QString> lines;
    if (current.reversedBy)
        lines.append(DividendsCopy::text(QStringLiteral("reversed"), locale));
    if (current.kind == u"reversal" && cancelledKind)
        lines.append(DividendsCopy::text(*cancelledKind, locale) + kSeparator
                     + DividendsCopy::text(QStringLiteral("reversal"), locale));
    return lines;
}

QString DividendMovementRowModel::amountText(const QString &locale) const
{
    // The leg is built only to hand currency and amount to the formatter, so its account id stays
    // empty.
    if (flow)
        return ledgerSignedAmount(LedgerLeg{ QString(), current.currency, *flow }, locale);
    return Money::format(current.amountMinor, current.currency, locale);
}

QString DividendMovementRowModel::menuLabel(const QString &participantName, const QString &locale)
{
    return DividendsCopy::text(QStringLiteral("moreActions"), locale) + kSeparator
        + participantName;
}

QString DividendMovementRowModel::actionText(DividendMovementAction action, const QString &locale)
{
    switch (action) {
    case DividendMovementAction::openLedger:
        return DividendsCopy::text(QStringLiteral("openLedger"), locale);
    case DividendMovementAction::returnAdvance:
        return DividendsCopy::text(QStringLiteral("return"), locale);
    // Leaves the switch for the return below it, which also gives the function a value on every
    // path.
    case DividendMovementAction::reverse:
        break;
    }
    return DividendsCopy::text(QStringLiteral("reverse"), locale);
}

// Does not check mayReturnAdvance itself; actions lists the item only when that is set.
DividendActionRoute DividendMovementRowModel::returnRoute() const
{
    DividendActionRoute route;
    route.action = QStringLiteral("return");
    route.participantID = current.participantID;
    route.advanceID = current.id;
    route.currency = current.currency;
    return route;
}

// Names the movement by its own id and sets no participant, unlike returnRoute.
DividendActionRoute DividendMovementRowModel::reverseRoute() const
{
    DividendActionRoute route;
    route.action = QStringLiteral("reverse");
    route.movementID = current.id;
    route.currency = current.currency;
    return route;
}
