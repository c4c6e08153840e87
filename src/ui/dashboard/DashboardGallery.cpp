/*
 * Builds the dashboard's sample screens and registers each under a name, a size and a function
 * that makes its widget on request. The screens draw on one invented company, a fixed present
 * moment and months picked by number, so the sample data does not depend on the day. Each builder
 * makes its own company, so a change to one copy does not reach the others. Most builders put
 * their widget into a host with a store; the currency strips stand in a bare widget, as they take
 * their rows directly.
 */
#include "dashboard/CurrencyFundsData.h"
#include "dashboard/CurrencyFundsDetail.h"
#include "dashboard/DashboardCurrencyStrip.h"
#include "dashboard/DashboardFundsView.h"
#include "finance/OverviewRecordsSheet.h"
#include "foundation/ButtonMenu.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GallerySamples.h"
#include "gallery/GalleryStoreHost.h"
#include "period/LedgerDatePresentation.h"
#include "shared/FinanceCopy.h"
#include "store/LedgerStore.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QScrollArea>
#include <QTimeZone>
#include <QVBoxLayout>

namespace {

// A trading company in mid-June 2025: an operating account in three currencies, a USD account,
// an employee float with its operator, and a few weeks of records.
QDateTime dashboardGalleryNow()
{
    // A fixed moment in place of the clock keeps June 2025 the running month, with May past and
    // August still to come, whatever day the screens are drawn.
    return QDateTime(QDate(2025, 6, 15), QTime(12, 0), QTimeZone::utc());
}

LedgerTransaction dashboardGalleryRecord(const char *id, const char *kind, const char *date,
                                         const char *note, const QList<LedgerLeg> &legs)
{
    // Every record names m1, the id dashboardGalleryCompany gives the owner, and the two have to
    // stay equal.
    LedgerTransaction t = GallerySample::record(id, kind, date, "m1", legs);
    t.note = QString::fromUtf8(note);
    return t;
}

LedgerSnapshot dashboardGalleryCompany()
{
    Member owner = GallerySample::member("m1", QString(), "Nguyễn Thị Mai", "owner");
    owner.locale = QStringLiteral("en-US");
    // The copy is taken after the locale is set, so the employee shares it; id, name and role are
    // then replaced, and m2 is what the float account points to below.
    Member operatorMember = owner;
    operatorMember.id = QStringLiteral("m2");
    operatorMember.name = QStringLiteral("Budi Santoso");
    operatorMember.role = QStringLiteral("employee");
    LedgerSnapshot s = GallerySample::company("Sông Xanh Trading", { owner, operatorMember });

    Account main = GallerySample::account("a1", "Operating account", { "CNY", "IDR", "VND" });
    Account dollars = GallerySample::account("a2", "USD reserve", { "USD", "EUR" });
    Account floatAccount = GallerySample::account("a3", "Field float", { "CNY" }, "employee");
    floatAccount.operatorMemberID = QStringLiteral("m2");
    Account archived = GallerySample::account("a4", "Old till", { "CNY" });
    archived.archived = true;
    s.accounts = { main, dollars, floatAccount, archived };

    // Leg amounts are signed integers: money in is positive, money out negative. The two legs of
    // the transfer t4 cancel out, -150000 and 150000, so it moves CNY between accounts without
    // changing the company's total. t1 is the only record in May; the rest fall between 2 and 12
    // June.
    s.transactions = {
        dashboardGalleryRecord("t1", "income", "2025-05-20", "Wholesale order",
                               { { "a1", "CNY", 1250000 } }),
        dashboardGalleryRecord("t2", "expense", "2025-06-02", "Warehouse rent",
                               { { "a1", "CNY", -320000 } }),
        dashboardGalleryRecord("t3", "income", "2025-06-05", "Retail sales",
                               { { "a1", "CNY", 480050 } }),
        dashboardGalleryRecord("t4", "transfer", "2025-06-07", "Float top-up",
                               { { "a1", "CNY", -150000 }, { "a3", "CNY", 150000 } }),
        dashboardGalleryRecord("t5", "expense", "2025-06-09", "Fuel", { { "a3", "CNY", -23450 } }),
        dashboardGalleryRecord("t6", "income", "2025-06-10", "Export invoice",
                               { { "a2", "USD", 845000 } }),
        dashboardGalleryRecord("t7", "expense", "2025-06-12", "Courier",
                               { { "a1", "IDR", -12500000 } }),
    };
    // Index 3 is t4, the only transfer. A record put in ahead of it would shift the index and give
    // the purpose to another one.
    s.transactions[3].transferPurpose = QStringLiteral("funding");
    // Stored balances that the records explain.
    for (Account &account : s.accounts) {
        for (const QString &code : account.currencies)
            account.balances.insert(code, 0);
    }
    // Records and zero entries have to be in place first, since the snapshot is all this call is
    // given. The legs on a1 in CNY add up to 1250000 - 320000 + 480050 - 150000 = 1260050, those
    // on a3 to 150000 - 23450 = 126550.
    GallerySample::addRecordedBalances(s);
    FinancialSettings settings;
    settings.bookkeepingStartDate = QStringLiteral("2025-05-10");
    s.financialSettings = settings;
    return s;
}

LedgerPeriod dashboardGalleryMonth(int month)
{
    // The 10th at noon only names a day inside the month; the number has to be 1 to 12, as the
    // QDate is invalid otherwise.
    return LedgerPeriod(LedgerPeriodKind::month,
                        QDateTime(QDate(2025, month, 10), QTime(12, 0), QTimeZone::utc()));
}

// The ids choose what the sheet lists. With focused set the request also names t4, so the ids
// passed in should then include it.
std::unique_ptr<QWidget> dashboardRecordsScreen(const GalleryContext &context,
                                                const QSet<QString> &ids, bool focused)
{
    auto host = std::make_unique<GalleryStoreHost>(context.locale, dashboardGalleryCompany());
    OverviewDrilldown request{
        QUuid::createUuid(),
        FinanceCopy::text(QStringLiteral("expense"), context.locale),
        LedgerDatePresentation::range(QStringLiteral("2025-06-01"), QStringLiteral("2025-06-15"),
                                      context.locale),
        QString(),
        FinanceCopy::text(QStringLiteral("visibleAccounts"), context.locale),
        QString(),
        ids,
        LedgerFlowDirection::all,
        focused ? std::optional<QString>(QStringLiteral("t4")) : std::nullopt,
        std::nullopt
    };
    auto *sheet = new OverviewRecordsSheet(host->store(), request, {}, host.get());
    host->setSheet(sheet);
    return host;
}

std::unique_ptr<QWidget> dashboardFundsScreen(const GalleryContext &context, int month,
                                              bool comparisonOpen = false)
{
    auto host = std::make_unique<GalleryStoreHost>(context.locale, dashboardGalleryCompany());
    auto *sheet = new CurrencyFundsDetail(host->store(), QStringLiteral("CNY"),
                                          dashboardGalleryMonth(month), dashboardGalleryNow(), {},
                                          host.get());
    sheet->setComparisonExpanded(comparisonOpen);
    // The whole sheet at once asks for the room its scrolling content would take.
    if (comparisonOpen)
        sheet->setRequestedSize(QSize(CurrencyFundsDetail::kSize.width(), 1250));
    host->setSheet(sheet);
    return host;
}

// Shows the first count currencies, or all of them if there are fewer rows, as mid clips at the
// end. The company's accounts name five, CNY, IDR, VND, USD and EUR, and a count of 5 asks for as
// many.
std::unique_ptr<QWidget> dashboardCardsScreen(const GalleryContext &context, int count)
{
    // Books opened in the first week of June: the month is only partly covered, so the row
    // carries its note.
    LedgerSnapshot company = dashboardGalleryCompany();
    // The arrow needs settings to be present, which dashboardGalleryCompany provides. With the
    // books opening on 5 June, t1 and t2 lie before the start.
    company.financialSettings->bookkeepingStartDate = QStringLiteral("2025-06-05");
    auto host = std::make_unique<GalleryStoreHost>(context.locale, company);
    const LedgerPeriod june = dashboardGalleryMonth(6);
    const CurrencyFundsData funds(company, june, dashboardGalleryNow());
    QList<CurrencyFundsSummary> rows = funds.rows.mid(0, count);
    QHash<QString, FundsComparison> comparisons;
    // The first currency is compared; the others show the card's texts without a comparison.
    if (!rows.isEmpty())
        comparisons.insert(rows.first().currency,
                           FundsComparison(company, june, rows.first().currency,
                                           dashboardGalleryNow(), QString(),
                                           FinancialComparisonBasis::previousPeriod, std::nullopt));
    auto *view = new DashboardFundsView;
    view->setData(rows, comparisons, context.locale);
    host->setContent(view);
    return host;
}

// The currency strip three ways (a currency chosen, none chosen, nothing to choose from) and,
// beside them, what its menu offers.
std::unique_ptr<QWidget> dashboardStripScreen(const GalleryContext &context)
{
    auto host = std::make_unique<QWidget>();
    host->setAutoFillBackground(true);
    LedgerSnapshot company = dashboardGalleryCompany();
    // Lengthening has to come before the figures are worked out, because the strips' rows are
    // built from them and not from the company.
    if (const auto breaks = GalleryLongest::active())
        GalleryLongest::lengthen(company, *breaks);
    const CurrencyFundsData funds(company, dashboardGalleryMonth(6), dashboardGalleryNow());
    QList<DashboardCurrencySummary> rows;
    for (const CurrencyFundsSummary &row : funds.rows)
        rows.append(DashboardCurrencySummary{ row.currency, row.data });
    const QString chosen = rows.size() > 1 ? rows.at(1).currency : QString();
    auto *strips = new QVBoxLayout;
    strips->setSpacing(16);
    auto *picked = new DashboardCurrencyStrip(rows, chosen, context.locale, nullptr);
    strips->addWidget(picked, 0, Qt::AlignLeft);
    strips->addWidget(new DashboardCurrencyStrip(rows, QString(), context.locale, nullptr), 0,
                      Qt::AlignLeft);
    strips->addWidget(
        new DashboardCurrencyStrip({}, QStringLiteral("CNY"), context.locale, nullptr), 0,
        Qt::AlignLeft);
    strips->addStretch(1);
    auto *menu = new QMenu;
    // A QMenu is a popup window by default; as a plain widget it can sit inside the scroll area.
    menu->setWindowFlags(Qt::Widget);
    // The menu shares the strip's own actions and does not own them, so they have to live as long
    // as it shows them.
    menu->addActions(ButtonMenu::menuOf(picked)->actions());
    // The scroll area does not resize its widget by default, so the menu takes its full size here,
    // after its actions are in; the width and height limits below are read from it.
    menu->resize(menu->sizeHint());
    // Taller than the screen's room, the menu scrolls, as the open menu does on a short screen.
    auto *menuRoom = new QScrollArea;
    menuRoom->setFrameShape(QFrame::NoFrame);
    menuRoom->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    menuRoom->setWidget(menu);
    menuRoom->setFixedWidth(menu->width());
    menuRoom->setMaximumHeight(menu->height());
    auto *row = new QHBoxLayout(host.get());
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(32);
    row->addLayout(strips);
    row->addWidget(menuRoom, 0, Qt::AlignTop);
    row->addStretch(1);
    return host;
}

} // namespace

