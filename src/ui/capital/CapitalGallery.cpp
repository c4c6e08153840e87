// The capital screens of the screen gallery: the action form for each action and a held command.
#include "capital/CapitalActionForm.h"
#include "capital/CapitalContributionDetail.h"
#include "capital/CapitalContributionsView.h"
#include "capital/CapitalGalleryParts.h"
#include "capital/CapitalOverviewData.h"
#include "capital/CapitalOverviewView.h"
#include "capital/CapitalPersonDetail.h"
#include "capital/CapitalSettingsView.h"
#include "capital/CapitalView.h"
#include "dividends/DividendGalleryParts.h"
#include "foundation/LedgerControls.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GallerySamples.h"
#include "period/LedgerClock.h"
#include "period/LedgerPeriod.h"
#include "service/APIError.h"
#include "store/LedgerStore.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Each call makes a new host with its own copy of the sample company, so what one screen changes
// there does not reach the next.
std::unique_ptr<GalleryStoreHost> capitalGalleryHost(const GalleryContext &context)
{
    return std::make_unique<GalleryStoreHost>(context.locale, CapitalGalleryParts::company());
}

// Opens the sheet on a route in rupiah, whatever the action; ids left empty mean that the route
// names no such record. The form is handed back so that a caller such as `heldContribution` can go
// on to change its model.
CapitalActionForm *openCapitalForm(GalleryStoreHost &host, const QString &action,
                                   const QString &participantID = {},
                                   const QString &contributionID = {})
{
    CapitalFormRoute route;
    route.action = action;
    route.currency = QStringLiteral("IDR");
    route.participantID = participantID;
    route.contributionID = contributionID;
    return DividendGalleryParts::hosted(host,
                                        new CapitalActionForm(host.store(), route, false, nullptr));
}

CapitalContributionsView *contributionsGalleryPage(GalleryStoreHost &host)
{
    // The currency is left empty and the period is the current month by the ledger clock. The page
    // starts with all dates on, so a caller that wants the month to count has to switch that off.
    auto *page = new CapitalContributionsView(
        host.store(), QString(), LedgerPeriod(LedgerPeriodKind::month, LedgerClock::now()), false,
        &host);
    // This exporter opens no dialog and writes nothing; it just gives back an empty optional.
    page->setExporter(CSVFileExporter(
        [](QWidget *, const QString &, const QString &) { return std::optional<QString>(); }));
    host.setContent(page);
    return page;
}

// The capital page as the workspace shows it; `permissions` replaces the member's rights and
// `settings` the feature switches when given.
CapitalView *capitalGalleryPage(GalleryStoreHost &host, CapitalPageState::Inputs inputs = {},
                                std::optional<QList<QString>> permissions = std::nullopt,
                                std::optional<FinancialSettings> settings = std::nullopt)
{
    // With neither override the host's store stays as it is. Otherwise a copy of its snapshot is
    // changed and shown before the page is made, so that the page is built on the new rights and
    // settings.
    if (permissions || settings) {
        // The host's snapshot, so the screen keeps the texts the gallery gave it.
        LedgerSnapshot s = *host.store().snapshot();
        // An empty list counts as given and replaces the rights too; only `std::nullopt` keeps the
        // member's own.
        if (permissions)
            s.currentMember.permissions = permissions;
        if (settings)
            s.financialSettings = settings;
        // Runs on the changed copy, after both overrides are in and before the store shows it.
        if (const auto breaks = GalleryLongest::active())
            GalleryLongest::lengthen(s, *breaks);
        host.store().showPreview(s);
    }
    CapitalView::Options options;
    options.inputs = inputs;
    options.embeddedInWorkspace = true;
    auto *page = new CapitalView(host.store(), std::move(options), &host);
    host.setContent(page);
    return page;
}

// Returns a builder rather than a widget: nothing is made until the gallery calls it with a
// context. The ids are captured by value because the builder outlives this call and its
// parameters.
std::function<std::unique_ptr<QWidget>(const GalleryContext &)>
capitalFormScreen(QString action, QString participant = {}, QString contribution = {})
{
    return [=](const GalleryContext &context) -> std::unique_ptr<QWidget> {
        auto host = capitalGalleryHost(context);
        openCapitalForm(*host, action, participant, contribution);
        return host;
    };
}

