// The accounts area in the gallery: the page for a manager (setup variant with its create row,
// an unknown balance and the archived section open) and for a member who does not manage; the
// creation form in its modes, with every currency and the longest names, and in its locked
// state; the settings form adding a currency, handing an account over, locked under the recovery
// panel, refused for an employee kept as the operator of an ordinary account, and with an
// operator who is no longer valid; the question before an account is archived.
#include "accounts/AccountForm.h"
#include "accounts/AccountFormModel.h"
#include "accounts/AccountSettingsForm.h"
#include "accounts/AccountSettingsModel.h"
#include "accounts/AccountsView.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GallerySamples.h"
#include "gallery/GalleryStoreHost.h"
#include "model/CommandTextLimits.h"
#include "money/CurrencyInfo.h"
#include "rules/ShownName.h"
#include "service/APIError.h"
#include "shared/ManagementRecoveryCopy.h"
#include "store/LedgerStore.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QSettings>

namespace {

Member galleryPerson(const char *id, const char *name, const char *role)
{
    return GallerySample::person(id, name, role, "hoa-sen.example", "vi-VN");
}

Account galleryAccount(const char *id, const char *name, const QList<QString> &currencies,
                       QMap<QString, qint64> balances, const char *purpose = "operating")
{
    Account a = GallerySample::account(id, name, currencies, purpose);
    a.balances = std::move(balances);
    return a;
}

// A trading company in Vietnam: two ordinary accounts, a petty-cash account, an account whose
// dollar balance the service could not give (owned by a member, with no purpose stated), and an
// archived account.
LedgerSnapshot galleryCompany()
{
    const QList<QString> all{ "view",       "income",   "expense", "transferOut",
                              "transferIn", "exchange", "opening" };
    Member owner = galleryPerson("lan", "Nguyễn Thị Lan", "owner");
    owner.accountGrants
        = QList<AccountGrant>{ { QStringLiteral("main"), all },
                               { QStringLiteral("usd"), all },
                               { QStringLiteral("float"), { "view", "transferIn" } },
                               { QStringLiteral("trip"), all } };
    Member finance = galleryPerson("minh", "Trần Văn Minh", "finance");
    finance.permissions = QList<QString>{};
    finance.accountGrants = QList<AccountGrant>{
        { QStringLiteral("main"), { "view", "income", "expense", "transferOut" } },
        { QStringLiteral("float"), { "view", "transferIn" } },
    };
    Member employee = galleryPerson("hoa", "Phạm Thu Hoa", "employee");
    employee.permissions = QList<QString>{};
    employee.accountGrants
        = QList<AccountGrant>{ { QStringLiteral("float"), { "view", "expense", "transferOut" } } };
    LedgerSnapshot s = GallerySample::company("Công ty Hoa Sen", { owner, finance, employee });
    s.company.countries = { QStringLiteral("VN") };
    Account main
        = galleryAccount("main", "Tài khoản Vietcombank", { "VND" }, { { "VND", 1'254'300'000 } });
    Account usd = galleryAccount("usd", "Ngoại tệ", { "USD", "EUR" },
                                 { { "USD", -125'050 }, { "EUR", 0 } });
    // An account that states no purpose but has an owner: labelled operating, with its owner.
    Account trip = galleryAccount("trip", "Quỹ công tác", { "VND", "USD" }, { { "VND", 0 } });
    trip.purpose.reset();
    trip.ownerMemberID = QStringLiteral("minh");
    Account float_ = galleryAccount("float", "Tạm ứng Thu Hoa", { "VND" }, { { "VND", 3'500'000 } },
                                    "employee");
    float_.operatorMemberID = QStringLiteral("hoa");
    float_.ownerMemberID = QStringLiteral("hoa");
    float_.returnAccountID = QStringLiteral("main");
    Account old = galleryAccount("old", "Tiền mặt cũ", { "VND" }, { { "VND", 0 } });
    old.archived = true;
    s.accounts = { main, usd, float_, trip, old };
    return s;
}

// A name of `length` characters, in words or as one run without a space.
QString galleryLongestName(const QString &start, qsizetype length, bool spaced)
{
    QString name = start;
    while (name.size() < length)
        name += spaced && name.size() % 10 == 9 ? QLatin1Char(' ') : QLatin1Char('n');
    return name;
}

std::unique_ptr<QWidget> galleryPage(const GalleryContext &context, bool manager, bool showArchived,
                                     const QString &mainName = QString())
{
    LedgerSnapshot snapshot = galleryCompany();
    if (!mainName.isEmpty())
        snapshot.accounts[0].name = mainName;
    if (!manager)
        snapshot.currentMember = snapshot.members[1];
    auto host = std::make_unique<GalleryStoreHost>(context.locale, snapshot);
    auto *settings = new QSettings(host.get());
    auto *view = new AccountsView(host->store(), *settings, false);
    view->setShowArchived(showArchived);
    host->setContent(view);
    return host;
}

std::unique_ptr<QWidget> creationForm(const GalleryContext &context,
                                      const std::function<void(AccountFormModel &)> &prepare,
                                      bool withoutFunding = false)
{
    LedgerSnapshot snapshot = galleryCompany();
    if (withoutFunding) {
        for (Member &member : snapshot.members)
            member.accountGrants = QList<AccountGrant>{};
        snapshot.currentMember = snapshot.members[0];
    }
    auto host = std::make_unique<GalleryStoreHost>(context.locale, snapshot);
    auto *form = new AccountForm(host->store());
    form->model().appear();
    prepare(form->model());
    host->setSheet(form);
    return host;
}

// A multi-currency employee account with every currency chosen, its name and its members' names
// at the longest.
std::unique_ptr<QWidget> longestCreationForm(const GalleryContext &context, bool spaced)
{
    LedgerSnapshot snapshot = galleryCompany();
    for (Member &member : snapshot.members)
        member.name = galleryLongestName(member.name, CommandTextLimits::kShortText, spaced);
    snapshot.currentMember = snapshot.members[0];
    auto host = std::make_unique<GalleryStoreHost>(context.locale, snapshot);
    auto *form = new AccountForm(host->store());
    AccountFormModel &model = form->model();
    model.appear();
    model.setName(galleryLongestName(QStringLiteral("Quỹ"), ShownName::kAccountName, spaced));
    model.setMultiple(true);
    for (const CurrencyInfo &currency : CurrencyInfo::supported()) {
        if (!model.currencies().contains(currency.code))
            model.chooseCurrency(currency.code);
    }
    model.setPurpose(QStringLiteral("employee"));
    model.setOperatorID(QStringLiteral("hoa"));
    host->setSheet(form);
    return host;
}

std::unique_ptr<QWidget> settingsForm(const GalleryContext &context, const char *accountID,
                                      const std::function<void(AccountSettingsModel &)> &prepare,
                                      const std::function<void(LedgerSnapshot &)> &change = {})
{
    LedgerSnapshot snapshot = galleryCompany();
    if (change)
        change(snapshot);
    auto host = std::make_unique<GalleryStoreHost>(context.locale, snapshot);
    // The account as the store holds it: with the longest names when the screen shows them.
    Account account;
    for (const Account &candidate : host->store().snapshot()->accounts) {
        if (candidate.id == QLatin1String(accountID))
            account = candidate;
    }
    auto *form = new AccountSettingsForm(host->store(), account);
    prepare(form->model());
    host->setSheet(form);
    return host;
}

// The question before an account is archived, naming the account on its confirming button. The
// page asks it; it is then taken over as a window of its own and outlives the page.
std::unique_ptr<QWidget> archiveQuestion(const GalleryContext &context)
{
    LedgerSnapshot snapshot = galleryCompany();
    // The travel fund, with both balances known to be zero, may be archived.
    snapshot.accounts[3].balances.insert(QStringLiteral("USD"), 0);
    GalleryStoreHost host(context.locale, snapshot);
    AccountsView page(host.store(), host.settings(), false);
    page.askToArchive(host.store().snapshot()->accounts[3]);
    QMessageBox *box = page.archiveConfirmation();
    if (!box)
        return std::make_unique<QWidget>();
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->hide();
    box->setParent(nullptr, Qt::Dialog);
    box->adjustSize();
    return std::unique_ptr<QWidget>(box);
}

// Scrolls the settings form down to its message line, where the picture shows it.
void showSettingsMessage(QWidget *host)
{
    auto *form = host->findChild<AccountSettingsForm *>();
    QLabel *message = form ? form->message() : nullptr;
    if (!message)
        return;
    QCoreApplication::processEvents();
    if (QScrollArea *scroll = enclosingScrollArea(message)) {
        scroll->widget()->adjustSize();
        scroll->ensureWidgetVisible(message, 0, 24);
    }
}

} // namespace

void registerAccountScreens(GalleryRegistry &registry)
{
    registry.addPage(
        { QStringLiteral("accounts-page-manager"), QSize(760, 900), [](const GalleryContext &c) {
             return galleryPage(c, true, true);
         } });
    registry.add(
        { QStringLiteral("accounts-page-member"), QSize(760, 640), [](const GalleryContext &c) {
             return galleryPage(c, false, false);
         } });
    // An account named as long as a name may be, without a space: the name wraps.
    registry.add(
        { QStringLiteral("accounts-page-longest"), QSize(760, 900), [](const GalleryContext &c) {
             return galleryPage(
                 c, true, false,
                 galleryLongestName(QStringLiteral("Vietcombank"), ShownName::kAccountName, false));
         } });
    const QSize creation(520, 480);
    registry.add({ QStringLiteral("accounts-form-single"), creation, [](const GalleryContext &c) {
                      return creationForm(c, [](AccountFormModel &m) {
                          m.setName(
                              GalleryLongest::text(QStringLiteral("Quỹ"), ShownName::kAccountName));
                      });
                  } });
    registry.add({ QStringLiteral("accounts-form-multi"), creation, [](const GalleryContext &c) {
                      return creationForm(c, [](AccountFormModel &m) {
                          m.setMultiple(true);
                          m.setCurrencySearch(QStringLiteral("u"));
                      });
                  } });
    registry.add(
        { QStringLiteral("accounts-form-name-refused"), creation, [](const GalleryContext &c) {
             return creationForm(c, [](AccountFormModel &m) {
                 m.setName(QStringLiteral("Quỹ\ttiền mặt"));
                 m.setSingleCurrency(QStringLiteral("VND"));
             });
         } });
    registry.add(
        { QStringLiteral("accounts-form-employee"), QSize(520, 760), [](const GalleryContext &c) {
             return creationForm(c, [](AccountFormModel &m) {
                 m.setName(
                     GalleryLongest::text(QStringLiteral("Tạm ứng"), ShownName::kAccountName));
                 m.setPurpose(QStringLiteral("employee"));
                 m.setOperatorID(QStringLiteral("hoa"));
                 m.setReturnAccountID(QStringLiteral("main"));
             });
         } });
    registry.add(
        { QStringLiteral("accounts-form-nofunding"), QSize(520, 760), [](const GalleryContext &c) {
             return creationForm(
                 c, [](AccountFormModel &m) { m.setPurpose(QStringLiteral("employee")); }, true);
         } });
    registry.add(
        { QStringLiteral("accounts-form-locked"), creation, [](const GalleryContext &c) {
             return creationForm(c, [&c](AccountFormModel &m) {
                 m.setName(GalleryLongest::text(QStringLiteral("Quỹ"), ShownName::kAccountName));
                 m.showUnknownResult(ledgerError(
                     std::make_exception_ptr(APIError(0, QStringLiteral("NETWORK"))), c.locale));
             });
         } });
    // All eighteen currencies and the longest names, in words and without a space, and at an
    // accessibility text size.
    registry.add({ QStringLiteral("accounts-form-longest"), creation, [](const GalleryContext &c) {
                      return longestCreationForm(c, true);
                  } });
    registry.add({ QStringLiteral("accounts-form-unspaced"), creation, [](const GalleryContext &c) {
                      return longestCreationForm(c, false);
                  } });
    registry.add({ QStringLiteral("accounts-form-longest-larger"),
                   creation,
                   [](const GalleryContext &c) { return longestCreationForm(c, true); },
                   {},
                   LedgerTextSize::kAccessibilityFactor });
    const QSize settings(520, 760);
    registry.add(
        { QStringLiteral("accounts-settings-currency"), settings, [](const GalleryContext &c) {
             return settingsForm(c, "float", [](AccountSettingsModel &m) {
                 m.setCurrencyAdded(QStringLiteral("USD"), true);
             });
         } });
    registry.add(
        { QStringLiteral("accounts-settings-handover"), settings, [](const GalleryContext &c) {
             return settingsForm(c, "main", [](AccountSettingsModel &m) {
                 m.setOperatorID(QStringLiteral("minh"));
             });
         } });
    registry.add(
        { QStringLiteral("accounts-settings-recovery"), settings, [](const GalleryContext &c) {
             return settingsForm(c, "main", [&c](AccountSettingsModel &m) {
                 m.setName(
                     GalleryLongest::text(QStringLiteral("Vietcombank"), ShownName::kAccountName));
                 m.showUnconfirmed(
                     ManagementRecoveryCopy::text(QStringLiteral("conflict"), c.locale));
             });
         } });
    registry.add({ QStringLiteral("accounts-settings-operator-refused"), settings,
                   [](const GalleryContext &c) {
                       return settingsForm(c, "float", [](AccountSettingsModel &m) {
                           m.setPurpose(QStringLiteral("operating"));
                           m.setAcknowledgeHistory(true);
                           m.showRefused(std::make_exception_ptr(
                               APIError(400, QStringLiteral("invalid_input"),
                                        QStringLiteral("An employee can only operate an "
                                                       "employee account."))));
                       });
                   },
                   showSettingsMessage });
    registry.add(
        { QStringLiteral("accounts-settings-stale"), settings, [](const GalleryContext &c) {
             return settingsForm(
                 c, "float", [](AccountSettingsModel &) {},
                 [](LedgerSnapshot &s) { s.members[2].active = false; });
         } });
    // A new account as long as its name may be, in every currency there is.
    registry.add({ QStringLiteral("longest-accounts-form-every-currency"), creation,
                   [](const GalleryContext &c) {
                       return creationForm(c, [](AccountFormModel &m) {
                           m.setName(GalleryLongest::name(GalleryLongest::kAccountName,
                                                          GalleryLongest::Breaks::none));
                           m.setMultiple(true);
                           for (const CurrencyInfo &currency : CurrencyInfo::supported())
                               m.chooseCurrency(currency.code);
                       });
                   } });
    registry.add({ QStringLiteral("accounts-archive-question"), QSize(), archiveQuestion });
}
