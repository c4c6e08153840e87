// The capital screens of the screen gallery: the action form for each action and a held command.
#include "capital/CapitalActionForm.h"
#include "capital/CapitalContributionDetail.h"
#include "capital/CapitalContributionsView.h"
#include "capital/CapitalOverviewData.h"
#include "capital/CapitalOverviewView.h"
#include "capital/CapitalSettingsView.h"
#include "capital/CapitalView.h"
#include "foundation/LedgerControls.h"
#include "gallery/GalleryRegistry.h"
#include "period/LedgerClock.h"
#include "period/LedgerPeriod.h"
#include "service/APIError.h"
#include "service/SessionCredentialStore.h"
#include "store/LedgerStore.h"
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <QCoreApplication>
#include <QFrame>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

class CapitalGalleryNoSession : public SessionCredentialStore
{
public:
    std::optional<SavedSession> read(const QString &) override { return std::nullopt; }
    void save(const SavedSession &, const QString &) override { }
    void remove(const QString &) override { }
};

// A store showing a small company with a capital book, in the gallery's language; the sheet it
// hosts is laid out inside it instead of in a window of its own.
class CapitalGalleryHost : public QWidget
{
public:
    explicit CapitalGalleryHost(const QString &locale)
        : m_settings(m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat),
          m_store(std::make_unique<LedgerStore>(QUrl(QStringLiteral("http://127.0.0.1:9")),
                                                m_settings,
                                                std::make_unique<CapitalGalleryNoSession>()))
    {
        m_store->setAppLanguage(locale);
        m_store->showPreview(company());
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    ~CapitalGalleryHost() override
    {
        qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    }

    CapitalActionForm *open(const QString &action, const QString &participantID = {},
                            const QString &contributionID = {})
    {
        CapitalFormRoute route;
        route.action = action;
        route.currency = QStringLiteral("IDR");
        route.participantID = participantID;
        route.contributionID = contributionID;
        // Made without an opener so it follows no window's size; then laid into the host.
        auto *sheet = new CapitalActionForm(*m_store, route, false, nullptr);
        sheet->setParent(this, Qt::Widget);
        sheet->setMinimumSize(0, 0);
        sheet->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        layout()->addWidget(sheet);
        return sheet;
    }

    CapitalContributionsView *page()
    {
        auto *page = new CapitalContributionsView(
            *m_store, QString(), LedgerPeriod(LedgerPeriodKind::month, LedgerClock::now()), false,
            this);
        page->setExporter(CSVFileExporter(
            [](QWidget *, const QString &, const QString &) { return std::optional<QString>(); }));
        layout()->addWidget(page);
        return page;
    }

    // The capital page as the workspace shows it; `permissions` replaces the member's rights
    // and `settings` the feature switches when given.
    CapitalView *capitalPage(CapitalPageState::Inputs inputs = {},
                             std::optional<QList<QString>> permissions = std::nullopt,
                             std::optional<FinancialSettings> settings = std::nullopt)
    {
        if (permissions || settings) {
            LedgerSnapshot s = company();
            if (permissions)
                s.currentMember.permissions = permissions;
            if (settings)
                s.financialSettings = settings;
            m_store->showPreview(s);
        }
        CapitalView::Options options;
        options.inputs = inputs;
        options.embeddedInWorkspace = true;
        auto *page = new CapitalView(*m_store, std::move(options), this);
        layout()->addWidget(page);
        return page;
    }

    CapitalSettingsView *settings(bool historyMode)
    {
        auto *sheet = new CapitalSettingsView(*m_store, QString(), historyMode, nullptr);
        sheet->setParent(this, Qt::Widget);
        sheet->setMinimumSize(0, 0);
        sheet->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        layout()->addWidget(sheet);
        return sheet;
    }

    CapitalContributionDetail *detail(const QString &contributionID)
    {
        auto *sheet = new CapitalContributionDetail(*m_store, contributionID, nullptr);
        sheet->setParent(this, Qt::Widget);
        sheet->setMinimumSize(0, 0);
        sheet->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        layout()->addWidget(sheet);
        return sheet;
    }

private:
    static LedgerSnapshot company()
    {
        LedgerSnapshot s;
        s.company.id = QStringLiteral("c1");
        s.company.name = QStringLiteral("PT Sinar Laut");
        Member m;
        m.id = QStringLiteral("m1");
        m.userID = QStringLiteral("u1");
        m.name = QStringLiteral("Dewi Lestari");
        m.role = QStringLiteral("owner");
        m.active = true;
        m.permissions
            = QList<QString>{ "viewCompany",   "viewCapital",   "postCapital",  "correctCapital",
                              "manageCompany", "viewDividends", "exportCapital" };
        m.accountGrants = QList<AccountGrant>{
            { QStringLiteral("a1"), { "view", "capitalContribution", "correct" } },
        };
        Member partner = m;
        partner.id = QStringLiteral("m2");
        partner.name = QStringLiteral("Nguyễn Văn An");
        s.currentMember = m;
        s.members = { m, partner };
        Account main;
        main.id = QStringLiteral("a1");
        main.name = QStringLiteral("BCA Operasional");
        main.currencies = { "IDR", "USD" };
        main.purpose = QStringLiteral("operating");
        s.accounts = { main };
        CapitalState book;
        book.revision = 4;
        book.currencies = { "IDR", "USD" };
        book.participants = {
            { QStringLiteral("p1"), QStringLiteral("Dewi Lestari"), QStringLiteral("m1"), false },
            { QStringLiteral("p2"), QStringLiteral("Lotus Capital Partners"), std::nullopt, false },
            { QStringLiteral("p3"), QStringLiteral("Budi Santoso"), std::nullopt, true },
        };
        book.ownershipVersions
            = { { QStringLiteral("v1"),
                  QStringLiteral("2026-01-01"),
                  QStringLiteral("2026-01-01T08:00:00.000Z"),
                  { { "p1", "Dewi Lestari", 6250 }, { "p2", "Lotus Capital Partners", 3750 } } } };
        CapitalContribution c;
        c.id = QStringLiteral("k1");
        c.participantID = QStringLiteral("p2");
        c.participantName = QStringLiteral("Lotus Capital Partners");
        c.currency = QStringLiteral("IDR");
        c.amountMinor = 250'000'000;
        c.date = QStringLiteral("2026-02-03");
        c.createdAt = QStringLiteral("2026-02-03T09:00:00.000Z");
        c.transactionID = QStringLiteral("t1");
        // A dollar contribution and its reversal, so the list shows both marks.
        CapitalContribution usd = c;
        usd.id = QStringLiteral("k2");
        usd.participantID = QStringLiteral("p1");
        usd.participantName = QStringLiteral("Dewi Lestari");
        usd.currency = QStringLiteral("USD");
        usd.amountMinor = 1'250'000;
        usd.date = QStringLiteral("2026-02-10");
        usd.createdAt = QStringLiteral("2026-02-10T10:30:00.000Z");
        usd.transactionID = QStringLiteral("t2");
        usd.reversedBy = QStringLiteral("k3");
        CapitalContribution reversal = usd;
        reversal.id = QStringLiteral("k3");
        reversal.date = QStringLiteral("2026-02-12");
        reversal.createdAt = QStringLiteral("2026-02-12T08:15:00.000Z");
        reversal.transactionID = QStringLiteral("t3");
        reversal.reversedBy.reset();
        reversal.reversalOf = QStringLiteral("k2");
        book.contributions = { c, usd, reversal };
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
            { QStringLiteral("p1"), QStringLiteral("Dewi Lestari"), QStringLiteral("m1"), 6250,
              false },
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

    QTemporaryDir m_folder;
    QSettings m_settings;
    std::unique_ptr<LedgerStore> m_store;
};

std::function<std::unique_ptr<QWidget>(const GalleryContext &)>
capitalFormScreen(QString action, QString participant = {}, QString contribution = {})
{
    return [=](const GalleryContext &context) -> std::unique_ptr<QWidget> {
        auto host = std::make_unique<CapitalGalleryHost>(context.locale);
        host->open(action, participant, contribution);
        return host;
    };
}

std::unique_ptr<QWidget> heldContribution(const GalleryContext &context)
{
    auto host = std::make_unique<CapitalGalleryHost>(context.locale);
    CapitalActionForm *sheet = host->open(CapitalAction::kContribute);
    CapitalActionFormModel &model = sheet->model();
    model.state().initialized = true;
    model.initialize(false);
    model.state().amount = QStringLiteral("15000000");
    model.state().pending = model.makeCommand();
    model.state().errorMessage
        = APIError(0, QStringLiteral("NETWORK")).friendlyMessage(context.locale);
    model.changed();
    return host;
}

std::unique_ptr<QWidget> contributionsPage(const GalleryContext &context)
{
    auto host = std::make_unique<CapitalGalleryHost>(context.locale);
    host->page();
    return host;
}

std::unique_ptr<QWidget> contributionsByPeriod(const GalleryContext &context)
{
    auto host = std::make_unique<CapitalGalleryHost>(context.locale);
    host->page()->setAllDates(false);
    return host;
}

std::function<std::unique_ptr<QWidget>(const GalleryContext &)> contributionDetail(QString id)
{
    return [id](const GalleryContext &context) -> std::unique_ptr<QWidget> {
        auto host = std::make_unique<CapitalGalleryHost>(context.locale);
        host->detail(id);
        return host;
    };
}

// The receipt picker opens once the sheet is on screen, as it does for a person.
void openCapitalReceipts(QWidget *host)
{
    if (auto *sheet = host->findChild<CapitalActionForm *>())
        sheet->receiptButton()->click();
}

std::function<std::unique_ptr<QWidget>(const GalleryContext &)>
capitalPageScreen(std::function<void(CapitalGalleryHost &)> arrange)
{
    return [arrange](const GalleryContext &context) -> std::unique_ptr<QWidget> {
        auto host = std::make_unique<CapitalGalleryHost>(context.locale);
        arrange(*host);
        return host;
    };
}

// Presses a tab once the page is on screen, as a person would.
std::function<void(QWidget *)> pressCapitalTab(CapitalTab tab)
{
    return [tab](QWidget *host) {
        if (auto *page = host->findChild<CapitalView *>()) {
            if (LedgerSectionTab *button = page->tabButton(tab))
                button->click();
            QCoreApplication::processEvents();
        }
    };
}

void openCapitalPerson(QWidget *host)
{
    if (auto *page = host->findChild<CapitalView *>()) {
        page->openPerson({ QStringLiteral("p2"), QStringLiteral("IDR"), std::nullopt });
    }
}

void expandCapitalDividendRow(QWidget *host)
{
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
    QCoreApplication::processEvents();
    for (QWidget *up = toggle->parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            scroll->widget()->adjustSize();
            scroll->verticalScrollBar()->setValue(toggle->mapTo(scroll->widget(), QPoint()).y()
                                                  - 24);
            break;
        }
    }
}

// Opens the "Add" menu as a person would, then keeps it in the picture: the popup becomes a part
// of the page, at the place the page gives it.
void openCapitalCreationMenu(QWidget *host)
{
    auto *page = host->findChild<CapitalOverviewView *>();
    if (!page || !page->addButton())
        return;
    page->openCreationMenu();
    QFrame *menu = page->creationMenu();
    if (!menu)
        return;
    menu->hide();
    menu->setParent(host, Qt::Widget);
    menu->setAutoFillBackground(true);
    menu->adjustSize();
    const QRect button(page->addButton()->mapTo(host, QPoint(0, 0)), page->addButton()->size());
    menu->move(CapitalOverview::menuOrigin(button, menu->size(), host->rect()));
    menu->show();
    menu->raise();
}

} // namespace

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
    registry.add({ QStringLiteral("capital-form-baseline"), large,
                   capitalFormScreen(CapitalAction::kSetBaseline) });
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
    const QSize pageSize(1200, 820);
    registry.add({ QStringLiteral("capital-page-overview"), pageSize,
                   capitalPageScreen([](CapitalGalleryHost &host) { host.capitalPage(); }) });
    registry.add({ QStringLiteral("capital-page-contributions"), pageSize,
                   capitalPageScreen([](CapitalGalleryHost &host) { host.capitalPage(); }),
                   pressCapitalTab(CapitalTab::contributions) });
    registry.add({ QStringLiteral("capital-page-dividends"), pageSize,
                   capitalPageScreen([](CapitalGalleryHost &host) { host.capitalPage(); }),
                   pressCapitalTab(CapitalTab::dividends) });
    registry.add(
        { QStringLiteral("capital-page-locked"), pageSize,
          capitalPageScreen([](CapitalGalleryHost &host) {
              host.capitalPage({}, QList<QString>{ "viewCompany", "viewCapital", "postCapital" });
          }),
          pressCapitalTab(CapitalTab::dividends) });
    registry.add({ QStringLiteral("capital-page-features-off"), pageSize,
                   capitalPageScreen([](CapitalGalleryHost &host) {
                       FinancialSettings off;
                       off.revision = 1;
                       host.capitalPage({}, std::nullopt, off);
                   }) });
    registry.add({ QStringLiteral("capital-page-history"), pageSize,
                   capitalPageScreen([](CapitalGalleryHost &host) {
                       CapitalPageState::Inputs inputs;
                       inputs.historyMode = true;
                       host.capitalPage(inputs);
                   }) });
    registry.add({ QStringLiteral("capital-overview-narrow"), QSize(720, 1500),
                   capitalPageScreen([](CapitalGalleryHost &host) { host.capitalPage(); }),
                   expandCapitalDividendRow });
    registry.add({ QStringLiteral("capital-overview-wide"), QSize(1400, 1500),
                   capitalPageScreen([](CapitalGalleryHost &host) { host.capitalPage(); }),
                   expandCapitalDividendRow });
    // Every item: a member who may record contributions and both settle and post dividends.
    registry.add({ QStringLiteral("capital-creation-menu"), pageSize,
                   capitalPageScreen([](CapitalGalleryHost &host) {
                       host.capitalPage({},
                                        QList<QString>{ "viewCompany", "viewCapital", "postCapital",
                                                        "viewDividends", "settleDividends",
                                                        "postDividends" });
                   }),
                   openCapitalCreationMenu });
    registry.add({ QStringLiteral("capital-person-panel"), pageSize,
                   capitalPageScreen([](CapitalGalleryHost &host) { host.capitalPage(); }),
                   openCapitalPerson });
    registry.add({ QStringLiteral("capital-settings"), QSize(620, 900),
                   capitalPageScreen([](CapitalGalleryHost &host) { host.settings(false); }),
                   expandCapitalHistory });
    registry.add({ QStringLiteral("capital-settings-history-mode"), QSize(620, 600),
                   capitalPageScreen([](CapitalGalleryHost &host) { host.settings(true); }) });
    registry.add({ QStringLiteral("capital-contribution-detail"), QSize(520, 420),
                   contributionDetail(QStringLiteral("k1")) });
    registry.add({ QStringLiteral("capital-contribution-reversed"), QSize(520, 420),
                   contributionDetail(QStringLiteral("k2")) });
}
