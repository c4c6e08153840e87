// Decoding the snapshot, which the service sends back after every change: a company with
// 10,000 and 100,000 transactions (two legs each) and 50 accounts, through the one JSON codec,
// against the bare simdjson parse of the same bytes, and (at 100,000) against a decode of the same
// records through QJsonDocument.
#include "GeneratedSnapshot.h"

#include "model/JsonCodec.h"
#include "model/LedgerSnapshot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <map>

namespace {

// The generated company of `transactions` records, made once per size.
const LedgerSnapshot &snapshot(int transactions = GeneratedSnapshot::kTransactions)
{
    // A std::map never moves its nodes, so a reference handed out for 10,000 records stays valid
    // after the 100,000 entry is added. A container that relocates its elements would leave
    // earlier callers with a dangling reference.
    static std::map<int, LedgerSnapshot> generated;
    auto it = generated.find(transactions);
    if (it == generated.end())
        it = generated.emplace(transactions, GeneratedSnapshot::make(transactions)).first;
    return it->second;
}

const QByteArray &encodedSnapshot(int transactions = GeneratedSnapshot::kTransactions)
{
    // The benchmarks fetch these bytes before their timed loop, so generating and encoding the
    // company stay out of the measurement. The reference stays good for the same reason as in
    // snapshot().
    static std::map<int, QByteArray> encoded;
    auto it = encoded.find(transactions);
    if (it == encoded.end())
        it = encoded.emplace(transactions, Json::encode(snapshot(transactions))).first;
    return it->second;
}

void setCounters(benchmark::State &state, int transactions = GeneratedSnapshot::kTransactions)
{
    // Call this after the timed loop, when state.iterations() holds the final count. With 20
    // iterations over 25,000,000 bytes it reports 500,000,000 bytes processed, from which the
    // library derives a rate, and an MB counter of 25 (decimal megabytes, not 1024-based).
    const qsizetype size = encodedSnapshot(transactions).size();
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
    state.counters["MB"] = double(size) / 1e6;
}

// The comparison decoder: the same records and the same rules (required members present and
// typed, integers exact) read through QJsonDocument. It throws on the first broken member.
namespace viaQt {

using namespace Qt::Literals::StringLiterals;

// Carries no data: a throw says only that the input broke a rule, not which member did.
struct Broken
{
};

// Checks presence only and leaves the type to the reader wrapped around it, as in
// integer(required(o, key)). An explicit null counts as missing.
QJsonValue required(const QJsonObject &o, QLatin1StringView key)
{
    // value() yields Undefined for an absent key instead of failing, which is why the test below
    // can cover absent and null together.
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

// Absent and null both become nullopt, but a value of another type still throws: a number under an
// optional key is broken input, not a missing one. An empty string is kept as a present value.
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
    // toInteger() returns the given default when the number is no exact qint64, so the lowest
    // qint64 doubles as the failure mark and the next test has to tell the two apart. For 1.5 the
    // mark comes back, 1.5 differs from -2^63, and it throws; a genuine -2^63 compares equal and
    // is returned.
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

// Applies `read` to each element in array order, so the result has the array's length and order.
// An element that is not an object throws, which abandons the whole list; an empty array gives an
// empty list.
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
    // The values are matched to Member's fields by position. Several neighbours are strings, so
    // swapping two of them would still compile and show up only when the decoded snapshot is
    // compared with the generated one.
    Member m{ text(o, "id"_L1),     text(o, "userID"_L1),
              text(o, "name"_L1),   text(o, "email"_L1),
              text(o, "role"_L1),   texts(required(o, "accountIDs"_L1)),
              text(o, "locale"_L1), boolean(required(o, "active"_L1)) };
    // When the key is absent or null the field keeps what the initialisation above left in it. An
    // empty array is different: it is assigned as an empty list.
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
    // fromJson() reports a syntax error through this object and not by throwing, so it is turned
    // into Broken here, as is a valid document whose top level is an array.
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
    // Set by name after the positional values because it may be absent, while the five before it
    // are required.
    s.company.approvalStatus = optionalText(company, "approvalStatus"_L1);
    s.currentMember = member(object(required(root, "currentMember"_L1)));
    // The same reader serves the current member and the list, so both follow identical rules.
    s.members = list<Member>(required(root, "members"_L1), member);
    s.accounts = list<Account>(required(root, "accounts"_L1), [](const QJsonObject &o) {
        Account a{ text(o, "id"_L1), text(o, "name"_L1), texts(required(o, "currencies"_L1)) };
        a.ownerMemberID = optionalText(o, "ownerMemberID"_L1);
        a.archived = boolean(required(o, "archived"_L1));
        const QJsonObject balances = object(required(o, "balances"_L1));
        // The keys are data here, not fixed names, so the object is walked instead of queried.
        // Each amount still passes through integer(), so a balance of 10.5 throws and is not
        // rounded.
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
        // Presence is tested, not the value, so a sort order of 0 is stored and only an absent or
        // null one is skipped.
        if (const QJsonValue v = o.value("sortOrder"_L1); !v.isUndefined() && !v.isNull())
            c.sortOrder = integer(v);
        c.presetID = optionalText(o, "presetID"_L1);
        return c;
    });
    s.transactions
        = list<LedgerTransaction>(required(root, "transactions"_L1), [](const QJsonObject &o) {
              // Filled by name, unlike the positional records, which keeps the long run of
              // optional strings from being mixed up.
              LedgerTransaction t;
              t.id = text(o, "id"_L1);
              t.kind = text(o, "kind"_L1);
              t.date = text(o, "date"_L1);
              t.note = text(o, "note"_L1);
              t.createdAt = text(o, "createdAt"_L1);
              t.memberID = text(o, "memberID"_L1);
              t.categoryID = optionalText(o, "categoryID"_L1);
              // This inner list runs once per transaction: with two legs each, 100,000
              // transactions mean 200,000 legs and as many exact integer checks, so its cost
              // weighs heavily in the measured time.
              t.legs = list<LedgerLeg>(required(o, "legs"_L1), [](const QJsonObject &l) {
                  return LedgerLeg{ text(l, "accountID"_L1), text(l, "currency"_L1),
                                    integer(required(l, "amountMinor"_L1)) };
              });
              // The key must be there even when nothing is attached: an empty array gives an empty
              // list, while leaving it out throws.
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
    // Read in field order again; only the transaction's id may be missing, which leaves that field
    // as nullopt.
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
    const int transactions = int(state.range(0));
    const QByteArray &bytes = encodedSnapshot(transactions);
    for (auto _ : state) {
        // The result lives for one iteration, so freeing the decoded records is timed along with
        // building them. The viaQt loop does the same, which keeps the two figures comparable.
        const auto decoded = Json::decode<LedgerSnapshot>(bytes);
        benchmark::DoNotOptimize(decoded.transactions.size());
    }
    // Done once after the loop, so neither the extra decode nor the comparison is timed. It checks
    // the full round trip: generated, encoded, decoded, equal.
    if (Json::decode<LedgerSnapshot>(bytes) != snapshot(transactions))
        state.SkipWithError("decoded snapshot differs from the generated one");
    setCounters(state, transactions);
}
BENCHMARK(BM_CodecDecodeSnapshot)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The floor under any decode: simdjson's DOM parse of the same bytes, parser reused.
void BM_BareSimdjsonParse(benchmark::State &state)
{
    const int transactions = int(state.range(0));
    const QByteArray &bytes = encodedSnapshot(transactions);
    // The parser owns the memory a parsed element points into, so it must outlive `root`, and the
    // next parse invalidates the previous one. Keeping it outside the loop lets later iterations
    // reuse its buffers.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        // This overload sees to simdjson's padding itself, so the plain QByteArray needs no spare
        // bytes past its end.
        if (parser.parse(bytes.constData(), size_t(bytes.size())).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("parse failed");
            // SkipWithError() only marks the run as failed; leaving the loop is up to the code.
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    setCounters(state, transactions);
}
BENCHMARK(BM_BareSimdjsonParse)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_QJsonDocumentDecodeSnapshot(benchmark::State &state)
{
    // Takes the default size and not an Arg, so its result stands beside the codec's 100,000 row
    // only while GeneratedSnapshot::kTransactions is that same number.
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
