// The summary area in the gallery: the summary page with its trend, with records to review by the
// thousand, quietly without records, in a period not begun, with figures it cannot state, without
// accounts and for a member who may not view the company; the employee workspace with its
// accounts, without accounts, and read-only.
#include "dashboard/EmployeeWorkspaceView.h"
#include "dashboard/SummaryView.h"
#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GallerySamples.h"
#include "gallery/GalleryStoreHost.h"
#include "period/LedgerClock.h"
#include "store/LedgerStore.h"

#include <QSettings>

namespace {

// A trading company with a CNY and a USD account and an employee's float. Records of this month
// up to today and of the last month, so the trend and the comparison have something to show.
LedgerSnapshot summaryGalleryCompany()
{
    // Builds the sample that every screen below starts from and then alters. Several screens pick
    // members, accounts and records by position, so the order in which they are added here is part
    // of the contract.
    Member owner = GallerySample::person("lan", "Lan Nguyen", "owner", "lotus.example", "en-US");
    Member employee
        = GallerySample::person("hoa", "Hoa Pham", "employee", "lotus.example", "en-US");
    employee.permissions = QList<QString>{};
    // With the permission list empty, these two grants are the only rights stated for the
    // employee; the main, dollar and old accounts have none.
    employee.accountGrants = QList<AccountGrant>{
        { QStringLiteral("float"), { "view", "expense", "transferOut" } },
        { QStringLiteral("petty"), { "view", "expense", "income" } },
    };
    // The employee must stay second: the employee screens and "summary-restricted" take members[1]
    // as the current member.
    LedgerSnapshot s = GallerySample::company("Lotus Trading", { owner, employee });
    Account main = GallerySample::account("main", "Main account", { "CNY" }, "operating");
    Account usd = GallerySample::account("usd", "Dollar account", { "USD" }, "operating");
    Account petty = GallerySample::account("petty", "Petty cash", { "CNY", "VND" }, "operating");
    Account float_ = GallerySample::account("float", "Travel float · Hoa", { "CNY" }, "employee");
    float_.operatorMemberID = QStringLiteral("hoa");
    float_.returnAccountID = QStringLiteral("main");
    Account old = GallerySample::account("old", "Old cash box", { "CNY" }, "operating");
    old.archived = true;
    // Screens below change balances by index: 0 main, 1 dollar, 2 petty cash, 3 float, 4 old cash
    // box. Reordering this list would put their amounts on the wrong accounts.
    s.accounts = { main, usd, petty, float_, old };

    // The day is taken in the ledger's time zone, since near midnight the machine's own zone could
    // give another date and put records on the wrong side of today.
    const QDate today = LedgerClock::now().toTimeZone(LedgerClock::timeZone()).date();
    const QDate first(today.year(), today.month(), 1);
    QList<LedgerTransaction> records;
    int n = 0;
    // Appends a record with a single leg and numbers it t001, t002 and so on. Amounts are signed
    // minor units, negative for money going out; without a category the record's own default
    // stays.
    auto add = [&](const char *kind, const QDate &day, const char *account, const char *currency,
                   qint64 amount, const char *category = nullptr) {
        LedgerTransaction t = GallerySample::record(
            QStringLiteral("t%1").arg(++n, 3, 10, QLatin1Char('0')), kind,
            day.toString(Qt::ISODate), "hoa", { { account, currency, amount } });
        if (category)
            t.categoryID = QLatin1String(category);
        records.append(t);
    };
    // The three openings must come first, because "summary-quiet" keeps just the first three
    // records and restates these same amounts as balances.
    add("opening", first.addMonths(-2), "main", "CNY", 5'000'000);
    add("opening", first.addMonths(-2), "usd", "USD", 1'200'000);
    add("opening", first.addMonths(-2), "petty", "CNY", 200'000);
    add("income", first.addMonths(-1).addDays(3), "main", "CNY", 860'000, "sales");
    add("expense", first.addMonths(-1).addDays(9), "main", "CNY", -320'000, "rent");
    // Adds an income every second day and an expense the day after. If today is the 10th, incomes
    // fall on days 1, 3, 5, 7 and 9 and expenses on 2, 4, 6, 8 and 10; the last income is 120,000
    // + 8 × 9,000 = 192,000.
    for (int day = 0; day < today.day(); day += 2) {
        add("income", first.addDays(day), "main", "CNY", 120'000 + day * 9'000, "sales");
        // On an odd day of the month the last expense would land on tomorrow, so it shares its
        // income's day instead. Offsets divisible by 3, here 0, 6, 12 and so on, pass no category,
        // which leaves records for the uncategorized review.
        add("expense", first.addDays(day + 1 < today.day() ? day + 1 : day), "main", "CNY",
            -(60'000 + (day % 5) * 21'000), day % 3 ? "supplies" : nullptr);
    }
    add("expense", today, "float", "CNY", -18'400, "travel");
    add("transfer", first, "main", "CNY", -300'000);
    // The helper makes one leg only, so the receiving leg is copied from it to keep the currency,
    // then given the float account and the opposite amount; the two legs sum to zero. This must
    // directly follow the transfer's add, as it edits the last record.
    records.last().legs.append(records.last().legs.first());
    records.last().legs.last().accountID = QStringLiteral("float");
    records.last().legs.last().amountMinor = 300'000;
    records.last().transferPurpose = QStringLiteral("funding");
    s.transactions = records;
    // Balances as the service would state them; the petty cash's dong has none.
    GallerySample::addRecordedBalances(s);
    // An account with no balance stated in its first currency, such as the old cash box without
    // records, gets 0. A balance that is already there is not overwritten.
    for (Account &account : s.accounts) {
        if (account.id != QLatin1String("petty")
            && !account.balances.contains(account.currencies.first()))
            account.balances.insert(account.currencies.first(), 0);
    }
    return s;
}

// The change is applied before the host receives the snapshot, so the view is built on the altered
// data. The two callbacks do nothing, so links out of the page lead nowhere in the gallery.
std::unique_ptr<QWidget> summaryScreen(const GalleryContext &context,
                                       const std::function<void(LedgerSnapshot &)> &change,
                                       int monthsAhead = 0)
{
    LedgerSnapshot snapshot = summaryGalleryCompany();
    change(snapshot);
    auto host = std::make_unique<GalleryStoreHost>(context.locale, snapshot);
    SummaryBrowseState browsing;
    browsing.period = browsing.period.stepped(monthsAhead);
    browsing.currency = QStringLiteral("CNY");
    auto *view = new SummaryView(
        host->store(), browsing, [](const LedgerActivityRoute &) {},
        [](const FinancialReportScope &) {});
    host->setContent(view);
    return host;
}

std::unique_ptr<QWidget> employeeScreen(const GalleryContext &context,
                                        const std::function<void(LedgerSnapshot &)> &change)
{
    LedgerSnapshot snapshot = summaryGalleryCompany();
    // Set before the change runs, so that a screen can edit the current member's grants. This is a
    // copy: such edits do not reach the entry in the member list.
    snapshot.currentMember = snapshot.members[1];
    change(snapshot);
    auto host = std::make_unique<GalleryStoreHost>(context.locale, snapshot);
    // The view keeps only a reference to the settings, so they live on the heap under the host
    // rather than ending with this function.
    auto *settings = new QSettings(host.get());
    auto *view = new EmployeeWorkspaceView(
        host->store(), *settings,
        [](const QString &, const QString &, const std::optional<QString> &) {});
    host->setContent(view);
    return host;
}

} // namespace

void registerSummaryScreens(GalleryRegistry &registry)
{
    const QSize page(900, 1000);
    registry.addPage({ QStringLiteral("summary-trend"), page, [](const GalleryContext &c) {
                          return summaryScreen(c, [](LedgerSnapshot &) {});
                      } });
    registry.add({ QStringLiteral("summary-quiet"), page, [](const GalleryContext &c) {
                      return summaryScreen(c, [](LedgerSnapshot &s) {
                          // Only the opening entries remain.
                          s.transactions.resize(3);
                          // The balances still include the records just dropped. They are restated
                          // from the three openings, with 0 for the float and the old cash box, so
                          // that balances and records agree and the page is quiet rather than
                          // unavailable.
                          for (Account &account : s.accounts)
                              account.balances.clear();
                          s.accounts[0].balances.insert(QStringLiteral("CNY"), 5'000'000);
                          s.accounts[1].balances.insert(QStringLiteral("USD"), 1'200'000);
                          s.accounts[2].balances.insert(QStringLiteral("CNY"), 200'000);
                          s.accounts[3].balances.insert(QStringLiteral("CNY"), 0);
                          s.accounts[4].balances.insert(QStringLiteral("CNY"), 0);
                      });
                  } });
    // Records to review by the thousand: the counts as the desktop groups them.
    registry.add({ QStringLiteral("summary-review-many"), page, [](const GalleryContext &c) {
                      return summaryScreen(c, [](LedgerSnapshot &s) {
                          const QString today = LedgerClock::now()
                                                    .toTimeZone(LedgerClock::timeZone())
                                                    .date()
                                                    .toString(Qt::ISODate);
                          // Each expense of 100 also lowers the main balance by 100, 123,400 in
                          // all. Without that, the stored balance would no longer match the
                          // records and the page would show the unavailable state instead.
                          for (int i = 0; i < 1234; ++i) {
                              s.transactions.append(
                                  GallerySample::record(QStringLiteral("many%1").arg(i), "expense",
                                                        today, "hoa", { { "main", "CNY", -100 } }));
                              s.accounts[0].balances[QStringLiteral("CNY")] -= 100;
                          }
                      });
                  } });
    registry.add({ QStringLiteral("summary-future"), page, [](const GalleryContext &c) {
                      // Steps the browsed period forward by two, past the sample's latest records,
                      // which end today.
                      return summaryScreen(
                          c, [](LedgerSnapshot &) {}, 2);
                  } });
    registry.add({ QStringLiteral("summary-unavailable"), page, [](const GalleryContext &c) {
                      // A stored balance the records do not explain.
                      return summaryScreen(c, [](LedgerSnapshot &s) {
                          // One minor unit is enough for the mismatch; the records themselves stay
                          // unchanged.
                          s.accounts[0].balances[QStringLiteral("CNY")] += 1;
                      });
                  } });
    registry.add(
        { QStringLiteral("summary-no-accounts"), QSize(900, 500), [](const GalleryContext &c) {
             // Only the accounts go; the records stay and still name them.
             return summaryScreen(c, [](LedgerSnapshot &s) { s.accounts.clear(); });
         } });
    registry.add(
        { QStringLiteral("summary-restricted"), QSize(900, 400), [](const GalleryContext &c) {
             return summaryScreen(c, [](LedgerSnapshot &s) { s.currentMember = s.members[1]; });
         } });
    registry.addPage(
        { QStringLiteral("employee-accounts"), QSize(760, 1000), [](const GalleryContext &c) {
             return employeeScreen(c, [](LedgerSnapshot &) {});
         } });
    // Large text, and narrow: where a currency row's line does not fit, it stacks without its
    // chevron.
    const auto accounts = [](const GalleryContext &c) {
        return employeeScreen(c, [](LedgerSnapshot &) {});
    };
    registry.add({ QStringLiteral("employee-accounts-large"),
                   QSize(700, 1500),
                   accounts,
                   {},
                   LedgerTextSize::kAccessibilityFactor });
    registry.add({ QStringLiteral("employee-accounts-narrow"), QSize(240, 1200), accounts });
    registry.add({ QStringLiteral("employee-accounts-large-narrow"),
                   QSize(240, 1700),
                   accounts,
                   {},
                   LedgerTextSize::kAccessibilityFactor });
    registry.add({ QStringLiteral("employee-empty"), QSize(760, 400), [](const GalleryContext &c) {
                      // Runs after the employee has become the current member, so emptying the
                      // grants here takes away the float and the petty cash for this screen alone.
                      return employeeScreen(c, [](LedgerSnapshot &s) {
                          s.currentMember.accountGrants = QList<AccountGrant>{};
                      });
                  } });
    registry.add(
        { QStringLiteral("employee-readonly"), QSize(760, 800), [](const GalleryContext &c) {
             return employeeScreen(c, [](LedgerSnapshot &s) {
                 // Replaces both grants with one: the petty cash disappears, and the float keeps
                 // viewing but loses its expense and transfer rights, leaving no entry to record.
                 s.currentMember.accountGrants = QList<AccountGrant>{
                     { QStringLiteral("float"), { "view" } },
                 };
             });
         } });
}