void registerDashboardScreens(GalleryRegistry &registry)
{
    registry.add({ QStringLiteral("dashboard-currency-strip"), QSize(620, 300),
                   [](const GalleryContext &context) {
                       return dashboardStripScreen(context);
                   } });
    const QSize records(760, 560);
    registry.add(
        { QStringLiteral("dashboard-records-list"), records, [](const GalleryContext &context) {
             return dashboardRecordsScreen(context, { "t2", "t3", "t4", "t5", "t7" }, false);
         } });
    registry.add(
        { QStringLiteral("dashboard-records-detail"), records, [](const GalleryContext &context) {
             return dashboardRecordsScreen(context, { "t2", "t4" }, true);
         } });
    registry.add(
        { QStringLiteral("dashboard-records-empty"), records, [](const GalleryContext &context) {
             return dashboardRecordsScreen(context, { "gone" }, false);
         } });
    for (const int count : { 1, 3, 5 }) {
        // The count is captured by value, so each of the three screens keeps its own after the
        // loop has moved on.
        registry.add({ QStringLiteral("dashboard-cards-%1").arg(count), QSize(1000, 330),
                       [count](const GalleryContext &context) {
                           return dashboardCardsScreen(context, count);
                       } });
    }
    const QSize funds(620, 480);
    registry.add(
        { QStringLiteral("dashboard-funds-running"), funds, [](const GalleryContext &context) {
             return dashboardFundsScreen(context, 6);
         } });
    registry.add(
        { QStringLiteral("dashboard-funds-past"), funds, [](const GalleryContext &context) {
             // May holds a single record, t1, and the books open on the 10th, so that month is
             // only partly covered.
             return dashboardFundsScreen(context, 5);
         } });
    // The whole running month at once: the account rows with the float's funding tiles, the
    // open comparison and the records that lack documentation.
    registry.add({ QStringLiteral("dashboard-funds-whole"), QSize(funds.width(), 1250),
                   [](const GalleryContext &context) {
                       // The height of 1250 given above matches the one dashboardFundsScreen
                       // requests for the open comparison; change both together.
                       return dashboardFundsScreen(context, 6, true);
                   } });
    registry.add(
        { QStringLiteral("dashboard-funds-future"), funds, [](const GalleryContext &context) {
             return dashboardFundsScreen(context, 8);
         } });
}
