// The ledger's screens in the gallery: the page with records, empty with and without filters,
// in a narrow window and on a custom range; the flow panel with warnings and stacked, also at an
// accessibility text size; the period menu and the date chooser, also at that size; the table
// wide and narrow; the settlement sheet; and the record detail with pending receipts, of a
// reversed record and of a dividend payment with its advance offsets.
#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GallerySamples.h"
#include "gallery/GalleryStoreHost.h"
#include "ledger/LedgerBrowseHeader.h"
#include "ledger/LedgerDesktopTable.h"
#include "ledger/LedgerFlowPanel.h"
#include "ledger/LedgerListView.h"
#include "ledger/LedgerPageData.h"
#include "ledger/LedgerSettlementDetailView.h"
#include "ledger/TransactionDetailView.h"
#include "model/CommandTextLimits.h"
#include "period/LedgerClock.h"
#include "shared/LedgerPeriodChoices.h"
#include "shared/LedgerPeriodControls.h"
#include "shared/LedgerRowText.h"
#include "store/LedgerStore.h"

#include <QHBoxLayout>
#include <QMenu>

namespace {

// A screen over the sample company, on the base colour the page is drawn on.
class LedgerGalleryHost : public GalleryStoreHost
{
public:
    LedgerGalleryHost(const QString &locale, const LedgerSnapshot &snapshot)
        : GalleryStoreHost(locale, snapshot)
    {
        // The role only chooses the colour; setAutoFillBackground makes the widget paint it, so a
        // screen whose content is transparent still stands on that ground.
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
    }
};

Category galleryCategory(const char *id, const char *kind, const char *symbol, const char *zh,
                         const char *idn, const char *vi, const char *en)
{
    // The id, kind and symbol are plain ASCII, read as Latin-1. The names hold Chinese and
    // Vietnamese letters and have to go through fromUtf8, or they would come out garbled.
    Category c;
    c.id = QString::fromLatin1(id);
    c.kind = QString::fromLatin1(kind);
    c.symbol = QString::fromLatin1(symbol);
    c.names = { { QStringLiteral("zh-CN"), QString::fromUtf8(zh) },
                { QStringLiteral("id-ID"), QString::fromUtf8(idn) },
                { QStringLiteral("vi-VN"), QString::fromUtf8(vi) },
                { QStringLiteral("en-US"), QString::fromUtf8(en) } };
    return c;
}

// A record by the owner, created at half past nine.
LedgerTransaction galleryRecord(const char *id, const char *kind, const char *date,
                                const QList<LedgerLeg> &legs, const char *note = "",
                                const char *category = nullptr)
{
    LedgerTransaction t = GallerySample::record(id, kind, date, "m1", legs);
    // The stamp is in UTC: "2026-12-02" becomes "2026-12-02T09:30:00Z", which is 16:30 on the same
    // day in the Asia/Jakarta zone that galleryNow pins.
    t.createdAt = QString::fromLatin1(date) + QStringLiteral("T09:30:00Z");
    t.note = QString::fromUtf8(note);
    // The transfer, the exchange, the reversal and the dividend payment are built without a
    // category; their categoryID stays as LedgerTransaction starts it.
    if (category)
        t.categoryID = QString::fromLatin1(category);
    return t;
}

// PT Sinar Nusantara in December 2026: an owner with two accounts in rupiah and dollars,
// expenses, income, a transfer, an exchange, a reversed record, a dividend payment whose
// allocation an advance offset also settled.
LedgerSnapshot gallerySnapshot()
{
    // The parts refer to each other by id: legs name accounts, records name categories and
    // attachments, dividend movements name the batch, the participant and the record. Nothing here
    // checks that a reference finds its target, so a changed id has to be changed wherever it is
    // named.
    Member owner = GallerySample::dewi("owner");
    owner.permissions
        = QList<QString>{ QStringLiteral("viewCompany"),   QStringLiteral("manageCompany"),
                          QStringLiteral("exportData"),    QStringLiteral("viewDividends"),
                          QStringLiteral("postDividends"), QStringLiteral("viewCapital") };
    QList<AccountGrant> grants;
    // Both accounts get the same seven rights; the ids have to match those of the accounts built
    // below.
    for (const char *account : { "a1", "a2" })
        grants.append(
            { QString::fromLatin1(account),
              { QStringLiteral("view"), QStringLiteral("expense"), QStringLiteral("income"),
                QStringLiteral("transferOut"), QStringLiteral("exchange"),
                QStringLiteral("correct"), QStringLiteral("distribution") } });
    owner.accountGrants = grants;
    LedgerSnapshot s = GallerySample::company("PT Sinar Nusantara", { owner });
    Account operating = GallerySample::account("a1", "Kas Operasional", { "IDR", "USD" });
    // The copy gives the second account the same two currencies, and the exchange t6 has a leg in
    // each of them on a2.
    Account bank = operating;
    bank.id = QStringLiteral("a2");
    // A long name, as a company names its main bank account: the table wraps it in the account
    // column.
    bank.name = QStringLiteral("Rekening utama perusahaan");
    s.accounts = { operating, bank };
    s.categories = {
        galleryCategory("rent", "expense", "house", "房租", "Sewa kantor", "Tiền thuê", "Rent"),
        galleryCategory("travel", "expense", "car", "差旅交通费用报销",
                        "Perjalanan dinas dan transportasi", "Công tác phí và đi lại",
                        "Business travel and transport"),
        galleryCategory("sales", "income", "cart", "销售收入", "Penjualan", "Doanh thu bán hàng",
                        "Sales"),
    };
    // A leg's sign is its direction: money leaving the account is negative, as in this rent, and
    // money coming in is positive, as in the sale below.
    LedgerTransaction rent = galleryRecord("t1", "expense", "2026-12-02",
                                           { { "a1", "IDR", -12500000 } }, "Sewa Desember", "rent");
    // These are the two attachments built further down, whose transactionID points back to t1.
    rent.attachmentIDs = { QStringLiteral("r1"), QStringLiteral("r2") };
    LedgerTransaction sale
        = galleryRecord("t2", "income", "2026-12-03", { { "a2", "USD", 184550 } },
                        "Invoice INV-2026-1203", "sales");
    LedgerTransaction trip
        = galleryRecord("t3", "expense", "2026-12-05", { { "a1", "IDR", -2750000 } },
                        "Jakarta–Bandung, tol dan bensin", "travel");
    // A reversal is linked from both sides: the trip names t4 in reversedBy, and t4 names the trip
    // in reversalOf. Their legs cancel on a1: -2750000 + 2750000 = 0.
    trip.reversedBy = QStringLiteral("t4");
    LedgerTransaction tripBack
        = galleryRecord("t4", "reversal", "2026-12-06", { { "a1", "IDR", 2750000 } }, "Salah akun");
    tripBack.reversalOf = QStringLiteral("t3");
    // The legs share a currency and sum to zero: 50000000 leaves a2 and the same amount reaches
    // a1.
    LedgerTransaction move = galleryRecord(
        "t5", "transfer", "2026-12-08", { { "a2", "IDR", -50000000 }, { "a1", "IDR", 50000000 } });
    // Both legs are on a2 but in different currencies, so unlike those of the transfer they do not
    // cancel.
    LedgerTransaction swap = galleryRecord(
        "t6", "exchange", "2026-12-09", { { "a2", "USD", -100000 }, { "a2", "IDR", 1580000000 } });
    LedgerTransaction payment
        = galleryRecord("t7", "distribution", "2026-12-10", { { "a2", "IDR", -30000000 } });
    payment.distributionKind = QStringLiteral("payment");
    payment.participantName = QStringLiteral("Budi Santoso");
    // The record and the movement dm-pay describe one payment: this id points to the movement,
    // whose transactionID points back to t7. Both carry 30000000 in IDR, negative in the leg
    // because the money leaves a2.
    payment.dividendMovementID = QStringLiteral("dm-pay");
    // The list holds copies, so the links between records are set before this line; a later change
    // to trip or payment would not reach the snapshot.
    s.transactions = { rent, sale, trip, tripBack, move, swap, payment };
    Attachment invoice;
    invoice.id = QStringLiteral("r1");
    invoice.transactionID = QStringLiteral("t1");
    invoice.name = QStringLiteral("kwitansi-sewa-desember-2026.pdf");
    invoice.mime = QStringLiteral("application/pdf");
    invoice.byteCount = 248113;
    // Starting from the invoice keeps its transactionID, t1; the other fields are replaced.
    Attachment photo = invoice;
    photo.id = QStringLiteral("r2");
    photo.name = QStringLiteral("IMG_2041.jpg");
    photo.mime = QStringLiteral("image/jpeg");
    photo.byteCount = 1204331;
    s.attachments = { invoice, photo };

    DividendState book;
    book.participants = { { QStringLiteral("p1"), QStringLiteral("Budi Santoso") } };
    DividendBatch batch;
    batch.id = QStringLiteral("b1");
    batch.period = QStringLiteral("2026-11");
    batch.currency = QStringLiteral("IDR");
    // An allocation's period is free text: with the longest texts it is as long as the service
    // keeps one.
    if (const auto breaks = GalleryLongest::active())
        batch.period = GalleryLongest::name(CommandTextLimits::kShortText, *breaks);
    // The batch is copied here, after its period may have been replaced. Its id, b1, is what the
    // offset and the payment below name.
    book.batches = { batch };
    // An advance of 10000000 in October, of which the offset below uses 5000000 against batch b1.
    // With the payment of 30000000 the batch has 35000000 settled in all.
    DividendMovement advance = GallerySample::movement("dm-adv", "advance", "p1", "IDR", 10000000,
                                                       "2026-10-15", "2026-10-15T08:00:00Z");
    advance.transactionID = QStringLiteral("t-old");
    // The offset draws on an advance already paid, so unlike the other two movements it is given
    // no transactionID. It names the batch it settles and the advance it uses.
    DividendMovement offset = GallerySample::movement("dm-off", "application", "p1", "IDR", 5000000,
                                                      "2026-12-04", "2026-12-04T10:00:00Z");
    offset.batchID = QStringLiteral("b1");
    offset.advanceID = QStringLiteral("dm-adv");
    DividendMovement paid = GallerySample::movement("dm-pay", "payment", "p1", "IDR", 30000000,
                                                    "2026-12-10", "2026-10-15T08:00:00Z");
    paid.transactionID = QStringLiteral("t7");
    paid.batchID = QStringLiteral("b1");
    book.movements = { advance, offset, paid };
    s.dividends = book;
    return s;
}

LedgerBrowseState galleryDecember()
{
    // Only the month is set here; the empty, filtered and custom range screens start from this
    // state and change their own fields.
    LedgerBrowseState browsing;
    browsing.month = LedgerMonth(2026, 12);
    return browsing;
}

// Today, pinned while a screen is built so every screen shows the same period and menu.
LedgerClock::Override::Values galleryNow()
{
    // The zone is given with the moment and again as a value of its own, and the two have to
    // agree. 10:00 in Jakarta is 03:00 UTC, so the day is 14 December in both.
    return { QDateTime(QDate(2026, 12, 14), QTime(10, 0), QTimeZone("Asia/Jakarta")),
             QTimeZone("Asia/Jakarta"), QStringLiteral("gregorian") };
}

std::unique_ptr<QWidget> page(const GalleryContext &context, LedgerBrowseState browsing,
                              const LedgerSnapshot &snapshot = gallerySnapshot())
{
    // Declared first so that it covers the building of both the host and the view; it ends when
    // the function returns.
    const LedgerClock::Override clock(galleryNow());
    auto host = std::make_unique<LedgerGalleryHost>(context.locale, snapshot);
    // The view keeps a reference to the host's store, so the host has to exist first and the view
    // must not outlive it. With std::nullopt no record is selected.
    host->setContent(new LedgerListView(host->store(), browsing, std::nullopt));
    return host;
}

std::unique_ptr<QWidget> records(const GalleryContext &context)
{
    return page(context, galleryDecember());
}

std::unique_ptr<QWidget> emptyMonth(const GalleryContext &context)
{
    LedgerBrowseState browsing = galleryDecember();
    // The sample's records run from 2 to 10 December 2026, so July is empty because of the period
    // and not because of a filter.
    browsing.month = LedgerMonth(2026, 7);
    return page(context, browsing);
}

std::unique_ptr<QWidget> emptyFiltered(const GalleryContext &context)
{
    LedgerBrowseState browsing = galleryDecember();
    browsing.search = QStringLiteral("zzz");
    // No sample record is of this kind, which is enough to empty the list. December itself has
    // records, so here it is the filters that leave nothing.
    browsing.kind = QStringLiteral("refund");
    return page(context, browsing);
}

std::unique_ptr<QWidget> customRange(const GalleryContext &context)
{
    LedgerBrowseState browsing = galleryDecember();
    // The account and currency below narrow the range further: t1, t3 and t4 lie inside it with
    // rupiah legs on a1, and t5 falls on its last day. t2 is on a2, and t6 and t7 come later.
    browsing.dateRange
        = LedgerDateRange{ QStringLiteral("2026-12-01"), QStringLiteral("2026-12-08") };
    browsing.accountID = QStringLiteral("a1");
    browsing.currency = QStringLiteral("IDR");
    return page(context, browsing);
}

std::unique_ptr<QWidget> flowPanel(const GalleryContext &context, bool stacked)
{
    // The panel does no sums, so the net is given and has to fit the other two figures: 1580000000
    // - 95250000 = 1484750000.
    LedgerCurrencyFlow idr{ QStringLiteral("IDR"), 1580000000, 95250000, 1484750000, false, false };
    // The figures are withheld, so each is std::nullopt and reads "—"; the flag that is set gives
    // the currency its warning line.
    LedgerCurrencyFlow sgd{ QStringLiteral("SGD"), std::nullopt, std::nullopt,
                            std::nullopt,          false,        true };
    // With both flags set, warnings() still adds a single line for USD, giving the overflow as the
    // reason.
    LedgerCurrencyFlow usd{ QStringLiteral("USD"), std::nullopt, std::nullopt,
                            std::nullopt,          true,         true };
    auto panel = std::make_unique<LedgerFlowPanel>(QList<LedgerCurrencyFlow>{ idr, sgd, usd },
                                                   context.locale);
    panel->setStacked(stacked);
    panel->setBackgroundRole(QPalette::Base);
    panel->setAutoFillBackground(true);
    panel->setContentsMargins(24, 12, 24, 12);
    return panel;
}

// A popup of the period navigator on its own: `open` opens it and hands it over, and the
// navigator goes while the popup stays.
std::unique_ptr<QWidget>
navigatorPopup(const GalleryContext &context, LedgerPeriodKind kind, bool withMenu,
               const std::function<QWidget *(LedgerPeriodNavigator &)> &open)
{
    const LedgerClock::Override clock(galleryNow());
    const auto navigator = std::make_unique<LedgerPeriodNavigator>(
        LedgerPeriodChoices::current(kind), context.locale, withMenu);
    // `open` must not return null, as the result is used without a test.
    std::unique_ptr<QWidget> popup(open(*navigator));
    // The popup has to leave its parent before the return destroys the navigator: a child widget
    // is deleted with its parent, and the caller would be left with a dangling pointer.
    popup->setParent(nullptr);
    return popup;
}

// The period toolbar on the week that spans the turn of the year, whose title is the longest a
// week has: wider than the title's reserved width, it takes a second line there.
std::unique_ptr<QWidget> yearEndWeekToolbar(const GalleryContext &context)
{
    // The override has to stand before the week is built, since the start of the day below is
    // taken in LedgerClock's zone.
    const LedgerClock::Override clock(galleryNow());
    // 31 December 2026 is a Thursday, so its week runs into 2027 whether weeks begin on Sunday or
    // on Monday.
    const LedgerPeriod week(LedgerPeriodKind::week,
                            QDate(2026, 12, 31).startOfDay(LedgerClock::timeZone()));
    auto host = std::make_unique<QWidget>();
    host->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(host.get());
    row->setContentsMargins(12, 12, 12, 12);
    row->addWidget(new LedgerPeriodToolbar(week, context.locale));
    return host;
}

std::unique_ptr<QWidget> navigatorMenu(const GalleryContext &context)
{
    auto menu = navigatorPopup(context, LedgerPeriodKind::month, true,
                               [](LedgerPeriodNavigator &navigator) -> QWidget * {
                                   // This runs inside navigatorPopup while its clock override
                                   // stands, so the entries are built for the pinned day. The menu
                                   // is rebuilt before it is handed over.
                                   navigator.rebuildMenu();
                                   return navigator.menu();
                               });
    // Lets the menu be shown and drawn without a window appearing on the desktop.
    menu->setAttribute(Qt::WA_DontShowOnScreen);
    return menu;
}

std::unique_ptr<QWidget> dateChooser(const GalleryContext &context)
{
    auto chooser = navigatorPopup(context, LedgerPeriodKind::week, false,
                                  [](LedgerPeriodNavigator &navigator) -> QWidget * {
                                      // The chooser is opened so that there is one to hand over,
                                      // and hidden at once so that no open popup is left when it
                                      // is detached from the navigator.
                                      navigator.openDateChooser();
                                      navigator.dateChooser()->hide();
                                      return navigator.dateChooser();
                                  });
    // Replaces the window flags, popup type included, so that the chooser can be drawn as an
    // ordinary widget.
    chooser->setWindowFlags(Qt::Widget);
    return chooser;
}

// The table alone, over the page's entries for December with a record selected.
class LedgerGalleryTable : public LedgerGalleryHost
{
public:
    LedgerGalleryTable(const QString &locale)
        : LedgerGalleryHost(locale, gallerySnapshot()), m_source(store().snapshot()),
          m_context(m_source.index(), locale, QString(), QString(), LedgerFlowDirection::all)
    {
        auto *view = new LedgerDesktopTable(this);
        LedgerTableModel::Look look;
        look.locale = locale;
        look.scheme = LedgerTheme::scheme(palette());
        // The last argument is where the page passes the store's canRecord(); here it is fixed.
        const LedgerPageData data
            = LedgerPageData::derive(m_source, galleryDecember(), locale, true);
        // The same order as in LedgerListView::derive: fill the model, tell the view, then select.
        // The selection comes last because it refers to a row of the new model.
        view->ledgerModel()->rebuild(data.entries, m_context, look);
        view->modelRebuilt();
        view->setSelectedID(QStringLiteral("t2"));
        setContent(view);
    }

private:
    // The order of these two matters: members are initialised as they are declared, and m_context
    // is built from m_source.index(). Both come after the base class, whose store supplies the
    // snapshot.
    LedgerPageSource m_source;
    LedgerRowContext m_context;
};

std::unique_ptr<QWidget> table(const GalleryContext &context)
{
    // The table is fully built before this goes out of scope, so its rows are derived on the
    // pinned day.
    const LedgerClock::Override clock(galleryNow());
    return std::make_unique<LedgerGalleryTable>(context.locale);
}

std::unique_ptr<QWidget> settlementSheet(const GalleryContext &context)
{
    auto host = std::make_unique<LedgerGalleryHost>(context.locale, gallerySnapshot());
    // dm-off is the movement that sets 5000000 of the advance dm-adv against batch b1.
    auto *sheet = new LedgerSettlementDetailView(host->store(), QStringLiteral("dm-off"));
    host->setSheet(sheet);
    return host;
}

std::unique_ptr<QWidget> detail(const GalleryContext &context, const char *id,
                                const QStringList &pending = {})
{
    auto host = std::make_unique<LedgerGalleryHost>(context.locale, gallerySnapshot());
    const LedgerSnapshot &snapshot = *host->store().snapshot();
    // An id that matches no sample record leaves the host without content and reports nothing, so
    // a mistyped id shows as a blank screen.
    for (const LedgerTransaction &t : snapshot.transactions) {
        if (t.id == QLatin1String(id))
            host->setContent(new TransactionDetailView(host->store(), t, pending));
    }
    return host;
}

} // namespace