// Puts the contribution sheet in the state after a command was sent without an answer: the amount
// is filled in, the command made from the model is kept as pending, and a network error stands
// beside it.
std::unique_ptr<QWidget> heldContribution(const GalleryContext &context)
{
    auto host = capitalGalleryHost(context);
    CapitalActionForm *sheet = openCapitalForm(*host, CapitalAction::kContribute);
    CapitalActionFormModel &model = sheet->model();
    model.state().initialized = true;
    model.initialize(false);
    // Set after `initialize` and before `makeCommand`, so that the draft is complete when the
    // command is made from it.
    model.state().amount = QStringLiteral("15000000");
    // With `pending` set, `CapitalFormFields::forState` gives the held command's summary instead
    // of the contribution fields.
    model.state().pending = model.makeCommand();
    model.state().errorMessage
        = APIError(0, QStringLiteral("NETWORK")).friendlyMessage(context.locale);
    // Comes last, when the command and its message are both in the state, so that whoever listens
    // finds the two together.
    model.changed();
    return host;
}

// A participant's name pasted with a direction control, once the sheet shows its fields: the
// field says why, and nothing saves.
void pasteRefusedParticipantName(QWidget *host)
{
    if (auto *name = host->findChild<QLineEdit *>(QStringLiteral("capitalName"))) {
        // Selecting first makes the insertion replace the name already there instead of adding to
        // it. The text ends in U+202E, the right-to-left override, which has no visible glyph of
        // its own.
        name->selectAll();
        name->insert(QStringLiteral("Nguyễn Văn An\u202e"));
    }
}

std::unique_ptr<QWidget> contributionsPage(const GalleryContext &context)
{
    auto host = capitalGalleryHost(context);
    contributionsGalleryPage(*host);
    return host;
}

std::unique_ptr<QWidget> contributionsByPeriod(const GalleryContext &context)
{
    auto host = capitalGalleryHost(context);
    // The page starts with all dates on; switching that off brings the current month it was given
    // into play.
    contributionsGalleryPage(*host)->setAllDates(false);
    return host;
}

// Gives a builder for the detail of one record; `id` is captured by value since the builder runs
// after this call has returned.
std::function<std::unique_ptr<QWidget>(const GalleryContext &)> contributionDetail(QString id)
{
    return [id](const GalleryContext &context) -> std::unique_ptr<QWidget> {
        auto host = capitalGalleryHost(context);
        DividendGalleryParts::hosted(*host,
                                     new CapitalContributionDetail(host->store(), id, nullptr));
        return host;
    };
}

// The receipt picker opens once the sheet is on screen, as it does for a person.
void openCapitalReceipts(QWidget *host)
{
    if (auto *sheet = host->findChild<CapitalActionForm *>())
        sheet->receiptButton()->click();
}

// Turns a step that fills a host into a builder: each call makes a fresh host, lets `arrange` put
// its page there and then hands the host over. `arrange` is copied into the builder, so the
// lambdas passed at registration may be temporaries.
std::function<std::unique_ptr<QWidget>(const GalleryContext &)>
capitalPageScreen(std::function<void(GalleryStoreHost &)> arrange)
{
    return [arrange](const GalleryContext &context) -> std::unique_ptr<QWidget> {
        auto host = capitalGalleryHost(context);
        arrange(*host);
        return host;
    };
}

// Presses a tab once the page is on screen, as a person would.
std::function<void(QWidget *)> pressCapitalTab(CapitalTab tab)
{
    return [tab](QWidget *host) {
        if (auto *page = host->findChild<CapitalView *>()) {
            // A tab without a button is left alone, and the page stays on the tab it opened with.
            if (LedgerSectionTab *button = page->tabButton(tab))
                button->click();
            // Lets the work queued by the click run before this step returns, so that the picture
            // shows the chosen tab.
            QCoreApplication::processEvents();
        }
    };
}

