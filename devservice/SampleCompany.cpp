/*
 * Builds a demonstration company with a year of invented books, and makes further companies from a
 * finished one. create() works in a fixed order (company, people, accounts, rights, categories,
 * ledger, then the capital and dividend books), because later steps use the ids that earlier ones
 * gave. Ledger entries pass through the company's own record(), by way of Builder for the year's
 * activity and directly for dividend payments. Amounts are planned once in CNY and fitted to the
 * locale's currencies. copy() repeats none of this: it takes over a built company's state, ids
 * included, and gives its members new users.
 */
#include "SampleCompany.h"

#include "BookkeepingService.h"
#include "ServiceError.h"

#include "catalog/EnterpriseCategoryCatalog.h"
#include "language/WordTable.h"
#include "model/DemoDescriptor.h"

#include <QDate>
#include <QRandomGenerator>
#include <QTimeZone>

#include <functional>

namespace SampleCompany {

namespace {

// The texts of each row run Chinese, Indonesian, Vietnamese, English, which is not the order of
// kSetups below. The `member.*` keys do double duty: create() takes the part after the dot as the
// role word of the person's address, so renaming such a key changes addresses too.
const WordTable &sampleCopy()
{
    static const WordTable table{
        { "company",
          { "示例贸易有限公司", "PT Contoh Niaga Sejahtera", "Công ty TNHH Thương mại Mẫu",
            "Sample Trading Ltd." } },
        { "account.main",
          { "公司基本户", "Rekening utama perusahaan", "Tài khoản chính công ty",
            "Company main account" } },
        { "account.foreign",
          { "外币账户", "Rekening valas", "Tài khoản ngoại tệ", "Foreign currency account" } },
        { "account.cash", { "现金", "Kas tunai", "Tiền mặt", "Cash" } },
        { "account.employee",
          { "员工备用金", "Dana operasional karyawan", "Quỹ tạm ứng nhân viên",
            "Employee float" } },
        { "member.owner", { "陈伟", "Budi Santoso", "Nguyễn Văn An", "Alex Morgan" } },
        { "member.viewer", { "李娜", "Siti Rahayu", "Trần Thị Bình", "Jamie Lee" } },
        { "member.finance", { "王强", "Agus Wijaya", "Lê Minh Châu", "Sam Carter" } },
        { "member.employee", { "赵敏", "Dewi Lestari", "Phạm Thu Hà", "Riley Chen" } },
        { "member.former", { "刘洋", "Rudi Hartono", "Vũ Đức Long", "Taylor Brooks" } },
        { "member.investor",
          { "远航投资", "Lotus Capital Partners", "Quỹ Đầu tư Sao Mai",
            "Harbor Capital Partners" } },
        { "note.opening", { "期初余额", "Saldo awal", "Số dư đầu kỳ", "Opening balance" } },
        { "note.rent", { "办公室租金", "Sewa kantor", "Tiền thuê văn phòng", "Office rent" } },
        { "note.salary", { "员工工资", "Gaji karyawan", "Lương nhân viên", "Staff salaries" } },
        { "note.utilities", { "水电费", "Listrik dan air", "Điện nước", "Electricity and water" } },
        { "note.sales",
          { "客户货款", "Pembayaran pelanggan", "Khách hàng thanh toán", "Customer payment" } },
        { "note.service",
          { "服务费收入", "Pendapatan jasa", "Doanh thu dịch vụ", "Service fees" } },
        { "note.export",
          { "海外客户货款", "Pembayaran pelanggan luar negeri", "Khách hàng nước ngoài thanh toán",
            "Overseas customer payment" } },
        { "note.funding",
          { "拨付备用金", "Pengisian dana karyawan", "Cấp quỹ tạm ứng", "Employee float top-up" } },
        { "note.return",
          { "退回备用金余款", "Pengembalian sisa dana", "Hoàn trả quỹ dư",
            "Return of unused float" } },
        { "note.exchange", { "外币结汇", "Penukaran valas", "Đổi ngoại tệ", "Currency exchange" } },
        { "note.travel",
          { "市内交通", "Transportasi lokal", "Đi lại nội thành", "Local transport" } },
        { "note.meals",
          { "客户餐叙", "Makan dengan klien", "Ăn uống tiếp khách", "Client lunch" } },
        { "note.supplies",
          { "办公用品", "Alat tulis kantor", "Văn phòng phẩm", "Office supplies" } },
        { "note.courier", { "快递费", "Biaya kurir", "Phí chuyển phát", "Courier fees" } },
        { "note.software",
          { "软件订阅", "Langganan perangkat lunak", "Thuê bao phần mềm",
            "Software subscription" } },
        { "note.advertising",
          { "线上广告", "Iklan daring", "Quảng cáo trực tuyến", "Online advertising" } },
        { "note.goods", { "采购商品", "Pembelian barang", "Mua hàng hóa", "Goods purchase" } },
        { "note.fees", { "银行手续费", "Biaya bank", "Phí ngân hàng", "Bank fees" } },
    };
    return table;
}

// The `.invalid` top-level domain is reserved and never resolves, so no mail to these addresses
// can reach anyone.
const QString kAddressDomain = QStringLiteral("@sample.invalid");

// One row decides the currencies of all four sample accounts: the main account and the employee
// float use `base`, the other two accounts use `foreign` and `cash`.
struct LocaleSetup
{
    const char *locale;
    const char *country;
    const char *base; // the main account's currency
    const char *foreign;
    const char *cash; // a currency without decimals
};

// The first row is also the fallback of create(). The three currencies of a row differ from each
// other, and each has a rate in converted(); a currency added here without a rate there would keep
// the bare CNY figure.
constexpr LocaleSetup kSetups[] = {
    { "zh-CN", "CN", "CNY", "USD", "JPY" },
    { "en-US", "US", "USD", "EUR", "JPY" },
    { "id-ID", "ID", "IDR", "USD", "VND" },
    { "vi-VN", "VN", "VND", "USD", "JPY" },
};

// Sample amounts are planned in CNY minor units and converted at fixed rough rates, rounded the
// way people write amounts in each currency.
qint64 converted(qint64 cnyMinor, const QString &currency)
{
    // The ratio goes from minor units to minor units, so it carries the difference in decimals as
    // well as the exchange rate. For JPY, 100 CNY minor units (1 yuan) times 21/100 gives 21 whole
    // yen.
    struct Rate
    {
        const char *code;
        qint64 numerator;
        qint64 denominator;
        qint64 roundTo; // in minor units
    };
    static constexpr Rate rates[] = {
        { "CNY", 1, 1, 100 },       { "USD", 14, 100, 100 }, { "EUR", 13, 100, 100 },
        { "IDR", 2200, 1, 100000 }, { "VND", 35, 1, 1000 },  { "JPY", 21, 100, 10 },
    };
    for (const Rate &rate : rates) {
        if (currency == QLatin1String(rate.code)) {
            // Multiplying before dividing keeps the fraction until the end. The largest planned
            // amount, 60000000, times 2200 for IDR is 132 billion, far inside 64 bits.
            const qint64 raw = cnyMinor * rate.numerator / rate.denominator;
            // Rounds half up to a multiple of `roundTo`: 3500 in USD is 490 raw, then (490 + 50) /
            // 100 * 100 = 500. The lower bound keeps a tiny amount from rounding to zero: 300
            // gives 42 raw, which would become 0 and is lifted to 100. It would also turn a
            // negative amount into a positive one, so callers convert first and put the minus sign
            // on the result.
            return qMax(rate.roundTo, (raw + rate.roundTo / 2) / rate.roundTo * rate.roundTo);
        }
    }
    return cnyMinor;
}

// Carries what the entries of one sample company share. It holds the service and the company by
// reference, so it must not outlive them; create() keeps it as a local.
struct Builder
{
    BookkeepingService &service;
    CompanyState &company;
    QString locale;
    // One sequence serves the whole year, so each draw shifts the ones after it: adding or
    // removing a vary() call changes the amounts of later entries.
    QRandomGenerator random;

