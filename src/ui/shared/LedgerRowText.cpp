/*
 * Builds what one ledger row says: title, icon, account names, recorder, legs in scope and search
 * text. A context prepares the index, scope and category names once, and each row then resolves
 * its transaction against it. A row first finds its origin, since a reversal takes its title and
 * category from the record it reverses; title and symbol follow from that, and the accounts and
 * search text from the matching legs. The title can also be made alone through the same helpers.
 * The two comparison functions at the end order records for display.
 */
#include "shared/LedgerRowText.h"

#include "foundation/L.h"
#include "language/AppLanguage.h"
#include "money/Money.h"
#include "shared/CapitalLedgerTitle.h"
#include "shared/DistributionLedger.h"

#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>

namespace {

const QString kRowSeparator = QStringLiteral(" · ");
const QString kRowArrow = QStringLiteral(" → ");

bool isKind(const QString &kind, const char *word)
{
    return kind == QLatin1String(word);
}

// The order of the tests decides the title. Contributions, distributions and refunds are matched
// on the financial kind, so a reversal of one is titled like the record it reverses. Transfer
// purpose comes next, then the category, and the record's own kind is the last resort.
QString rowTitle(const LedgerTransaction &transaction, const LedgerTransaction *reversed,
                 const QString &financialKind, const Category *category,
                 const LedgerRowContext &context)
{
    const QString &locale = context.locale();
    const L words{ locale };
    if (isKind(financialKind, "capitalContribution"))
        return capitalLedgerTitle(transaction, reversed, locale);
    if (isKind(financialKind, "distribution"))
        return distributionLedgerTitle(transaction, reversed, locale);
    if (isKind(financialKind, "refund")) {
        const QString refund = words(QStringLiteral("refund"));
        return category ? refund + kRowSeparator + context.categoryName(*category) : refund;
    }
    // Every purpose other than "funding" reads as returned funds.
    if (transaction.transferPurpose) {
        return words(*transaction.transferPurpose == QLatin1String("funding")
                         ? QStringLiteral("funding")
                         : QStringLiteral("returnFunds"));
    }
    if (category)
        return context.categoryName(*category);
    // This tests the record's own kind, not the financial kind: a record of kind "reversal" that
    // undoes an uncategorized expense passes by and is titled with the word for "reversal".
    if (isKind(transaction.kind, "income") || isKind(transaction.kind, "expense"))
        return words(QStringLiteral("uncategorized"));
    return words(transaction.kind);
}

// Goes by the record's own kind, unlike the title: a "reversal" shows the turning arrow whatever
// it reverses.
QString rowSymbol(const LedgerTransaction &transaction, const Category *category)
{
    const QString &kind = transaction.kind;
    if (isKind(kind, "income"))
        return category ? category->symbol : QStringLiteral("arrow.down");
    if (isKind(kind, "refund") || isKind(kind, "reversal"))
        return QStringLiteral("arrow.uturn.backward");
    if (isKind(kind, "transfer"))
        return QStringLiteral("arrow.left.arrow.right");
    if (isKind(kind, "exchange"))
        return QStringLiteral("arrow.2.squarepath");
    if (isKind(kind, "opening"))
        return QStringLiteral("flag");
    if (isKind(kind, "capitalContribution"))
        return QStringLiteral("tray.and.arrow.down");
    if (isKind(kind, "distribution")) {
        // A distribution without a kind becomes an empty string here and so ends at the pie chart,
        // as does any value but "advance" and "return".
        const QString distribution = transaction.distributionKind.value_or(QString());
        if (distribution == QLatin1String("advance"))
            return QStringLiteral("clock.arrow.circlepath");
        if (distribution == QLatin1String("return"))
            return QStringLiteral("arrow.uturn.backward");
        return QStringLiteral("chart.pie");
    }
    // Expenses arrive here, together with any kind not tested above.
    return category ? category->symbol : QStringLiteral("tag");
}

// What a row's title and symbol are made from: the record a reversal reverses, the kind that
// colours and names the row, and the category (the reversed record's when it has one).
struct RowOrigin
{
    const LedgerTransaction *reversed = nullptr;
    QString financialKind;
    const Category *category = nullptr;
};

// When the reversed record is not found, the transaction counts as its own origin and keeps its
// own kind and category. The pointers lead into the indexed snapshot and are not owned.
RowOrigin rowOrigin(const LedgerTransaction &transaction, const LedgerSnapshotIndex &index)
{
    RowOrigin origin;
    origin.reversed
        = transaction.reversalOf ? index.transactions().find(*transaction.reversalOf) : nullptr;
    origin.financialKind = origin.reversed ? origin.reversed->kind : transaction.kind;
    // A reversal without a category takes that of the expense it undoes; if the reversed record
    // has none, the reversal's own is used.
    const std::optional<QString> &categoryID = origin.reversed && origin.reversed->categoryID
        ? origin.reversed->categoryID
        : transaction.categoryID;
    origin.category = categoryID ? index.category(*categoryID) : nullptr;
    return origin;
}

} // namespace

LedgerRowContext::LedgerRowContext(const LedgerSnapshot &snapshot, const QString &locale,
                                   const QString &accountID, const QString &currency,
                                   LedgerFlowDirection flow)
    : LedgerRowContext(std::make_shared<LedgerSnapshotIndex>(snapshot), locale, accountID, currency,
                       flow)
{
}