// Lotus Capital Partners with a long record list in rupiah, two a day back from March 2026 to
// the baseline: among them an amount with as many digits as the books hold and reversals of
// records reversed since.
std::unique_ptr<QWidget> personRecords(const GalleryContext &context)
{
    LedgerSnapshot s = CapitalGalleryParts::company();
    // Refers into `s`, so the records appended here are part of the snapshot the host gets below.
    // The company's own records stay in front of them.
    QList<CapitalContribution> &book = s.capital->contributions;
    const QDate last(2026, 3, 9);
    for (int i = 0; i < 120; ++i) {
        CapitalContribution c;
        c.id = QStringLiteral("r%1").arg(i);
        c.participantID = QStringLiteral("p2");
        c.participantName = QStringLiteral("Lotus Capital Partners");
        c.currency = QStringLiteral("IDR");
        // One amount as wide as the books allow; the sum still within them.
        c.amountMinor = i == 1 ? 7'777'777'777'700 : 25'000'000 + qint64(i) * 1'234'567'89;
        // Integer division gives two records to a day: r0 and r1 fall on 2026-03-09, r2 and r3 on
        // 2026-03-08, and r119 is 59 days back, on 2026-01-09.
        c.date = last.addDays(-(i / 2)).toString(Qt::ISODate);
        // The even record of a day is made at 15:30 and the odd one at 09:00, so a higher index is
        // always an earlier record, within a day as well.
        c.createdAt = c.date
            + (i % 2 ? QStringLiteral("T09:00:00.000Z") : QStringLiteral("T15:30:00.000Z"));
        // Holds for r3, r13 and so on up to r113, twelve pairs in all. For r3 the last record in
        // the book is r2, made at 15:30 on the same day, so r2 becomes the reversal of r3 and
        // takes over its amount of 395,370,367. The two ids have to point at each other.
        if (i % 10 == 3) {
            // The record made next reverses this one.
            CapitalContribution &later = book.last();
            later.reversalOf = c.id;
            later.amountMinor = c.amountMinor;
            c.reversedBy = later.id;
        }
        // Appended only after `later` has been used, because growing the list may move its records
        // and leave that reference dangling.
        book.append(c);
    }
    auto host = std::make_unique<GalleryStoreHost>(context.locale, s);
    host->setContent(new CapitalPersonDetail(host->store(), QStringLiteral("p2"),
                                             QStringLiteral("IDR"), false, std::nullopt,
                                             host.get()));
    return host;
}

// The gallery's capital company with records of participants whose names are as long as the
// books keep (with spaces, as one unbroken word, in Chinese) among short ones, booked to an account
// whose name is as long as the books keep.
LedgerSnapshot longNamesCompany()
{
    LedgerSnapshot s = CapitalGalleryParts::company();
    // Repeats the part until it has at least 200 UTF-16 units and cuts it there. The 21 letters of
    // the second name, for example, are repeated ten times to 210 and cut to 200.
    const auto repeated = [](const QString &part) {
        QString name;
        while (name.size() < 200)
            name += part;
        return name.left(200);
    };
    const QString names[]
        = { repeated(QStringLiteral("Koperasi Simpan Pinjam Karyawan ")).trimmed(),
            repeated(QStringLiteral("SinarMasAgroResources")),
            repeated(QStringLiteral("北京华夏资本投资管理有限公司")) };
    // The long names' records are booked to an account of its own; the others keep theirs.
    Account longAccount = s.accounts.first();
    longAccount.id = QStringLiteral("a9");
    // The part has 33 characters, so the cut at 100 keeps three whole repeats and one letter of
    // the fourth.
    longAccount.name
        = repeated(QStringLiteral("Rekening Giro Operasional Cabang ")).left(100).trimmed();
    s.accounts.append(longAccount);
    // The member needs a grant on the new account as well, with the right to view it and to book
    // contributions to it.
    s.currentMember.accountGrants->append(
        { longAccount.id, { QStringLiteral("view"), QStringLiteral("capitalContribution") } });
    // The member also stands in the member list; copying the changed one there keeps both entries
    // alike.
    s.members.first() = s.currentMember;
    // A copy of the first transaction under its own id, with its first leg moved to the long-named
    // account. The three records below all point to this one booking, which is how they come by
    // that account.
    LedgerTransaction booking = s.transactions.first();
    booking.id = QStringLiteral("t9");
    booking.legs.first().accountID = longAccount.id;
    s.transactions.append(booking);
    for (int i = 0; i < 3; ++i) {
        // Gives p4, p5 and p6, in the order of `names`: the name with spaces, the unbroken word
        // and the Chinese one.
        const QString id = QStringLiteral("p%1").arg(i + 4);
        s.capital->participants.append({ id, names[i], std::nullopt, false });
        // The copy keeps the date, amount and currency of the first record; only its id,
        // participant, booking and time of recording are changed. The times fall on 20, 21 and 22
        // February 2026, so the three have a definite order by recording.
        CapitalContribution c = s.capital->contributions.first();
        c.id = QStringLiteral("long%1").arg(i);
        c.participantID = id;
        c.participantName = names[i];
        c.transactionID = booking.id;
        c.createdAt = QStringLiteral("2026-02-2%1T09:00:00.000Z").arg(i);
        s.capital->contributions.append(c);
    }
    return s;
}