void registerLedgerScreens(GalleryRegistry &registry)
{
    // Inside this function the name means the size and hides the function page() above.
    const QSize page(940, 700);
    registry.addPage({ QStringLiteral("ledger-page"), page, records });
    registry.add({ QStringLiteral("ledger-page-empty"), page, emptyMonth });
    registry.add({ QStringLiteral("ledger-page-empty-filtered"), page, emptyFiltered });
    registry.add({ QStringLiteral("ledger-page-narrow"), QSize(620, 700), records });
    registry.add({ QStringLiteral("ledger-page-custom-range"), page, customRange });
    registry.add(withoutMemberText(
        { QStringLiteral("ledger-flow-panel"), QSize(620, 0), [](const GalleryContext &c) {
             return flowPanel(c, false);
         } }));
    registry.add(withoutMemberText(
        { QStringLiteral("ledger-flow-panel-stacked"), QSize(360, 0), [](const GalleryContext &c) {
             return flowPanel(c, true);
         } }));
    // At an accessibility text size the panel stacks its figures by itself.
    registry.add(withoutMemberText({ QStringLiteral("ledger-flow-panel-large-text"),
                                     QSize(360, 0),
                                     [](const GalleryContext &c) { return flowPanel(c, true); },
                                     {},
                                     LedgerTextSize::kAccessibilityFactor }));
    registry.add(withoutMemberText(
        { QStringLiteral("ledger-navigator-menu"), QSize(240, 0), navigatorMenu }));
    registry.add(withoutMemberText(
        { QStringLiteral("period-toolbar-year-end-week"), QSize(640, 100), yearEndWeekToolbar }));
    registry.add(withoutMemberText({ QStringLiteral("period-toolbar-year-end-week-large-text"),
                                     QSize(640, 100),
                                     yearEndWeekToolbar,
                                     {},
                                     LedgerTextSize::kAccessibilityFactor }));
    registry.add(
        withoutMemberText({ QStringLiteral("ledger-date-chooser"), QSize(292, 0), dateChooser }));
    registry.add(withoutMemberText({ QStringLiteral("ledger-date-chooser-large-text"),
                                     QSize(),
                                     dateChooser,
                                     {},
                                     LedgerTextSize::kAccessibilityFactor }));
    // One builder serves both table screens, so they differ in width alone, 1000 against 760, and
    // show how the same rows take less room.
    registry.add({ QStringLiteral("ledger-table-wide"), QSize(1000, 560), table });
    registry.add({ QStringLiteral("ledger-table-narrow"), QSize(760, 560), table });
    registry.add({ QStringLiteral("ledger-settlement-sheet"), QSize(520, 430), settlementSheet });
    registry.add(
        { QStringLiteral("ledger-detail-pending"), QSize(420, 640), [](const GalleryContext &c) {
             // The two ids are passed as pending; they are not among the sample's attachments,
             // where t1 has r1 and r2.
             return detail(c, "t1", { QStringLiteral("r9"), QStringLiteral("r8") });
         } });
    // Tall enough to show the receipts below the record, listed and waiting.
    registry.add(
        { QStringLiteral("ledger-detail-receipts"), QSize(420, 1400), [](const GalleryContext &c) {
             return detail(c, "t1", { QStringLiteral("r9"), QStringLiteral("r8") });
         } });
    registry.add(
        { QStringLiteral("ledger-detail-exchange"), QSize(420, 480), [](const GalleryContext &c) {
             // t6 has two legs in different currencies on one account.
             return detail(c, "t6");
         } });
    registry.add(
        { QStringLiteral("ledger-detail-reversed"), QSize(420, 480), [](const GalleryContext &c) {
             // t3 is the trip that t4 reverses, so its reversedBy is set.
             return detail(c, "t3");
         } });
    registry.add(
        { QStringLiteral("ledger-detail-payment"), QSize(420, 640), [](const GalleryContext &c) {
             // t7 reaches batch b1 through dm-pay, and the offset dm-off names the same batch.
             return detail(c, "t7");
         } });
    // The cash-flow panel and the date chooser at the accessibility text size.
    for (const char *name : { "ledger-flow-panel", "ledger-flow-panel-stacked",
                              "ledger-date-chooser", "ledger-table-narrow" }) {
        // The screen is copied, so the one registered above keeps its name and text size. The
        // result of find is used without a test, so each name in the list has to be registered
        // before this loop.
        GalleryScreen large = *registry.find(QLatin1String(name));
        // "ledger-table-narrow" becomes "large-ledger-table-narrow"; the size is carried over, so
        // the larger text has to fit the same 760 by 560.
        large.name = QStringLiteral("large-") + large.name;
        large.textScale = LedgerTextSize::kAccessibilityFactor;
        registry.add(std::move(large));
    }
}
