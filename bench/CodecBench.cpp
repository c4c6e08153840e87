// Decoding and encoding a large batch of transaction commands through the one JSON codec: the
// size of a full CSV import, and of the same order as the snapshot the service returns after
// every change.
#include "model/JsonCodec.h"
#include "model/TransactionInput.h"

#include <QUuid>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Also the item count that setCounters reports, so generateInputs must append exactly one record
// per step.
constexpr int kRecords = 100'000;

QList<TransactionInput> generateInputs()
{
    static const char *const kinds[]
        = { "expense", "income", "transfer", "exchange", "refund", "opening" };
    static const char *const currencies[] = { "USD", "IDR", "VND", "CNY", "EUR", "JPY" };
    // An empty note, multi-byte UTF-8, and quotes with a line break that JSON must escape; hence
    // fromUtf8 below, where the plain ASCII lists use fromLatin1.
    static const char *const notes[] = { "",
                                         "Office rent",
                                         "打印纸和墨盒",
                                         "Bayar listrik bulan ini",
                                         "Tiền điện tháng 3",
                                         "Client \"lunch\"\nwith receipts" };
    // The fixed seed repeats the same draws in every run. Only the idempotency keys differ, and as
    // they are always 36 characters long, the encoded size stays the same.
    std::mt19937_64 random(20261213);
    // Takes the array by reference so that std::size still knows its length. Each pick advances
    // the shared generator, so adding or moving a draw changes everything generated after it.
    auto pick = [&](const auto &list) {
        return list[random() % std::size(list)];
    };

    QList<TransactionInput> inputs;
    inputs.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        // A fresh record each time, so optional fields set for one kind do not carry over to the
        // next.
        TransactionInput input;
        input.kind = QString::fromLatin1(pick(kinds));
        // Padded to two digits, so month 3 gives "2026-03"; days stop at 28, which exists in every
        // month.
        input.date = QStringLiteral("2026-%1-%2")
                         .arg(1 + random() % 12, 2, 10, QLatin1Char('0'))
                         .arg(1 + random() % 28, 2, 10, QLatin1Char('0'));
        input.note = QString::fromUtf8(pick(notes));
        input.currency = QString::fromLatin1(pick(currencies));
        input.amountMinor = qint64(random() % 9'000'000'000'000ull);
        input.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        input.sourceAccountID = QStringLiteral("acc-%1").arg(random() % 40);
        if (input.kind != QLatin1String("expense") && input.kind != QLatin1String("refund"))
            input.categoryID = QStringLiteral("cat-%1").arg(random() % 120);
        if (input.kind == QLatin1String("transfer") || input.kind == QLatin1String("exchange"))
            input.targetAccountID = QStringLiteral("acc-%1").arg(random() % 40);
        if (input.kind == QLatin1String("exchange")) {
            input.targetCurrency = QString::fromLatin1(pick(currencies));
            input.targetAmountMinor = qint64(random() % 9'000'000'000'000ull);
        }
        if (input.kind == QLatin1String("refund"))
            input.externalReference = QStringLiteral("INV-%1").arg(random() % 100000);
        // The count is drawn once, before the loop, and gives 0, 1 or 2 attachments.
        for (auto n = random() % 3; n > 0; --n)
            input.attachmentIDs.append(QStringLiteral("att-%1").arg(random() % 1'000'000));
        inputs.append(input);
    }
    return inputs;
}

const QList<TransactionInput> &inputs()
{
    // Generated on the first call and then kept. The decode check relies on this, since a second
    // generation would hold other random keys and never compare equal.
    static const QList<TransactionInput> generated = generateInputs();
    return generated;
}

const QByteArray &encodedInputs()
{
    static const QByteArray bytes = Json::encode(inputs());
    return bytes;
}

// Call it after the timing loop, when iterations() is the final count: 10 iterations report
// 1,000,000 items. "MB" is the size of one batch in millions of bytes, whatever the iteration
// count.
void setCounters(benchmark::State &state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * encodedInputs().size());
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
    state.counters["MB"] = double(encodedInputs().size()) / 1e6;
}

// The bare simdjson parse of the same bytes: the floor under the record decode.
void BM_ParseOnly(benchmark::State &state)
{
    // Fetched before the loop so that generating and encoding the batch is not timed.
    const QByteArray &bytes = encodedInputs();
    for (auto _ : state) {
        Json::Document document(bytes);
        benchmark::DoNotOptimize(document.root());
    }
    setCounters(state);
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

void BM_DecodeTransactionInputs(benchmark::State &state)
{
    const QByteArray &bytes = encodedInputs();
    for (auto _ : state) {
        const auto decoded = Json::decode<QList<TransactionInput>>(bytes);
        benchmark::DoNotOptimize(decoded.size());
    }
    // Decodes once more outside the timed loop, so the full comparison costs the measurement
    // nothing while a codec that loses or alters a field still fails the benchmark.
    if (Json::decode<QList<TransactionInput>>(bytes) != inputs())
        state.SkipWithError("decoded records differ from the generated ones");
    setCounters(state);
}
BENCHMARK(BM_DecodeTransactionInputs)->Unit(benchmark::kMillisecond);

void BM_EncodeTransactionInputs(benchmark::State &state)
{
    const QList<TransactionInput> &records = inputs();
    for (auto _ : state) {
        const QByteArray bytes = Json::encode(records);
        benchmark::DoNotOptimize(bytes.size());
    }
    // May encode the batch once more to learn its size, but only after timing has ended.
    setCounters(state);
}
BENCHMARK(BM_EncodeTransactionInputs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