std::unique_ptr<QWidget> contributionsLongNames(const GalleryContext &context)
{
    auto host = std::make_unique<GalleryStoreHost>(context.locale, longNamesCompany());
    contributionsGalleryPage(*host);
    return host;
}

std::unique_ptr<QWidget> personLongNames(const GalleryContext &context)
{
    auto host = std::make_unique<GalleryStoreHost>(context.locale, longNamesCompany());
    // p5 is the participant whose name is one unbroken word of 200 letters, which offers no space
    // to wrap at.
    host->setContent(new CapitalPersonDetail(host->store(), QStringLiteral("p5"),
                                             QStringLiteral("IDR"), false, std::nullopt,
                                             host.get()));
    return host;
}

void openCapitalPerson(QWidget *host)
{
    if (auto *page = host->findChild<CapitalView *>()) {
        // The route names the person and the currency and leaves its third part empty.
        page->openPerson({ QStringLiteral("p2"), QStringLiteral("IDR"), std::nullopt });
    }
}

void expandCapitalDividendRow(QWidget *host)
{
    // The disclosure buttons share one object name, so the row is told by the name of the widget
    // two levels above the button. Another level of nesting in the row would leave it closed here.
    for (auto *toggle : host->findChildren<QToolButton *>(QStringLiteral("disclosure"))) {
        if (toggle->parentWidget()->parentWidget()->objectName()
            == QStringLiteral("dividendPerson-p1")) {
            toggle->setChecked(true);
            break;
        }
    }
}

// Opens the change history and scrolls it to the top of the sheet, where the picture shows it.
void expandCapitalHistory(QWidget *host)
{
    auto *toggle = host->findChild<QToolButton *>(QStringLiteral("capitalHistoryToggle"));
    if (!toggle)
        return;
    toggle->setChecked(true);
    // The opened history has to be taken in by the layout before its position and height can be
    // measured.
    QCoreApplication::processEvents();
    if (QScrollArea *scroll = enclosingScrollArea(toggle)) {
        // The content must have its full height first: a scroll bar limits a value to its range,
        // and a range from before the opening could stop short of the history.
        scroll->widget()->adjustSize();
        // The toggle's position is taken within the scrolled content, not the window, and 24
        // pixels are left above it: a toggle at 600 scrolls to 576. Near the top the result may be
        // negative, which the bar limits to its minimum.
        scroll->verticalScrollBar()->setValue(toggle->mapTo(scroll->widget(), QPoint()).y() - 24);
    }
}

// Opens the "Add" menu as a person would, then keeps it in the picture: the popup becomes a part
// of the page, at the place the page gives it.
void openCapitalCreationMenu(QWidget *host)
{
    auto *page = host->findChild<CapitalOverviewView *>();
    // A page that offers no "Add" button has no menu to open, and the screen is left as it is.
    if (!page || !page->addButton())
        return;
    page->openCreationMenu();
    QFrame *menu = page->creationMenu();
    if (!menu)
        return;
    menu->hide();
    // `Qt::Widget` takes away the popup's window flags, so the menu is drawn inside the host
    // instead of in a window of its own. Its old position no longer applies, as a child is placed
    // in its parent's coordinates.
    menu->setParent(host, Qt::Widget);
    // As a plain child the menu would let the page show through wherever it paints nothing itself.
    menu->setAutoFillBackground(true);
    // The size has to be settled before `menuOrigin` uses it to find a place.
    menu->adjustSize();
    // The button is mapped into the host's coordinates, the same ones the menu is now moved in and
    // the bounds are given in.
    const QRect button(page->addButton()->mapTo(host, QPoint(0, 0)), page->addButton()->size());
    menu->move(CapitalOverview::menuOrigin(button, menu->size(), host->rect()));
    // Changing the parent leaves a widget hidden, so it has to be shown again; raising it then
    // puts it above the page, its sibling.
    menu->show();
    menu->raise();
}

} // namespace

