// The dividend action form and participant settings in the screen gallery: creation on both
// tabs, an allocation with its preview and with the ratio warning, each movement, the held
// summaries, both correction tiles, the participant list and an editor with a locked identity.
#include "dividends/DividendActionForm.h"
#include "dividends/DividendSettingsView.h"
#include "gallery/GalleryRegistry.h"
#include "service/APIError.h"
#include "service/SessionCredentialStore.h"
#include "store/LedgerStore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

class DividendGalleryNoSession : public SessionCredentialStore
{
public:
    std::optional<SavedSession> read(const QString &) override { return std::nullopt; }
    void save(const SavedSession &, const QString &) override { }
    void remove(const QString &) override { }
};

// A store showing a company with a small dividend book, in the gallery's language; the sheet
// it hosts is laid out inside it instead of in a window of its own.
class DividendGalleryHost : public QWidget
{
public:
    explicit DividendGalleryHost(const QString &locale)
        : m_settings(m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat),
          m_store(std::make_unique<LedgerStore>(QUrl(QStringLiteral("http://127.0.0.1:9")),
                                                m_settings,
                                                std::make_unique<DividendGalleryNoSession>()))
    {
        m_store->setAppLanguage(locale);
        m_store->showPreview(company());
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    ~DividendGalleryHost() override
    {
        qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    }

    template <class Sheet> Sheet *host(Sheet *sheet)
    {
        sheet->setParent(this, Qt::Widget);
        sheet->setMinimumSize(0, 0);
        sheet->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        layout()->addWidget(sheet);
        return sheet;
    }

    DividendActionForm *form(DividendActionRoute route, bool creation = false)
    {
        return host(new DividendActionForm(*m_store, std::move(route), false, creation, nullptr));
    }
    DividendSettingsView *settings() { return host(new DividendSettingsView(*m_store, nullptr)); }
    DividendParticipantEditor *editor(const QString &participant)
    {
        return host(new DividendParticipantEditor(*m_store, participant, nullptr));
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
        m.permissions = QList<QString>{ "viewCompany",     "manageCompany", "viewDividends",
                                        "settleDividends", "postDividends", "correctDividends",
                                        "exportDividends" };
        m.accountGrants = QList<AccountGrant>{
            { QStringLiteral("a1"), { "view", "distribution", "correct" } },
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
        main.balances = { { "IDR", 1'250'000'000 }, { "USD", 5'000'000 } };
        main.purpose = QStringLiteral("operating");
        s.accounts = { main };
        DividendState book;
        book.revision = 6;
        book.participants = {
            { "p1", "Dewi Lestari", QStringLiteral("m1"), 6250, false },
            { "p2", "Lotus Capital Partners", std::nullopt, 3750, false },
            { "p3", "Budi Santoso", std::nullopt, 0, true },
        };
        DividendBatch batch;
        batch.id = "b1";
        batch.period = "2026-02";
        batch.currency = "IDR";
        batch.amountMinor = 400'000'000;
        batch.date = "2026-03-02";
        batch.createdAt = "2026-03-02T09:00:00.000Z";
        batch.lines = { { "p1", "Dewi Lestari", 6250, 250'000'000 },
                        { "p2", "Lotus Capital Partners", 3750, 150'000'000 } };
        book.batches = { batch };
        DividendMovement advance;
        advance.id = "v1";
        advance.kind = "advance";
        advance.participantID = "p2";
        advance.currency = "IDR";
        advance.amountMinor = 50'000'000;
        advance.date = "2026-03-04";
        advance.createdAt = "2026-03-04T09:00:00.000Z";
        advance.transactionID = "t1";
        DividendMovement payment = advance;
        payment.id = "y1";
        payment.kind = "payment";
        payment.participantID = "p1";
        payment.amountMinor = 100'000'000;
        payment.date = "2026-03-05";
        payment.batchID = "b1";
        payment.transactionID = "t2";
        book.movements = { advance, payment };
        s.dividends = book;
        const auto booking = [](const char *id, const DividendMovement &m) {
            LedgerTransaction t;
            t.id = QLatin1String(id);
            t.kind = QStringLiteral("distribution");
            t.date = m.date;
            t.legs = { { QStringLiteral("a1"), m.currency, -m.amountMinor } };
            return t;
        };
        s.transactions = { booking("t1", advance), booking("t2", payment) };
        return s;
    }

    QTemporaryDir m_folder;
    QSettings m_settings;
    std::unique_ptr<LedgerStore> m_store;
};

DividendActionRoute dividendGalleryRoute(const QString &action, const char *participant = "",
                                         const char *movement = "", const char *batch = "")
{
    DividendActionRoute route;
    route.action = action;
    route.currency = QStringLiteral("IDR");
    route.participantID = QLatin1String(participant);
    route.movementID = QLatin1String(movement);
    route.batchID = QLatin1String(batch);
    return route;
}

using DividendGalleryBuild = std::function<std::unique_ptr<QWidget>(const GalleryContext &)>;

DividendGalleryBuild dividendFormScreen(DividendActionRoute route, bool creation = false,
                                        std::function<void(DividendActionFormModel &)> prepare = {})
{
    return [=](const GalleryContext &context) -> std::unique_ptr<QWidget> {
        auto host = std::make_unique<DividendGalleryHost>(context.locale);
        DividendActionForm *sheet = host->form(route, creation);
        if (prepare) {
            prepare(sheet->model());
            sheet->model().changed();
        }
        return host;
    };
}

// A held command: sent once, its answer lost on the way.
void dividendGalleryHold(DividendActionFormModel &model, const QString &locale)
{
    const auto sent = model.prepareSubmission();
    if (sent)
        model.finishSubmission(*sent, std::make_exception_ptr(APIError(0, "NETWORK")));
    model.state().errorMessage = APIError(0, QStringLiteral("NETWORK")).friendlyMessage(locale);
}

} // namespace

void registerDividendFormScreens(GalleryRegistry &registry)
{
    const QSize creation(560, 560);
    const QSize allocation(600, 580);
    const QSize movement(520, 520);
    const QSize correction(520, 340);
    const auto typedAllocation = [](DividendActionFormModel &m) {
        m.state().amount = QStringLiteral("4000000");
    };
    registry.add({ QStringLiteral("dividend-form-create-allocate"), creation,
                   dividendFormScreen(dividendGalleryRoute(QStringLiteral("allocate")), true) });
    registry.add({ QStringLiteral("dividend-form-create-advance"), creation,
                   dividendFormScreen(dividendGalleryRoute(QStringLiteral("advance")), true) });
    registry.add({ QStringLiteral("dividend-form-allocate"), allocation,
                   dividendFormScreen(dividendGalleryRoute(QStringLiteral("allocate")), false,
                                      typedAllocation) });
    registry.add({ QStringLiteral("dividend-form-allocate-warning"), allocation,
                   dividendFormScreen(dividendGalleryRoute(QStringLiteral("allocate")), false,
                                      [](DividendActionFormModel &m) {
                                          m.state().amount = QStringLiteral("4000000");
                                          m.state().ratios[QStringLiteral("p2")]
                                              = QStringLiteral("33.33");
                                      }) });
    for (const char *action : { "advance", "pay", "apply", "return" }) {
        registry.add({ QStringLiteral("dividend-form-") + QLatin1String(action), movement,
                       dividendFormScreen(dividendGalleryRoute(QLatin1String(action), "p2")) });
    }
    registry.add({ QStringLiteral("dividend-form-held-allocation"), allocation,
                   [](const GalleryContext &context) -> std::unique_ptr<QWidget> {
                       auto host = std::make_unique<DividendGalleryHost>(context.locale);
                       DividendActionForm *sheet
                           = host->form(dividendGalleryRoute(QStringLiteral("allocate")));
                       sheet->model().state().amount = QStringLiteral("4000000");
                       dividendGalleryHold(sheet->model(), context.locale);
                       return host;
                   } });
    registry.add({ QStringLiteral("dividend-form-held-payment"), movement,
                   [](const GalleryContext &context) -> std::unique_ptr<QWidget> {
                       auto host = std::make_unique<DividendGalleryHost>(context.locale);
                       DividendActionForm *sheet
                           = host->form(dividendGalleryRoute(QStringLiteral("pay"), "p1"));
                       sheet->model().state().amount = QStringLiteral("1500000");
                       sheet->model().state().note = QStringLiteral("Transfer BCA 0412");
                       dividendGalleryHold(sheet->model(), context.locale);
                       return host;
                   } });
    registry.add({ QStringLiteral("dividend-form-reverse"), correction,
                   dividendFormScreen(dividendGalleryRoute(QStringLiteral("reverse"), "", "y1")) });
    registry.add(
        { QStringLiteral("dividend-form-cancel"), correction,
          dividendFormScreen(dividendGalleryRoute(QStringLiteral("cancelBatch"), "", "", "b1")) });
    registry.add({ QStringLiteral("dividend-settings"), QSize(560, 520),
                   [](const GalleryContext &context) -> std::unique_ptr<QWidget> {
                       auto host = std::make_unique<DividendGalleryHost>(context.locale);
                       host->settings();
                       return host;
                   } });
    registry.add({ QStringLiteral("dividend-editor-locked"), QSize(500, 430),
                   [](const GalleryContext &context) -> std::unique_ptr<QWidget> {
                       auto host = std::make_unique<DividendGalleryHost>(context.locale);
                       host->editor(QStringLiteral("p1"));
                       return host;
                   } });
}