// The index must not be null. The scope is made from m_index because the parameter has been moved
// from by then, which relies on m_index being declared before m_scope.
LedgerRowContext::LedgerRowContext(std::shared_ptr<const LedgerSnapshotIndex> index,
                                   const QString &locale, const QString &accountID,
                                   const QString &currency, LedgerFlowDirection flow)
    : m_index(std::move(index)), m_locale(locale),
      m_scope(m_index->snapshot(), accountID, currency), m_flow(flow)
{
    const QString language = AppLanguage::resolve({ locale });
    const QString uncategorized = L{ locale }(QStringLiteral("uncategorized"));
    // Names are resolved once here so that rows only look them up. For a repeated id the first
    // category wins, the same one the index returns.
    for (const Category &category : m_index->snapshot().categories) {
        if (m_categoryNames.contains(category.id))
            continue;
        m_categoryNames.insert(category.id,
                               category.names.isEmpty() ? uncategorized : category.name(language));
    }
}

// Gives an empty string for a category whose id is not in this context's snapshot.
QString LedgerRowContext::categoryName(const Category &category) const
{
    return m_categoryNames.value(category.id);
}

// Indexes the whole snapshot for a single row, so a caller with many rows should share one context
// instead.
LedgerRowText::LedgerRowText(const LedgerTransaction &transaction, const LedgerSnapshot &snapshot,
                             const QString &locale, const QString &accountID,
                             const QString &currency, LedgerFlowDirection flow)
    : LedgerRowText(transaction, LedgerRowContext(snapshot, locale, accountID, currency, flow))
{
}

LedgerRowText::LedgerRowText(const LedgerTransaction &transaction, const LedgerRowContext &context,
                             Search search)
{
    const LedgerSnapshotIndex &index = context.index();
    RowOrigin origin = rowOrigin(transaction, index);
    // The kind is moved out of the origin, so from here on only the member holds it.
    financialKind = std::move(origin.financialKind);
    title = rowTitle(transaction, origin.reversed, financialKind, origin.category, context);
    symbol = rowSymbol(transaction, origin.category);
    legs = LedgerFlowData::matchingLegs(transaction, context.scope(), index.transactions(),
                                        context.flow());

    // Both texts are written without lists to join: the search makes them for every record of
    // a span, the table the accounts for every row. A lone account's name is shared, not copied.
    if (search == Search::included)
        amountSearch.reserve(legs.size() * 48);
    // Holds pointers to names in the snapshot, in order of first appearance. Duplicates are judged
    // by text, not by id: two accounts of the same name appear once.
    QVarLengthArray<const QString *, 4> names;
    for (const LedgerLeg &leg : std::as_const(legs)) {
        // A leg whose account is unknown adds no name, but its amount still goes into the search
        // text.
        if (const Account *account = index.account(leg.accountID)) {
            const QString &name = account->name;
            if (std::none_of(names.cbegin(), names.cend(),
                             [&name](const QString *named) { return *named == name; }))
                names.append(&name);
        }
        if (search == Search::included) {
            // Comparing addresses finds the first leg, which works only because the loop takes
            // each leg by reference.
            if (&leg != &legs.front())
                amountSearch += QLatin1Char(' ');
            amountSearch += Money::format(leg.amountMinor, leg.currency, context.locale());
            amountSearch += QLatin1Char(' ');
            amountSearch += Money::decimalString(leg.amountMinor, leg.currency);
        }
    }
    // With no names at all, accounts stays empty.
    if (names.size() == 1) {
        accounts = *names.front();
    } else if (names.size() > 1) {
        // Sized for one allocation: "Cash" and "Bank" need 3 for one arrow plus 4 and 4, so 11 for
        // "Cash → Bank".
        qsizetype length = kRowArrow.size() * (names.size() - 1);
        for (const QString *name : names)
            length += name->size();
        accounts.reserve(length);
        for (const QString *name : names) {
            if (name != names.front())
                accounts += kRowArrow;
            accounts += *name;
        }
    }
    if (const Member *recorder = index.member(transaction.memberID))
        member = recorder->name;
}

// Goes through the same two helpers as the constructor, which keeps a measured title equal to the
// one shown.
QString LedgerRowText::titleOf(const LedgerTransaction &transaction,
                               const LedgerRowContext &context)
{
    const RowOrigin origin = rowOrigin(transaction, context.index());
    return rowTitle(transaction, origin.reversed, origin.financialKind, origin.category, context);
}

// Only the legs kept for the row's scope and direction count, so the same record can be coloured
// differently in another view.
QString LedgerRowText::colorKind() const
{
    QList<qint64> amounts;
    amounts.reserve(legs.size());
    for (const LedgerLeg &leg : legs)
        amounts.append(leg.amountMinor);
    return distributionLedgerColorKind(financialKind, amounts);
}

// Returns false both ways for equal records, as a sort's comparison must.
bool ledgerRecordsInOrder(const LedgerTransaction &a, const LedgerTransaction &b)
{
    if (a.date != b.date)
        return a.date > b.date;
    return ledgerRecordsInOrderWithinDay(a, b);
}

bool ledgerRecordsInOrderWithinDay(const LedgerTransaction &a, const LedgerTransaction &b)
{
    if (a.createdAt != b.createdAt)
        return a.createdAt > b.createdAt;
    // The id settles ties so that the order does not depend on the input. Text order puts "a9"
    // before "a10", since "9" is greater than "1".
    return a.id > b.id;
}