// Registers each screen with a name, a size and a builder, and where needed a step to run on the
// built host and a text size factor. The steps get only a plain widget, so they find their targets
// by type or object name and do nothing when these are absent; renaming such an object changes the
// picture without an error.
void registerCapitalScreens(GalleryRegistry &registry)
{
    const QSize small(520, 460);
    const QSize large(580, 540);
    registry.add({ QStringLiteral("capital-form-contribute"), small,
                   capitalFormScreen(CapitalAction::kContribute) });
    registry.add({ QStringLiteral("capital-form-reverse"), small,
                   capitalFormScreen(CapitalAction::kReverse, {}, QStringLiteral("k1")) });
    registry.add({ QStringLiteral("capital-form-participant"), large,
                   capitalFormScreen(CapitalAction::kSetParticipant, QStringLiteral("p1")) });
    registry.add({ QStringLiteral("capital-form-participant-name"), large,
                   capitalFormScreen(CapitalAction::kSetParticipant, QStringLiteral("p1")),
                   pasteRefusedParticipantName });
    registry.add({ QStringLiteral("capital-form-baseline"), large,
                   capitalFormScreen(CapitalAction::kSetBaseline) });
    // The empty braces stand for the step, which has to be given before the text factor can
    // follow.
    registry.add({ QStringLiteral("capital-form-baseline-large"),
                   large,
                   capitalFormScreen(CapitalAction::kSetBaseline),
                   {},
                   LedgerTextSize::kAccessibilityFactor });
    registry.add({ QStringLiteral("capital-form-ownership"), large,
                   capitalFormScreen(CapitalAction::kSetOwnership) });
    registry.add({ QStringLiteral("capital-form-copy"), large,
                   capitalFormScreen(CapitalAction::kCopyOwnership) });
    registry.add({ QStringLiteral("capital-form-held"), small, heldContribution });
    registry.add({ QStringLiteral("capital-form-receipts"), large,
                   capitalFormScreen(CapitalAction::kContribute), openCapitalReceipts });
    registry.add(
        { QStringLiteral("capital-contributions-wide"), QSize(980, 720), contributionsPage });
    registry.add(
        { QStringLiteral("capital-contributions-compact"), QSize(420, 820), contributionsPage });
    registry.add(
        { QStringLiteral("capital-contributions-period"), QSize(980, 720), contributionsByPeriod });
    // Names and an account at the longest the books keep, among short names.
    registry.add({ QStringLiteral("capital-contributions-long-names"), QSize(980, 820),
                   contributionsLongNames });
    registry.add({ QStringLiteral("capital-contributions-long-names-compact"), QSize(420, 1700),
                   contributionsLongNames });
    registry.add({ QStringLiteral("capital-contributions-long-names-larger"),
                   QSize(980, 1500),
                   contributionsLongNames,
                   {},
                   LedgerTextSize::kAccessibilityFactor });
    const QSize pageSize(1200, 820);
    registry.addPage(
        { QStringLiteral("capital-page-overview"), pageSize,
          capitalPageScreen([](GalleryStoreHost &host) { capitalGalleryPage(host); }) });
    registry.addPage({ QStringLiteral("capital-page-contributions"), pageSize,
                       capitalPageScreen([](GalleryStoreHost &host) { capitalGalleryPage(host); }),
                       pressCapitalTab(CapitalTab::contributions) });
    registry.add({ QStringLiteral("capital-page-dividends"), pageSize,
                   capitalPageScreen([](GalleryStoreHost &host) { capitalGalleryPage(host); }),
                   pressCapitalTab(CapitalTab::dividends) });
    registry.add({ QStringLiteral("capital-page-locked"), pageSize,
                   capitalPageScreen([](GalleryStoreHost &host) {
                       // The rights cover viewing and posting capital but not viewing dividends,
                       // and the dividends tab is the one then pressed.
                       capitalGalleryPage(
                           host, {}, QList<QString>{ "viewCompany", "viewCapital", "postCapital" });
                   }),
                   pressCapitalTab(CapitalTab::dividends) });
    // A member who may view neither capital nor dividends.
    registry.add({ QStringLiteral("capital-page-restricted"), pageSize,
                   capitalPageScreen([](GalleryStoreHost &host) {
                       capitalGalleryPage(host, {}, QList<QString>{ "viewCompany" });
                   }) });
    registry.add({ QStringLiteral("capital-page-features-off"), pageSize,
                   capitalPageScreen([](GalleryStoreHost &host) {
                       // Default settings with just the revision filled in take the place of the
                       // company's own.
                       FinancialSettings off;
                       off.revision = 1;
                       capitalGalleryPage(host, {}, std::nullopt, off);
                   }) });
    registry.add({ QStringLiteral("capital-page-history"), pageSize,
                   capitalPageScreen([](GalleryStoreHost &host) {
                       CapitalPageState::Inputs inputs;
                       inputs.historyMode = true;
                       capitalGalleryPage(host, inputs);
                   }) });
    // The same page and the same opened row as in the wide screen below, at about half its width.
    registry.add({ QStringLiteral("capital-overview-narrow"), QSize(720, 1500),
                   capitalPageScreen([](GalleryStoreHost &host) { capitalGalleryPage(host); }),
                   expandCapitalDividendRow });
    registry.add({ QStringLiteral("capital-overview-wide"), QSize(1400, 1500),
                   capitalPageScreen([](GalleryStoreHost &host) { capitalGalleryPage(host); }),
                   expandCapitalDividendRow });
    // Every item: a member who may record contributions and both settle and post dividends.
    registry.add({ QStringLiteral("capital-creation-menu"), pageSize,
                   capitalPageScreen([](GalleryStoreHost &host) {
                       capitalGalleryPage(host, {},
                                          QList<QString>{ "viewCompany", "viewCapital",
                                                          "postCapital", "viewDividends",
                                                          "settleDividends", "postDividends" });
                   }),
                   openCapitalCreationMenu });
    registry.add({ QStringLiteral("capital-person-panel"), pageSize,
                   capitalPageScreen([](GalleryStoreHost &host) { capitalGalleryPage(host); }),
                   openCapitalPerson });
    // The detail stands here without the page around it, at the width the page state gives its
    // panel; the cast is there because `QSize` takes whole numbers.
    registry.add({ QStringLiteral("capital-person-records"),
                   QSize(int(CapitalPageState::kPanelWidth), 760), personRecords });
    registry.add({ QStringLiteral("capital-person-records-larger"),
                   QSize(int(CapitalPageState::kPanelWidth), 1400),
                   personRecords,
                   {},
                   LedgerTextSize::kAccessibilityFactor });
    registry.add({ QStringLiteral("capital-person-long-name"),
                   QSize(int(CapitalPageState::kPanelWidth), 760), personLongNames });
    registry.add({ QStringLiteral("capital-settings"), QSize(620, 900),
                   capitalPageScreen([](GalleryStoreHost &host) {
                       DividendGalleryParts::hosted(
                           host, new CapitalSettingsView(host.store(), QString(), false, nullptr));
                   }),
                   expandCapitalHistory });
    registry.add({ QStringLiteral("capital-settings-history-mode"), QSize(620, 600),
                   capitalPageScreen([](GalleryStoreHost &host) {
                       DividendGalleryParts::hosted(
                           host, new CapitalSettingsView(host.store(), QString(), true, nullptr));
                   }) });
    registry.add({ QStringLiteral("capital-contribution-detail"), QSize(520, 420),
                   contributionDetail(QStringLiteral("k1")) });
    registry.add({ QStringLiteral("capital-contribution-reversed"), QSize(520, 420),
                   contributionDetail(QStringLiteral("k2")) });
    // The contributions page once the window that showed it wide narrows.
    registry.add({ QStringLiteral("narrowed-capital-contributions"), QSize(700, 720),
                   contributionsPage, [](QWidget *host) {
                       const int height = host->height();
                       // The page has to be laid out wide once before it narrows. Without the two
                       // calls that follow, both sizes would be set in a row and the wide layout
                       // might not be built at all.
                       host->resize(1200, height);
                       QCoreApplication::processEvents();
                       // Delivers the layout requests that handling the events above may have
                       // posted in turn, so the wide layout is settled before the host goes back
                       // to 700.
                       QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                       host->resize(700, height);
                   } });
}
