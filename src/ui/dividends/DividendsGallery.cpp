// The dividend pages of the screen gallery: the page in the month and all scopes (the latter also
// at a larger text size), the block shown before any participant exists, the people cards, and
// the participant and allocation details (the latter also at larger text sizes).
#include "dividends/DividendBatchDetail.h"
#include "dividends/DividendGalleryParts.h"
#include "dividends/DividendMovementList.h"
#include "dividends/DividendPersonDetail.h"
#include "dividends/DividendsView.h"
#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GallerySamples.h"
#include "gallery/GalleryStoreHost.h"
#include "model/CommandTextLimits.h"
#include "model/LedgerDay.h"
#include "period/LedgerClock.h"

#include <QAbstractButton>

namespace {

// Gives a day of the current month, but none later than today: on the 3rd, asking for day 5 gives
// the 3rd. The sample book thus never holds a future date and stays within one month, whatever day
// the gallery runs.
QString dividendGalleryDay(int day)
{
    const QDate today = QDate::fromString(
        LedgerDay::localGregorian(LedgerClock::now(), LedgerClock::timeZone()), Qt::ISODate);
    return ledgerDayID(QDate(today.year(), today.month(), std::min(day, today.day())));
}

// The hour comes from the day asked for, not from the capped one: day 4 gives 04:15. Early in the
// month several movements fall on the same date, and their times still keep them in order. The
// remainder keeps the hour at one digit after the 0, so the order holds for days 1 to 9.
DividendMovement dividendGalleryMovement(const char *id, const char *kind, const char *participant,
                                         const char *currency, qint64 amount, int day)
{
    const QString date = dividendGalleryDay(day);
    return GallerySample::movement(id, kind, participant, currency, amount, date,
                                   date + QStringLiteral("T0%1:15:00Z").arg(day % 10));
}

// A company whose book holds two currencies, every kind of movement, a cancelled allocation and
// an inactive participant linked to the signed-in member.
LedgerSnapshot dividendGallerySnapshot(bool withParticipants)
{
    LedgerSnapshot s;
    s.company.id = QStringLiteral("gallery");
    s.currentMember.id = QStringLiteral("m1");
    s.currentMember.role = QStringLiteral("owner");
    s.currentMember.active = true;
    s.currentMember.permissions = QList<QString>{
        "manageCompany",   "viewCompany",      "viewDividends",   "postDividends",
        "settleDividends", "correctDividends", "exportDividends",
    };
    // One account holds both currencies, because every transaction below has its leg on `main`, in
    // IDR or USD.
    Account main;
    main.id = QStringLiteral("main");
    main.name = QStringLiteral("Main");
    main.currencies = { QStringLiteral("IDR"), QStringLiteral("USD") };
    s.accounts = { main };
    DividendState book;
    book.currencies = QList<QString>{ QStringLiteral("IDR"), QStringLiteral("USD") };
    // The book is set even here, with its currencies but no participants, allocations or
    // movements. That makes it an empty book, which is a different case from a snapshot that has
    // none.
    if (!withParticipants) {
        s.dividends = book;
        return s;
    }
    // The two active ratios, 6000 and 4000, add up to the whole of 10000. The inactive participant
    // has 0 and so takes no share in the allocations below.
    book.participants = {
        { "p1", "Ayu Lestari Wulandari", std::nullopt, 6000, false },
        { "p2", "Budi Santoso", std::nullopt, 4000, false },
        { "p3", "Chandra", QStringLiteral("m1"), 0, true },
    };
    // Cuts the day off the day id and keeps year and month, which serve as the period of the
    // allocations.
    const QString month = dividendGalleryDay(1).left(7);
    DividendBatch idr;
    idr.id = QStringLiteral("b1");
    idr.period = month;
    idr.currency = QStringLiteral("IDR");
    // Amounts are in minor units, and the last digit group sets them apart: this is
    // 125,000,000.00. The lines must add up to it: 60 percent is 75,000,000.00 and 40 percent is
    // 50,000,000.00.
    idr.amountMinor = 125'000'000'00;
    idr.date = dividendGalleryDay(1);
    idr.createdAt = idr.date + QStringLiteral("T08:00:00Z");
    idr.lines = { { "p1", "Ayu Lestari Wulandari", 6000, 75'000'000'00 },
                  { "p2", "Budi Santoso", 4000, 50'000'000'00 } };
    // A copy keeps the period, date and creation time of the first allocation; whatever differs
    // has to be set again, the lines included, as they carry amounts of their own.
    DividendBatch usd = idr;
    usd.id = QStringLiteral("b2");
    usd.currency = QStringLiteral("USD");
    usd.amountMinor = 10'000'00;
    usd.lines = { { "p1", "Ayu Lestari Wulandari", 6000, 6'000'00 },
                  { "p2", "Budi Santoso", 4000, 4'000'00 } };
    // Copied from the USD allocation, so it has the same 10,000.00 and the same lines, and differs
    // in its id, its free-text period and its cancellation.
    DividendBatch cancelled = usd;
    cancelled.id = QStringLiteral("b3");
    cancelled.period = QStringLiteral("Spring bonus");
    cancelled.cancelled = true;
    cancelled.cancelledDate = dividendGalleryDay(2);
    // An allocation's period is free text: with the longest texts it is as long as the service
    // keeps one.
    if (const auto breaks = GalleryLongest::active()) {
        // Goes through pointers to change the three allocations themselves. It has to happen
        // before they are copied into the book, as a later change would not reach it.
        for (DividendBatch *batch : { &idr, &usd, &cancelled })
            batch->period = GalleryLongest::name(CommandTextLimits::kShortText, *breaks);
    }
    book.batches = { idr, usd, cancelled };

    // An advance belongs to no allocation, so it has a transaction but no batch id. The
    // application and the return below refer to it by its id, a1.
    DividendMovement advance
        = dividendGalleryMovement("a1", "advance", "p2", "IDR", 20'000'000'00, 1);
    advance.transactionID = QStringLiteral("t1");
    // Pays the first participant's IDR share in full, 75,000,000.00. The movement ids m1 to m5
    // have nothing to do with the member id m1 above.
    DividendMovement payment
        = dividendGalleryMovement("m1", "payment", "p1", "IDR", 75'000'000'00, 2);
    payment.batchID = QStringLiteral("b1");
    payment.transactionID = QStringLiteral("t2");
    // Sets 10,000,000.00 of the advance against the second participant's share of 50,000,000.00,
    // which leaves 40,000,000.00 of it open. No money moves, so there is no transaction id.
    DividendMovement application
        = dividendGalleryMovement("m2", "application", "p2", "IDR", 10'000'000'00, 3);
    application.batchID = QStringLiteral("b1");
    application.advanceID = QStringLiteral("a1");
    // Of the advance of 20,000,000.00, 10,000,000.00 is applied and 2,500,000.00 comes back here,
    // which leaves 7,500,000.00.
    DividendMovement returned
        = dividendGalleryMovement("m3", "return", "p2", "IDR", 2'500'000'00, 4);
    returned.advanceID = QStringLiteral("a1");
    returned.transactionID = QStringLiteral("t3");
    // This payment and the reversal after it name each other, through `reversedBy` and
    // `reversalOf`. The two links and the two amounts have to be changed together.
    DividendMovement usdPayment
        = dividendGalleryMovement("m4", "payment", "p2", "USD", 4'000'00, 5);
    usdPayment.batchID = QStringLiteral("b2");
    usdPayment.transactionID = QStringLiteral("t4");
    usdPayment.reversedBy = QStringLiteral("m5");
    DividendMovement reversal = dividendGalleryMovement("m5", "reversal", "p2", "USD", 4'000'00, 6);
    reversal.reversalOf = QStringLiteral("m4");
    reversal.transactionID = QStringLiteral("t5");
    book.movements = { advance, payment, application, returned, usdPayment, reversal };
    s.dividends = book;
    // Builds the account side of a movement as a single leg on `main`. Money that leaves is
    // negative, money that returns is positive: the advance is -20,000,000.00, the return
    // 2,500,000.00. The ids t1 to t5 must match the transaction ids set on the movements, and the
    // two USD records cancel out.
    const auto record = [](const char *id, const char *currency, qint64 amount) {
        LedgerTransaction t;
        t.id = QString::fromLatin1(id);
        t.kind = QStringLiteral("distribution");
        t.legs = { { QStringLiteral("main"), QString::fromLatin1(currency), amount } };
        return t;
    };
    s.transactions = { record("t1", "IDR", -20'000'000'00), record("t2", "IDR", -75'000'000'00),
                       record("t3", "IDR", 2'500'000'00), record("t4", "USD", -4'000'00),
                       record("t5", "USD", 4'000'00) };
    return s;
}

// The page over the sample book, or over a book without participants; `scope` replaces the
// month the page opens on.
std::unique_ptr<QWidget>
dividendGalleryPageScreen(const GalleryContext &context, bool withParticipants,
                          std::optional<DividendTimeScope> scope = std::nullopt)
{
    // The host comes first because the page is built on the host's store.
    auto host = std::make_unique<GalleryStoreHost>(context.locale,
                                                   dividendGallerySnapshot(withParticipants));
    auto *page = new DividendsView(host->store(), std::nullopt, std::nullopt, false, false);
    // This callback opens no dialog and answers with no value, so an export started in the gallery
    // gets no file to write to.
    page->setExporter(CSVFileExporter(
        [](QWidget *, const QString &, const QString &) { return std::optional<QString>(); }));
    host->setContent(page);
    // Without a scope the page is left at the one it chose for itself.
    if (scope)
        page->setTimeScope(*scope);
    return host;
}

std::unique_ptr<QWidget> dividendMonthPage(const GalleryContext &context)
{
    return dividendGalleryPageScreen(context, true);
}

std::unique_ptr<QWidget> dividendAllTimePage(const GalleryContext &context)
{
    return dividendGalleryPageScreen(context, true, DividendTimeScope::all);
}

std::unique_ptr<QWidget> dividendEmptyPage(const GalleryContext &context)
{
    return dividendGalleryPageScreen(context, false);
}

// The participants group opens once the page is on screen, as a person opens it.
void dividendOpenParticipants(QWidget *host)
{
    // The step gets only the host, so it looks the page up by type. It is a real click on a
    // toggle, so it opens the group only if the group was closed; a page without the toggle is
    // left alone.
    if (auto *page = host->findChild<DividendsView *>()) {
        if (page->participantsToggle())
            page->participantsToggle()->click();
    }
}

// The second participant in IDR has the fullest story: an advance, its application to an
// allocation and a partial return.
std::unique_ptr<QWidget> dividendPersonDetail(const GalleryContext &context)
{
    auto host = std::make_unique<GalleryStoreHost>(context.locale, dividendGallerySnapshot(true));
    DividendGalleryParts::hosted(*host,
                                 new DividendPersonDetail(host->store(), QStringLiteral("p2"),
                                                          QStringLiteral("IDR"), false, nullptr));
    return host;
}

// The IDR allocation shows two states side by side: one share paid in full, the other covered only
// in part by an advance.
std::unique_ptr<QWidget> dividendBatchDetail(const GalleryContext &context)
{
    auto host = std::make_unique<GalleryStoreHost>(context.locale, dividendGallerySnapshot(true));
    DividendGalleryParts::hosted(
        *host, new DividendBatchDetail(host->store(), QStringLiteral("b1"), nullptr));
    return host;
}

} // namespace

// Each entry gives a name, a size and a builder, then optionally a step to run on the shown page
// and a text size factor. One builder may serve several entries that differ only in size, step or
// factor, so a change to it shows in all of them.
void registerDividendScreens(GalleryRegistry &registry)
{
    registry.add({ QStringLiteral("dividends-page-month"), QSize(1000, 1100), dividendMonthPage });
    registry.addPage({ QStringLiteral("dividends-page-all"), QSize(1000, 1500), dividendAllTimePage,
                       dividendOpenParticipants });
    // A larger text size just short of the accessibility sizes: the people tables still show,
    // their amount columns as wide as the larger amounts.
    registry.add({ QStringLiteral("dividends-page-all-larger"), QSize(1300, 1900),
                   dividendAllTimePage, dividendOpenParticipants, 1.5 });
    registry.add({ QStringLiteral("dividends-page-empty"), QSize(760, 640), dividendEmptyPage });
    // The same page as the all-time one, but only 460 wide, and taller to make room for what no
    // longer fits side by side.
    registry.add({ QStringLiteral("dividends-people-cards"), QSize(460, 1800), dividendAllTimePage,
                   dividendOpenParticipants });
    registry.add(
        { QStringLiteral("dividends-person-detail"), QSize(620, 700), dividendPersonDetail });
    registry.add({ QStringLiteral("dividends-batch-wide"), QSize(900, 760), dividendBatchDetail });
    registry.add(
        { QStringLiteral("dividends-batch-compact"), QSize(520, 900), dividendBatchDetail });
    // Larger text sizes: the figures grow with the text, their columns with them.
    registry.add({ QStringLiteral("dividends-batch-larger"),
                   QSize(900, 760),
                   dividendBatchDetail,
                   {},
                   1.5 });
    // The empty braces stand for no step and are needed to reach the factor behind it. The factor
    // is the shared constant, so this screen follows the accessibility size if that changes.
    registry.add({ QStringLiteral("dividends-batch-accessibility"),
                   QSize(900, 760),
                   dividendBatchDetail,
                   {},
                   LedgerTextSize::kAccessibilityFactor });
}
