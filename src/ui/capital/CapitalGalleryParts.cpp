/*
 * Builds one fixed snapshot for the capital screens. It starts from the dividend sample company
 * with a wider permission list, then fills in a capital book, a dividend book, the feature
 * settings and the ledger transactions. The parts refer to each other by plain string IDs, so the
 * p, k and t IDs have to agree across the books and the transactions; nothing here checks them.
 */
#include "capital/CapitalGalleryParts.h"

#include "dividends/DividendGalleryParts.h"

namespace CapitalGalleryParts {

namespace {

// Only the name is decoded as UTF-8, so it alone may hold text beyond Latin-1. The reversal links
// stay unset; a caller fills them in before the record is copied into the book.
CapitalContribution capitalGalleryContribution(const char *id, const char *participantID,
                                               const char *participantName, const char *currency,
                                               qint64 amountMinor, const char *date,
                                               const char *createdAt, const char *transactionID)
{
    CapitalContribution c;
    c.id = QLatin1String(id);
    c.participantID = QLatin1String(participantID);
    c.participantName = QString::fromUtf8(participantName);
    c.currency = QLatin1String(currency);
    c.amountMinor = amountMinor;
    c.date = QLatin1String(date);
    c.createdAt = QLatin1String(createdAt);
    c.transactionID = QLatin1String(transactionID);
    return c;
}

} // namespace

LedgerSnapshot company()
{
    LedgerSnapshot s = DividendGalleryParts::company({ "viewCompany", "viewCapital", "postCapital",
                                                       "correctCapital", "manageCompany",
                                                       "viewDividends", "exportCapital" },
                                                     QStringLiteral("capitalContribution"));
    CapitalState book;
    book.revision = 4;
    book.currencies = { "IDR", "USD" };
    book.participants = {
        { QStringLiteral("p1"), QStringLiteral("Dewi Lestari"), QStringLiteral("m1"), false },
        { QStringLiteral("p2"), QStringLiteral("Lotus Capital Partners"), std::nullopt, false },
        { QStringLiteral("p3"), QStringLiteral("Budi Santoso"), std::nullopt, true },
    };
    // The two shares add up to 10,000, and the dividend book below repeats 6250 and 3750 for the
    // same people, so change both together. The archived p3 holds no share.
    book.ownershipVersions
        = { { QStringLiteral("v1"),
              QStringLiteral("2026-01-01"),
              QStringLiteral("2026-01-01T08:00:00.000Z"),
              { { "p1", "Dewi Lestari", 6250 }, { "p2", "Lotus Capital Partners", 3750 } } } };
    CapitalContribution c
        = capitalGalleryContribution("k1", "p2", "Lotus Capital Partners", "IDR", 250'000'000,
                                     "2026-02-03", "2026-02-03T09:00:00.000Z", "t1");
    // A dollar contribution and its reversal, so the list shows both marks.
    CapitalContribution usd
        = capitalGalleryContribution("k2", "p1", "Dewi Lestari", "USD", 1'250'000, "2026-02-10",
                                     "2026-02-10T10:30:00.000Z", "t2");
    usd.reversedBy = QStringLiteral("k3");
    // The reversal carries the same positive 1,250,000 as the record it cancels. Its meaning comes
    // from the links, set in both directions: k2 names k3 and k3 names k2.
    CapitalContribution reversal
        = capitalGalleryContribution("k3", "p1", "Dewi Lestari", "USD", 1'250'000, "2026-02-12",
                                     "2026-02-12T08:15:00.000Z", "t3");
    reversal.reversalOf = QStringLiteral("k2");
    book.contributions = { c, usd, reversal };
    // The baseline is dated 2025-12-31, the day before the bookkeeping start date set below.
    book.baselines = { { QStringLiteral("b1"),
                         QStringLiteral("IDR"),
                         QStringLiteral("2025-12-31"),
                         QStringLiteral("2026-01-02"),
                         QStringLiteral("2026-01-02T08:00:00.000Z"),
                         { { "p1", "Dewi Lestari", 500'000'000 },
                           { "p2", "Lotus Capital Partners", 300'000'000 },
                           { "p3", "Budi Santoso", 0 } },
                         std::nullopt } };
    s.capital = book;
    DividendState dividends;
    dividends.revision = 2;
    dividends.participants = {
        { QStringLiteral("p1"), QStringLiteral("Dewi Lestari"), QStringLiteral("m1"), 6250, false },
        { QStringLiteral("p2"), QStringLiteral("Lotus Capital Partners"), std::nullopt, 3750,
          false },
    };
    dividends.currencies = QList<QString>{ "IDR", "USD" };
    s.dividends = dividends;
    FinancialSettings features;
    features.revision = 1;
    features.contributionsEnabled = true;
    features.dividendsEnabled = true;
    features.bookkeepingStartDate = QStringLiteral("2026-01-01");
    s.financialSettings = features;
    // The amount is passed apart from the record so that a reversal can be booked with a minus
    // sign: t2 adds 1,250,000 USD to account a1 and t3 takes it off again, leaving only the
    // 250,000,000 IDR of t1. The ID given here has to equal the record's transactionID.
    auto booking = [](const char *id, const CapitalContribution &record, qint64 amount) {
        LedgerTransaction t;
        t.id = QLatin1String(id);
        t.kind = QStringLiteral("capitalContribution");
        t.date = record.date;
        t.legs = { { QStringLiteral("a1"), record.currency, amount } };
        return t;
    };
    s.transactions = { booking("t1", c, c.amountMinor), booking("t2", usd, usd.amountMinor),
                       booking("t3", reversal, -reversal.amountMinor) };
    return s;
}

} // namespace CapitalGalleryParts