    QString text(const char *key) const
    {
        return sampleCopy().textOrKey(QLatin1String(key), locale);
    }

    // bounded(41) gives 0 to 40, so the result lies between 80 and 120 percent of the plan:
    // 6500000 becomes something from 5200000 to 7800000. It is applied to the CNY figure, before
    // conversion, so that the result is still rounded for its currency.
    qint64 vary(qint64 amount) { return amount * qint64(80 + random.bounded(41)) / 100; }

    // Records through the ledger's own rules; a sample entry the rules refuse (a float that ran
    // short, say) is simply left out, as a person would not have recorded it.
    void record(const QString &kind, const QDate &date, const QString &note,
                const QString &memberID, const std::optional<QString> &categoryID,
                QList<LedgerLeg> legs, const std::optional<QString> &purpose = std::nullopt)
    {
        LedgerTransaction transaction;
        transaction.id = service.newID("txn");
        transaction.kind = kind;
        transaction.date = date.toString(Qt::ISODate);
        transaction.note = note;
        // Entries carry a creation time on their own date, from 09:00 UTC on, one minute later for
        // each transaction the company already holds. The remainder of 480 keeps that within eight
        // hours, so the latest is 16:59 and the time never runs into the next day; with 485
        // transactions it is 09:05.
        transaction.createdAt
            = ServiceClock::timestamp(QDateTime(date, QTime(9, 0), Qt::UTC)
                                          .addSecs(qint64(company.transactions.size() % 480) * 60));
        transaction.memberID = memberID;
        transaction.categoryID = categoryID;
        transaction.legs = std::move(legs);
        transaction.transferPurpose = purpose;
        try {
            // Only a ServiceError counts as a refusal; any other exception leaves create(). The
            // caller is not told of a refusal, so nothing may rely on a given entry being in the
            // books.
            company.record(transaction);
        } catch (const ServiceError &) {
        }
    }
};

// Only makes the account; the caller adds it to the company. The purpose set here suits the three
// company accounts, and the employee float replaces it before it is added.
Account makeAccount(BookkeepingService &service, const QString &name,
                    const QList<QString> &currencies)
{
    Account account;
    account.id = service.newID("acc");
    account.name = name;
    account.currencies = currencies;
    account.purpose = QStringLiteral("operating");
    return account;
}

// Copies the catalog preset into a category of the company and returns the new id, or an empty
// string without adding anything when the catalog has no such preset. optionalID() in create()
// turns that empty string into "no category" for the entries.
QString addCategory(BookkeepingService &service, CompanyState &company, const QString &presetID,
                    bool defaultEnabled = true, const std::optional<QString> &parentID = {})
{
    for (const EnterpriseCategoryPreset &preset : EnterpriseCategoryCatalog::presets()) {
        if (preset.id != presetID)
            continue;
        Category category;
        category.id = service.newID("cat");
        category.kind = preset.kind;
        category.names = preset.names;
        category.symbol = preset.symbol;
        category.parentID = parentID;
        // The size before appending is the new category's place, so the order of the calls in
        // create() is the sort order.
        category.sortOrder = qint64(company.categories.size());
        category.presetID = preset.id;
        // Written only when the category starts switched off; otherwise the field keeps the value
        // it has in a new Category.
        if (!defaultEnabled)
            category.defaultEnabled = false;
        company.categories.append(category);
        return category.id;
    }
    return {};
}

// A sample person's user: the address is made of the person's role word and a tag that the
// company's people share, unique to the company.
const UserDirectory::User &makePerson(BookkeepingService &service, const QString &name,
                                      const QString &slug, const QString &tag,
                                      const QString &locale)
{
    // The role word tells the people of one company apart and the tag tells companies apart, as in
    // `owner.<tag>@sample.invalid`. The role word must stay in front of the first dot, where
    // copy() looks for it.
    return service.users().create(name, slug + QLatin1Char('.') + tag + kAddressDomain,
                                  std::nullopt, locale);
}

} // namespace

// These ids are also the keys of the member map that create() returns, so both lists must change
// together. The "viewer" profile is played by the member with the role "partner", and the former
// employee has no profile.
const QStringList &profiles()
{
    static const QStringList ids{ QStringLiteral("viewer"), QStringLiteral("finance"),
                                  QStringLiteral("employee"), QStringLiteral("owner") };
    return ids;
}

Result create(BookkeepingService &service, const QString &locale)
{
    // A locale outside the table gets the currencies and country of the first row, while the
    // locale itself is passed on unchanged to the texts and the company.
    LocaleSetup setup = kSetups[0];
    for (const LocaleSetup &candidate : kSetups) {
        if (locale == QLatin1String(candidate.locale))
            setup = candidate;
    }
    const QString base = QLatin1String(setup.base);
    const QString foreign = QLatin1String(setup.foreign);
    const QString cash = QLatin1String(setup.cash);

    CompanyState &company
        = service.createCompany(sampleCopy().textOrKey(QStringLiteral("company"), locale),
                                { QLatin1String(setup.country) }, locale);
    company.company.demo = DemoDescriptor{ DemoDescriptor::currentVersion, locale };
    // The fixed seed makes the amounts repeatable: two samples built for the same locale on the
    // same day draw the same numbers.
    Builder b{ service, company, locale, QRandomGenerator(20260) };

    // People: each gets a user of their own that can never sign in with a password.
    const QString tag = service.newID("demo").toLower();
    // The slug is the key's part after the dot, "owner" for "member.owner". The returned reference
    // is used just for its id, which each caller copies at once, so no reference to a member is
    // held while more members are added.
    auto person = [&](const char *key, const QString &role) -> Member & {
        const QString slug = QString::fromLatin1(key).section(QLatin1Char('.'), 1);
        const auto &user = makePerson(service, b.text(key), slug, tag, locale);
        return service.addMember(company, user, role, locale);
    };
    const QString ownerID = person("member.owner", QStringLiteral("owner")).id;
    const QString viewerID = person("member.viewer", QStringLiteral("partner")).id;
    const QString financeID = person("member.finance", QStringLiteral("finance")).id;
    const QString employeeID = person("member.employee", QStringLiteral("employee")).id;
    const QString formerID = person("member.former", QStringLiteral("employee")).id;

    // Accounts.
    company.accounts.append(makeAccount(service, b.text("account.main"), { base }));
    const QString mainID = company.accounts.last().id;
    company.accounts.append(makeAccount(service, b.text("account.foreign"), { foreign }));
    const QString foreignID = company.accounts.last().id;
    company.accounts.append(makeAccount(service, b.text("account.cash"), { cash }));
    const QString cashID = company.accounts.last().id;
    // The float shares the main account's currency, so funding and return transfers can move one
    // and the same amount on both legs. Its operator and its return account are set here, which is
    // why the members and the main account must exist first.
    Account float_ = makeAccount(service, b.text("account.employee"), { base });
    float_.purpose = QStringLiteral("employee");
    float_.operatorMemberID = employeeID;
    float_.returnAccountID = mainID;
    company.accounts.append(float_);
    const QString floatID = float_.id;

    // Rights.
    const QList<QString> operating{ mainID, foreignID, cashID };
    const QList<QString> all{ mainID, foreignID, cashID, floatID };
    // The owner matches none of the branches and keeps what addMember() gave. The permissions and
    // grants set here for the finance member are also what the capital and dividend steps further
    // down add to.
    for (Member &member : company.members) {
        if (member.id == viewerID) {
            member.permissions
                = QList<QString>{ QStringLiteral("viewCompany"), QStringLiteral("exportData"),
                                  QStringLiteral("viewDividends"), QStringLiteral("viewCapital") };
            member.accountIDs = all;
        } else if (member.id == financeID) {
            member.permissions = QList<QString>{ QStringLiteral("exportData") };
            member.accountIDs = operating;
            QList<AccountGrant> grants;
            for (const QString &id : operating) {
                grants.append(
                    { id,
                      { QStringLiteral("view"), QStringLiteral("income"), QStringLiteral("expense"),
                        QStringLiteral("transferOut"), QStringLiteral("transferIn"),
                        QStringLiteral("exchange"), QStringLiteral("refund"),
                        QStringLiteral("correct"), QStringLiteral("opening") } });
            }
            // Finance can see the float and move money into it, which fits the monthly funding
            // transfer recorded in that member's name, but gets no right here to spend from it.
            grants.append({ floatID, { QStringLiteral("view"), QStringLiteral("transferIn") } });
            member.accountGrants = grants;
        } else if (member.id == employeeID || member.id == formerID) {
            member.permissions = QList<QString>{};
            member.accountIDs = { floatID };
            member.accountGrants
                = QList<AccountGrant>{ { floatID,
                                         { QStringLiteral("view"), QStringLiteral("expense"),
                                           QStringLiteral("transferOut") } } };
            // The former employee gets the same rights as the current one and differs just in
            // being inactive.
            member.active = member.id != formerID;
        }
    }

    // Categories from the catalog; a few start switched off, one is archived, one is a child.
    const QString goods = addCategory(service, company, QStringLiteral("goods"));
    const QString supplies = addCategory(service, company, QStringLiteral("stationery"));
    // The returned id is dropped here and in similar calls below because no sample entry uses the
    // category; it is there to fill the list.
    addCategory(service, company, QStringLiteral("internet"));
    const QString salary = addCategory(service, company, QStringLiteral("salary"));
    const QString rent = addCategory(service, company, QStringLiteral("rent"));
    const QString utilities = addCategory(service, company, QStringLiteral("utilities"));
    const QString travel = addCategory(service, company, QStringLiteral("local-travel"));
    const QString trips = addCategory(service, company, QStringLiteral("business-travel"));
    // The parent must be added first, since the child stores its id.
    addCategory(service, company, QStringLiteral("airfare"), true, trips);
    const QString courier = addCategory(service, company, QStringLiteral("courier"));
    const QString advertising = addCategory(service, company, QStringLiteral("advertising"));
    const QString software = addCategory(service, company, QStringLiteral("software"));
    const QString fees = addCategory(service, company, QStringLiteral("payment-fees"));
    const QString meals = addCategory(service, company, QStringLiteral("business-meals"));
    addCategory(service, company, QStringLiteral("training"), false);
    addCategory(service, company, QStringLiteral("exhibition"), false);
    const QString phone = addCategory(service, company, QStringLiteral("phone"));
    // addCategory() has no parameter for archiving, so the category is found again by its id and
    // changed in place.
    for (Category &category : company.categories) {
        if (category.id == phone)
            category.archived = true;
    }
    const QString sales = addCategory(service, company, QStringLiteral("sales-income"));
    const QString serviceIncome = addCategory(service, company, QStringLiteral("service-income"));
    addCategory(service, company, QStringLiteral("wholesale-income"));
    addCategory(service, company, QStringLiteral("consulting-income"), false);
    addCategory(service, company, QStringLiteral("other-income"));
    auto optionalID = [](const QString &id) {
        return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    };

    // A year of activity, oldest first, up to today.
    const QDate today = service.clock().now().date();
    // Starts on the first day of the month twelve months back: on 10 May, that is 1 May of the
    // year before. The loop below then covers thirteen months, the last being the current one up
    // to today.
    const QDate start = QDate(today.year(), today.month(), 1).addMonths(-12);
    // A negative amount takes money out of the account and a positive one puts it in.
    auto leg = [](const QString &account, const QString &currency, qint64 amount) {
        return LedgerLeg{ account, currency, amount };
    };
    auto in = [&](const QString &currency, qint64 cny) {
        return converted(cny, currency);
    };

    // The opening balances come first because the ledger may refuse an entry that lacks funds. The
    // main account needs a large one: in an average month its regular entries take in 65000 yuan
    // of sales and pay out about 75400, so 600000 yuan has to carry the year.
    b.record(QStringLiteral("opening"), start, b.text("note.opening"), ownerID, std::nullopt,
             { leg(mainID, base, in(base, 60000000)) });
    b.record(QStringLiteral("opening"), start, b.text("note.opening"), ownerID, std::nullopt,
             { leg(foreignID, foreign, in(foreign, 14000000)) });
    // Nothing else feeds the cash account, so this balance must cover the courier fees of all
    // thirteen months: at most 36000 each, 468000 in total, against 800000.
    b.record(QStringLiteral("opening"), start, b.text("note.opening"), ownerID, std::nullopt,
             { leg(cashID, cash, in(cash, 800000)) });

    for (int month = 0; month <= 12; ++month) {
        const QDate first = start.addMonths(month);
        auto on = [&](int day) {
            return first.addDays(day - 1);
        };
        // The table is rebuilt for every month because its functions capture `month` and other
        // locals by reference, so they must run within the same pass of the loop. No day is above
        // 28, so each one exists in every month, and the rows stand in order of day to keep the
        // entries oldest first.
        struct Entry
        {
            int day;
            std::function<void(const QDate &)> run;
        };
        const Entry entries[] = {
            { 2,
              [&](const QDate &d) {
                  b.record(QStringLiteral("expense"), d, b.text("note.rent"), financeID,
                           optionalID(rent), { leg(mainID, base, -in(base, 1800000)) });
              } },
            { 5,
              [&](const QDate &d) {
                  b.record(QStringLiteral("income"), d, b.text("note.sales"), financeID,
                           optionalID(sales), { leg(mainID, base, in(base, b.vary(6500000))) });
              } },
            { 8,
              [&](const QDate &d) {
                  b.record(QStringLiteral("expense"), d, b.text("note.goods"), financeID,
                           optionalID(goods), { leg(mainID, base, -in(base, b.vary(2400000))) });
              } },
            { 10,
              [&](const QDate &d) {
                  b.record(QStringLiteral("expense"), d, b.text("note.salary"), financeID,
                           optionalID(salary), { leg(mainID, base, -in(base, b.vary(2600000))) });
              } },
            { 12,
              [&](const QDate &d) {
                  // Converted once and used on both legs, so that they cancel out exactly. The
                  // monthly 500000 outweighs the float's three expenses, which come to 195000 as
                  // planned and 234000 at the highest draw.
                  const qint64 amount = in(base, 500000);
                  b.record(QStringLiteral("transfer"), d, b.text("note.funding"), financeID,
                           std::nullopt, { leg(mainID, base, -amount), leg(floatID, base, amount) },
                           QStringLiteral("funding"));
              } },
            { 14,
              [&](const QDate &d) {
                  b.record(QStringLiteral("expense"), d, b.text("note.travel"), employeeID,
                           optionalID(travel), { leg(floatID, base, -in(base, b.vary(60000))) });
              } },
            { 15,
              [&](const QDate &d) {
                  b.record(QStringLiteral("expense"), d, b.text("note.utilities"), financeID,
                           optionalID(utilities), { leg(mainID, base, -in(base, b.vary(240000))) });
              } },
            { 17,
              [&](const QDate &d) {
                  b.record(QStringLiteral("expense"), d, b.text("note.meals"), employeeID,
                           optionalID(meals), { leg(floatID, base, -in(base, b.vary(90000))) });
              } },
            { 18,
              [&](const QDate &d) {
                  b.record(QStringLiteral("expense"), d, b.text("note.software"), financeID,
                           optionalID(software), { leg(foreignID, foreign, -in(foreign, 70000)) });
              } },
            { 20,
              [&](const QDate &d) {
                  b.record(QStringLiteral("income"), d, b.text("note.export"), financeID,
                           optionalID(sales),
                           { leg(foreignID, foreign, in(foreign, b.vary(2800000))) });
              } },
            { 21,
              [&](const QDate &d) {
                  b.record(QStringLiteral("expense"), d, b.text("note.supplies"), employeeID,
                           optionalID(supplies), { leg(floatID, base, -in(base, b.vary(45000))) });
              } },
            { 22,
              [&](const QDate &d) {
                  b.record(QStringLiteral("expense"), d, b.text("note.courier"), financeID,
                           optionalID(courier), { leg(cashID, cash, -in(cash, b.vary(30000))) });
              } },
            { 24,
              [&](const QDate &d) {
                  // Even months, counted from 0, pay for advertising and odd ones earn a service
                  // fee, so the two never fall in the same month.
                  if (month % 2 == 0)
                      b.record(QStringLiteral("expense"), d, b.text("note.advertising"), financeID,
                               optionalID(advertising),
                               { leg(mainID, base, -in(base, b.vary(800000))) });
                  else
                      b.record(QStringLiteral("income"), d, b.text("note.service"), financeID,
                               optionalID(serviceIncome),
                               { leg(mainID, base, in(base, b.vary(1200000))) });
              } },
            { 25,
              [&](const QDate &d) {
                  // Exchanges happen in months 2, 5, 8 and 11, after three months of export income
                  // have come in.
                  if (month % 3 != 2)
                      return;
                  const qint64 cny = 2000000;
                  // The main account receives one percent less than the planned value. With CNY
                  // and USD, 280000 cents leave the foreign account and 1980000 fen arrive, not
                  // 2000000.
                  b.record(QStringLiteral("exchange"), d, b.text("note.exchange"), financeID,
                           std::nullopt,
                           { leg(foreignID, foreign, -in(foreign, cny)),
                             leg(mainID, base, in(base, cny * 99 / 100)) });
              } },
            { 26,
              [&](const QDate &d) {
                  b.record(QStringLiteral("expense"), d, b.text("note.fees"), financeID,
                           optionalID(fees), { leg(mainID, base, -in(base, 3500)) });
              } },
            { 28,
              [&](const QDate &d) {
                  // Unused money goes back in months 3, 7 and 11. By month 3 the float has
                  // received 2000000 and spent at most 936000, so a return of 300000 is covered.
                  if (month % 4 != 3)
                      return;
                  const qint64 amount = in(base, 300000);
                  b.record(QStringLiteral("transfer"), d, b.text("note.return"), employeeID,
                           std::nullopt, { leg(floatID, base, -amount), leg(mainID, base, amount) },
                           QStringLiteral("return"));
              } },
        };
        for (const Entry &entry : entries) {
            const QDate day = on(entry.day);
            // Leaves out what still lies ahead in the current month: on the 10th, the rent, sales,
            // goods and salary entries are booked and the rest are not. A skipped entry draws no
            // random number, as vary() runs inside its function.
            if (day <= today && day >= start)
                entry.run(day);
        }
    }

    // The capital book: the owner and an outside investor, with the split in force since the
    // sample year began. The finance operator may record and reverse contributions into the
    // main account, so every capital flow can be tried from the "finance" profile.
    for (Member &member : company.members) {
        // The optional permissions and grants are dereferenced without a test, which relies on the
        // rights step above having filled both for the finance member.
        if (member.id != financeID)
            continue;
        *member.permissions
            += QList<QString>{ QStringLiteral("viewCapital"), QStringLiteral("postCapital"),
                               QStringLiteral("correctCapital"), QStringLiteral("exportCapital") };
        for (AccountGrant &grant : *member.accountGrants) {
            if (grant.accountID == mainID)
                grant.actions.append(QStringLiteral("capitalContribution"));
        }
    }
    CapitalState capital;
    capital.revision = 3;
    capital.currencies = { base, foreign, cash };
    const QString ownerName = b.text("member.owner");
    const QString investorName = b.text("member.investor");
    // The order matters: the ownership split and the dividend book below read the owner at index 0
    // and the investor at index 1. The investor has no member, so that participant is linked to no
    // login.
    capital.participants = {
        { service.newID("cpp"), ownerName, ownerID, false },
        { service.newID("cpp"), investorName, std::nullopt, false },
    };
    const QString since = start.toString(Qt::ISODate);
    // Shares are in ten-thousandths, 7000 and 3000 making up the whole. The split is stamped 08:00
    // UTC on the first day, one hour before the earliest time a ledger entry of that day can
    // carry.
    capital.ownershipVersions = { { service.newID("cov"),
                                    since,
                                    since + QStringLiteral("T08:00:00.000Z"),
                                    { { capital.participants[0].id, ownerName, 7000 },
                                      { capital.participants[1].id, investorName, 3000 } } } };
    // Until someone sets the financial features, the books' own flags decide whether the capital
    // area shows; the sample is meant for trying it, so both books ask to be shown.
    capital.showInSidebar = true;
    // Copied rather than moved, because the participants' ids are read from the local book again
    // below.
    company.capital = capital;

    // The dividend book: the owner (linked to the owner's login) and the investor, an allocation
    // of last month's profit partly paid to the owner, and an open advance to the investor. The
    // finance operator may allocate, pay, offset, return, reverse and export dividends through
    // the operating accounts, so every dividend flow can be tried from the "finance" profile.
    for (Member &member : company.members) {
        if (member.id != financeID)
            continue;
        *member.permissions
            += QList<QString>{ QStringLiteral("viewDividends"), QStringLiteral("settleDividends"),
                               QStringLiteral("postDividends"), QStringLiteral("correctDividends"),
                               QStringLiteral("exportDividends") };
        // The employee float is not among the operating accounts, so it gets no right to pay out
        // dividends.
        for (AccountGrant &grant : *member.accountGrants) {
            if (operating.contains(grant.accountID))
                grant.actions.append(QStringLiteral("distribution"));
        }
    }
    // One id per person across both books, as copying the ownership split keeps it: the capital
    // participant's panel finds the person's dividend position by that id.
    DividendState dividends;
    // The shares repeat those of the capital book, and the batch below repeats them once more as
    // 7/10; a change to the split has to be made in all these places.
    dividends.participants = {
        { capital.participants[0].id, ownerName, ownerID, 7000, false },
        { capital.participants[1].id, investorName, std::nullopt, 3000, false },
    };
    // These references point into the participants list, so nothing may be added to that list
    // while they are in use; pay() adds to the movements alone.
    const DividendParticipant &owner = dividends.participants[0];
    const DividendParticipant &investor = dividends.participants[1];
    // The batch is dated forty days ago so that the payment and the advance below can follow it.
    // Its period is the month before that date: on 10 May the allocation falls on 31 March and the
    // period is February.
    const QDate allocated = today.addDays(-40);
    const qint64 total = in(base, 5000000);
    DividendBatch batch;
    batch.id = service.newID("dvb");
    batch.period = allocated.addMonths(-1).toString(QStringLiteral("yyyy-MM"));
    batch.currency = base;
    batch.amountMinor = total;
    batch.date = allocated.toString(Qt::ISODate);
    batch.createdAt = ServiceClock::timestamp(QDateTime(allocated, QTime(10, 0), Qt::UTC));
    // Division drops any fraction, so the investor gets the remainder instead of a share worked
    // out separately, and the two lines add up to the total: 5000000 splits into 3500000 and
    // 1500000, and an uneven 1001 would split into 700 and 301.
    const qint64 ownerShare = total * 7 / 10;
    batch.lines = { { owner.id, owner.name, 7000, ownerShare },
                    { investor.id, investor.name, 3000, total - ownerShare } };
    dividends.batches = { batch };
    // A movement joins the book only when its ledger entry could be booked.
    const auto pay = [&](const QString &kind, const DividendParticipant &who, const QDate &day,
                         qint64 amount, const std::optional<QString> &batchID) {
        DividendMovement m;
        m.id = service.newID("dvm");
        m.kind = kind;
        m.participantID = who.id;
        m.currency = base;
        m.amountMinor = amount;
        m.date = day.toString(Qt::ISODate);
        m.createdAt = ServiceClock::timestamp(QDateTime(day, QTime(11, 0), Qt::UTC));
        m.batchID = batchID;
        // The movement and its ledger entry name each other: the entry carries the movement's id
        // from the start, while the movement receives the entry's id after the booking succeeds.
        LedgerTransaction entry;
        entry.id = service.newID("txn");
        entry.kind = QStringLiteral("distribution");
        entry.date = m.date;
        entry.createdAt = m.createdAt;
        entry.memberID = financeID;
        entry.legs = { leg(mainID, base, -amount) };
        entry.dividendMovementID = m.id;
        entry.distributionKind = kind;
        entry.participantName = who.name;
        try {
            company.record(entry);
        } catch (const ServiceError &) {
            return;
        }
        m.transactionID = entry.id;
        dividends.movements.append(m);
    };
    // Half of the owner's share is paid ten days after the allocation, leaving the other half
    // open: 1750000 of 3500000 in CNY.
    pay(QStringLiteral("payment"), owner, today.addDays(-30), ownerShare / 2, batch.id);
    // An advance belongs to no batch, so it has no batch id and does not reduce what the batch
    // owes the investor.
    pay(QStringLiteral("advance"), investor, today.addDays(-15), in(base, 300000), std::nullopt);
    // Counts just the movements that were booked: 4 when both were, less when the ledger refused
    // one.
    dividends.revision = 2 + dividends.movements.size();
    dividends.showInSidebar = true;
    // Must come after both pay() calls, which add to the local book and not to the company's.
    company.dividends = dividends;

    return { &company,
             { { QStringLiteral("viewer"), viewerID },
               { QStringLiteral("finance"), financeID },
               { QStringLiteral("employee"), employeeID },
               { QStringLiteral("owner"), ownerID } } };
}

// Member, account and category ids stay those of the sample, so the references inside the copied
// books still hold and the sample's profile map can be returned as it is.
Result copy(BookkeepingService &service, const Result &sample)
{
    const CompanyState &original = *sample.company;
    CompanyState &company = service.createCompany(original.company.name, original.company.countries,
                                                  original.company.enabledLocales.value(0));
    // The assignment below overwrites the whole state, so the new company's own id and creation
    // time are saved first and put back afterwards.
    const QString id = company.company.id;
    const QString createdAt = company.company.createdAt;
    company = original;
    company.company.id = id;
    company.company.createdAt = createdAt;
    // A new tag is needed because the role words are the same as in the sample; with the old tag
    // the addresses would be the same too.
    const QString tag = service.newID("demo").toLower();
    for (Member &member : company.members) {
        // The address starts with the role word the original person's address was made of.
        const QString slug = member.email.section(QLatin1Char('.'), 0, 0);
        const auto &user = makePerson(service, member.name, slug, tag, member.locale);
        // Only the link to the user and the address are replaced; the member keeps its id, role
        // and rights.
        member.userID = user.id;
        member.email = user.email;
    }
    return { &company, sample.memberByProfile };
}

} // namespace SampleCompany
