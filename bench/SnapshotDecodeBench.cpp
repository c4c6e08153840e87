// Decoding the snapshot, which the service sends back after every change: a company with
// 100,000 transactions (two legs each) and 50 accounts, through the one JSON codec, against the
// bare simdjson parse of the same bytes and against a decode of the same records through
// QJsonDocument.
#include "model/JsonCodec.h"
#include "model/LedgerSnapshot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <random>

namespace {

constexpr int kTransactions = 100'000;
constexpr int kAccounts = 50;
constexpr int kMembers = 12;
constexpr int kCategories = 60;

QString hexID(const char *prefix, std::mt19937_64 &random)
{
    return QString::fromLatin1(prefix) + QString::number(random(), 16).rightJustified(16, u'0');
}

LedgerSnapshot generateSnapshot()
{
    static const char *const kinds[]
        = { "expense", "expense", "expense", "income", "income", "transfer", "exchange", "refund" };
    static const char *const currencies[] = { "IDR", "USD", "VND", "SGD", "CNY" };
    static const char *const notes[] = { "",
                                         "Sewa kantor bulan Maret",
                                         "打印纸和墨盒 (两箱)",
                                         "Tiền điện tháng 3 — chi nhánh Quận 1",
                                         "Client lunch with PT Maju Bersama, 4 pax",
                                         "Fuel and toll, Jakarta–Bandung trip",
                                         "Pembayaran invoice #INV-2025-0312",
                                         "Refund \"double charge\"\nsee bank statement" };
    std::mt19937_64 random(20261213);
    auto pick = [&](const auto &list) {
        return list[random() % std::size(list)];
    };
    auto day = [&] {
        return QStringLiteral("2025-%1-%2")
            .arg(1 + random() % 12, 2, 10, QLatin1Char('0'))
            .arg(1 + random() % 28, 2, 10, QLatin1Char('0'));
    };

    LedgerSnapshot s;
    s.company = { "cmp_7f3a9c",
                  "PT Sinar Jaya Abadi",
                  { "ID", "SG" },
                  { "id-ID", "en-US" },
                  "2024-01-02T03:04:05Z" };
    for (int i = 0; i < kMembers; ++i) {
        Member m{ QStringLiteral("mem_%1").arg(i),
                  QStringLiteral("usr_%1").arg(1000 + i),
                  QStringLiteral("Anggota %1").arg(i),
                  QStringLiteral("staff%1@sinarjaya.co.id").arg(i),
                  i == 0 ? "owner" : "employee",
                  { QStringLiteral("acc_%1").arg(i) },
                  "id-ID",
                  true };
        if (i > 0)
            m.accountGrants = QList<AccountGrant>{ { QStringLiteral("acc_%1").arg(i),
                                                     { "view", "expense", "transferOut" } } };
        s.members.append(m);
    }
    s.currentMember = s.members[0];
    for (int i = 0; i < kAccounts; ++i) {
        Account a{ QStringLiteral("acc_%1").arg(i),
                   QStringLiteral("Rekening %1").arg(i),
                   { "IDR", "USD" } };
        a.balances = { { "IDR", qint64(random() % 50'000'000'000ull) },
                       { "USD", qint64(random() % 10'000'000ull) - 5'000'000 } };
        if (i % 10 == 9) {
            a.purpose = "employee";
            a.operatorMemberID = QStringLiteral("mem_%1").arg(i % kMembers);
            a.returnAccountID = "acc_0";
        }
        s.accounts.append(a);
    }
    for (int i = 0; i < kCategories; ++i) {
        Category c{ QStringLiteral("cat_%1").arg(i),
                    i < 45 ? "expense" : "income",
                    { { "zh-CN", QStringLiteral("类别 %1").arg(i) },
                      { "en-US", QStringLiteral("Category %1").arg(i) } },
                    "tag",
                    false };
        c.sortOrder = i;
        s.categories.append(c);
    }
    s.transactions.reserve(kTransactions);
    for (int i = 0; i < kTransactions; ++i) {
        LedgerTransaction t;
        t.id = hexID("txn_", random);
        t.kind = QString::fromLatin1(pick(kinds));
        t.date = day();
        t.note = QString::fromUtf8(pick(notes));
        t.createdAt = t.date
            + QStringLiteral("T%1:%2:07.412Z")
                  .arg(random() % 24, 2, 10, QLatin1Char('0'))
                  .arg(random() % 60, 2, 10, QLatin1Char('0'));
        t.memberID = QStringLiteral("mem_%1").arg(random() % kMembers);
        if (t.kind != QLatin1String("transfer"))
            t.categoryID = QStringLiteral("cat_%1").arg(random() % kCategories);
        const QString currency = QString::fromLatin1(pick(currencies));
        const qint64 amount = qint64(1 + random() % 900'000'000);
        t.legs = { { QStringLiteral("acc_%1").arg(random() % kAccounts), currency, -amount },
                   { QStringLiteral("acc_%1").arg(random() % kAccounts), currency, amount } };
        if (random() % 10 == 0) {
            const QString attachment = hexID("att_", random);
            t.attachmentIDs.append(attachment);
            s.attachments.append({ attachment, t.id, "receipt.jpg", "image/jpeg",
                                   qint64(20'000 + random() % 2'000'000), t.createdAt });
        }
        if (t.kind == QLatin1String("refund"))
            t.externalReference = QStringLiteral("INV-%1").arg(random() % 100000);
        s.transactions.append(t);
    }
    return s;
}

const LedgerSnapshot &snapshot()
{
    static const LedgerSnapshot generated = generateSnapshot();
    return generated;
}

const QByteArray &encodedSnapshot()
{
    static const QByteArray bytes = Json::encode(snapshot());
    return bytes;
}

void setCounters(benchmark::State &state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * encodedSnapshot().size());
    state.counters["MB"] = double(encodedSnapshot().size()) / 1e6;
}

// The comparison decoder: the same records and the same rules (required members present and
// typed, integers exact) read through QJsonDocument. It throws on the first broken member.
namespace viaQt {

using namespace Qt::Literals::StringLiterals;

struct Broken
{
};

QJsonValue required(const QJsonObject &o, QLatin1StringView key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        throw Broken{};
    return v;
}

QString text(const QJsonValue &v)
{
    if (!v.isString())
        throw Broken{};
    return v.toString();
}

QString text(const QJsonObject &o, QLatin1StringView key)
{
    return text(required(o, key));
}

std::optional<QString> optionalText(const QJsonObject &o, QLatin1StringView key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return text(v);
}

qint64 integer(const QJsonValue &v)
{
    // Qt keeps integers that fit into 64 bits exactly; anything else was read as a double.
    if (!v.isDouble())
        throw Broken{};
    const qint64 value = v.toInteger(std::numeric_limits<qint64>::min());
    if (value == std::numeric_limits<qint64>::min() && v.toDouble() != double(value))
        throw Broken{};
    return value;
}

bool boolean(const QJsonValue &v)
{
    if (!v.isBool())
        throw Broken{};
    return v.toBool();
}

QJsonArray array(const QJsonValue &v)
{
    if (!v.isArray())
        throw Broken{};
    return v.toArray();
}

QJsonObject object(const QJsonValue &v)
{
    if (!v.isObject())
        throw Broken{};
    return v.toObject();
}

QList<QString> texts(const QJsonValue &v)
{
    QList<QString> out;
    for (const QJsonValue &item : array(v))
        out.append(text(item));
    return out;
}

template <class T, class Read> QList<T> list(const QJsonValue &v, Read read)
{
    const QJsonArray items = array(v);
    QList<T> out;
    out.reserve(items.size());
    for (const QJsonValue &item : items)
        out.append(read(object(item)));
    return out;
}

Member member(const QJsonObject &o)
{
    Member m{ text(o, "id"_L1),     text(o, "userID"_L1),
              text(o, "name"_L1),   text(o, "email"_L1),
              text(o, "role"_L1),   texts(required(o, "accountIDs"_L1)),
              text(o, "locale"_L1), boolean(required(o, "active"_L1)) };
    if (const QJsonValue v = o.value("permissions"_L1); !v.isUndefined() && !v.isNull())
        m.permissions = texts(v);
    if (const QJsonValue v = o.value("accountGrants"_L1); !v.isUndefined() && !v.isNull())
        m.accountGrants = list<AccountGrant>(v, [](const QJsonObject &g) {
            return AccountGrant{ text(g, "accountID"_L1), texts(required(g, "actions"_L1)) };
        });
    return m;
}

LedgerSnapshot decode(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw Broken{};
    const QJsonObject root = document.object();
    LedgerSnapshot s;
    const QJsonObject company = object(required(root, "company"_L1));
    s.company = { text(company, "id"_L1), text(company, "name"_L1),
                  texts(required(company, "countries"_L1)),
                  texts(required(company, "enabledLocales"_L1)), text(company, "createdAt"_L1) };
    s.company.approvalStatus = optionalText(company, "approvalStatus"_L1);
    s.currentMember = member(object(required(root, "currentMember"_L1)));
    s.members = list<Member>(required(root, "members"_L1), member);
    s.accounts = list<Account>(required(root, "accounts"_L1), [](const QJsonObject &o) {
        Account a{ text(o, "id"_L1), text(o, "name"_L1), texts(required(o, "currencies"_L1)) };
        a.ownerMemberID = optionalText(o, "ownerMemberID"_L1);
        a.archived = boolean(required(o, "archived"_L1));
        const QJsonObject balances = object(required(o, "balances"_L1));
        for (auto it = balances.begin(); it != balances.end(); ++it)
            a.balances.insert(it.key(), integer(it.value()));
        a.purpose = optionalText(o, "purpose"_L1);
        a.operatorMemberID = optionalText(o, "operatorMemberID"_L1);
        a.returnAccountID = optionalText(o, "returnAccountID"_L1);
        return a;
    });
    s.categories = list<Category>(required(root, "categories"_L1), [](const QJsonObject &o) {
        Category c{ text(o, "id"_L1), text(o, "kind"_L1) };
        const QJsonObject names = object(required(o, "names"_L1));
        for (auto it = names.begin(); it != names.end(); ++it)
            c.names.insert(it.key(), text(it.value()));
        c.symbol = text(o, "symbol"_L1);
        c.archived = boolean(required(o, "archived"_L1));
        c.parentID = optionalText(o, "parentID"_L1);
        if (const QJsonValue v = o.value("sortOrder"_L1); !v.isUndefined() && !v.isNull())
            c.sortOrder = integer(v);
        c.presetID = optionalText(o, "presetID"_L1);
        return c;
    });
    s.transactions
        = list<LedgerTransaction>(required(root, "transactions"_L1), [](const QJsonObject &o) {
              LedgerTransaction t;
              t.id = text(o, "id"_L1);
              t.kind = text(o, "kind"_L1);
              t.date = text(o, "date"_L1);
              t.note = text(o, "note"_L1);
              t.createdAt = text(o, "createdAt"_L1);
              t.memberID = text(o, "memberID"_L1);
              t.categoryID = optionalText(o, "categoryID"_L1);
              t.legs = list<LedgerLeg>(required(o, "legs"_L1), [](const QJsonObject &l) {
                  return LedgerLeg{ text(l, "accountID"_L1), text(l, "currency"_L1),
                                    integer(required(l, "amountMinor"_L1)) };
              });
              t.attachmentIDs = texts(required(o, "attachmentIDs"_L1));
              t.reversedBy = optionalText(o, "reversedBy"_L1);
              t.reversalOf = optionalText(o, "reversalOf"_L1);
              t.originalTransactionID = optionalText(o, "originalTransactionID"_L1);
              t.externalReference = optionalText(o, "externalReference"_L1);
              t.transferPurpose = optionalText(o, "transferPurpose"_L1);
              t.distributionKind = optionalText(o, "distributionKind"_L1);
              t.participantName = optionalText(o, "participantName"_L1);
              t.dividendMovementID = optionalText(o, "dividendMovementID"_L1);
              t.capitalContributionID = optionalText(o, "capitalContributionID"_L1);
              return t;
          });
    s.attachments = list<Attachment>(required(root, "attachments"_L1), [](const QJsonObject &o) {
        return Attachment{
            text(o, "id"_L1),   optionalText(o, "transactionID"_L1),  text(o, "name"_L1),
            text(o, "mime"_L1), integer(required(o, "byteCount"_L1)), text(o, "createdAt"_L1)
        };
    });
    return s;
}

} // namespace viaQt

void BM_CodecDecodeSnapshot(benchmark::State &state)
{
    const QByteArray &bytes = encodedSnapshot();
    for (auto _ : state) {
        const auto decoded = Json::decode<LedgerSnapshot>(bytes);
        benchmark::DoNotOptimize(decoded.transactions.size());
    }
    if (Json::decode<LedgerSnapshot>(bytes) != snapshot())
        state.SkipWithError("decoded snapshot differs from the generated one");
    setCounters(state);
}
BENCHMARK(BM_CodecDecodeSnapshot)->Unit(benchmark::kMillisecond);

// The floor under any decode: simdjson's DOM parse of the same bytes, parser reused.
void BM_BareSimdjsonParse(benchmark::State &state)
{
    const QByteArray &bytes = encodedSnapshot();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(bytes.constData(), size_t(bytes.size())).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    setCounters(state);
}
BENCHMARK(BM_BareSimdjsonParse)->Unit(benchmark::kMillisecond);

void BM_QJsonDocumentDecodeSnapshot(benchmark::State &state)
{
    const QByteArray &bytes = encodedSnapshot();
    for (auto _ : state) {
        const LedgerSnapshot decoded = viaQt::decode(bytes);
        benchmark::DoNotOptimize(decoded.transactions.size());
    }
    if (viaQt::decode(bytes) != snapshot())
        state.SkipWithError("QJsonDocument decode differs from the generated snapshot");
    setCounters(state);
}
BENCHMARK(BM_QJsonDocumentDecodeSnapshot)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
