// Reading typed amounts and writing display text: every keystroke in an amount field, every
// imported CSV amount and every amount cell on screen goes through these.
#include "money/CurrencyInfo.h"
#include "money/Money.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Every benchmark iteration walks all 4096 samples, so a reported time is for the whole batch:
// 1,000 µs per iteration is about 0.24 µs per amount.
constexpr int kAmounts = 4096;

// One amount in both directions: parsing `typed` under `currency` and `locale` must give exactly
// `amountMinor`, which BM_MoneyParse checks.
struct Sample
{
    qint64 amountMinor;
    QString currency;
    QString locale;
    QString typed; // the amount as a user of the locale types it, grouped or not
};

QList<Sample> generateSamples()
{
    static const char *const locales[] = { "zh-CN", "en-US", "id-ID", "vi-VN" };
    const QList<CurrencyInfo> &currencies = CurrencyInfo::supported();
    // The fixed seed gives the same samples on every run, so timings stay comparable. Adding,
    // removing or reordering a draw below changes every later sample.
    std::mt19937_64 random(4096);

    QList<Sample> samples;
    samples.reserve(kAmounts);
    for (int i = 0; i < kAmounts; ++i) {
        Sample sample;
        sample.currency = currencies[qsizetype(random() % currencies.size())].code;
        sample.locale = QString::fromLatin1(locales[random() % std::size(locales)]);
        // Magnitudes spread over every digit count up to the parse limit.
        qint64 bound = 10;
        // Between 0 and 12 further zeros: 2 gives a bound of 1000 and so an amount of 0 to 999.
        // Drawing the digit count first keeps short amounts common, where a single uniform draw
        // would make nearly all of them long.
        for (auto digits = random() % 13; digits > 0; --digits)
            bound *= 10;
        // The bound is capped before the remainder is taken, so the magnitude stays below
        // Money::maximumMinor, and the sign is applied afterwards.
        sample.amountMinor = qint64(random() % quint64(std::min(bound, Money::maximumMinor)));
        if (random() % 4 == 0)
            sample.amountMinor = -sample.amountMinor;

        if (random() % 2 == 0) {
            // Grouped: the display text without its code, with an ASCII sign.
            sample.typed = Money::format(sample.amountMinor, sample.currency, sample.locale)
                               .sliced(sample.currency.size() + 1)
                               .replace(QChar(0x2212), QLatin1Char('-'));
        } else {
            // The plain form has a decimal point, which Indonesian and Vietnamese samples need as
            // a comma to read back in their own locale.
            sample.typed = Money::decimalString(sample.amountMinor, sample.currency);
            if (sample.locale.startsWith(QLatin1String("id"))
                || sample.locale.startsWith(QLatin1String("vi")))
                sample.typed.replace(QLatin1Char('.'), QLatin1Char(','));
        }
        samples.append(sample);
    }
    return samples;
}

const QList<Sample> &samples()
{
    // Built once, on the first call. Each benchmark calls this ahead of its timed loop, so
    // generation is not measured.
    static const QList<Sample> generated = generateSamples();
    return generated;
}

void BM_MoneyParse(benchmark::State &state)
{
    const QList<Sample> &all = samples();
    for (auto _ : state) {
        for (const Sample &sample : all)
            benchmark::DoNotOptimize(Money::parse(sample.typed, sample.currency, sample.locale));
    }
    // Checked after the timed loop, so the comparison costs nothing in the figures; one mismatch
    // marks the run as failed.
    for (const Sample &sample : all) {
        if (Money::parse(sample.typed, sample.currency, sample.locale) != sample.amountMinor) {
            state.SkipWithError("a generated amount did not read back");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * all.size());
}
BENCHMARK(BM_MoneyParse)->Unit(benchmark::kMicrosecond);

// Half-typed and mistyped amounts: each refusal is a thrown MoneyError.
void BM_MoneyParseRefused(benchmark::State &state)
{
    // There must be eight entries, because the index is the low three bits of the amount. The mask
    // also works for negative amounts: -1 & 7 is 7, where -1 % 8 would be -1.
    static const char *const refused[]
        = { "", "1.2.3", "12,5", "1.234", "abc", "-", "99999999999999999999", "1.2x" };
    const QList<Sample> &all = samples();
    int64_t failures = 0;
    for (auto _ : state) {
        for (const Sample &sample : all) {
            try {
                benchmark::DoNotOptimize(
                    Money::parse(QString::fromLatin1(refused[sample.amountMinor & 7]),
                                 sample.currency, QStringLiteral("en-US")));
            } catch (const MoneyError &) {
                ++failures;
            }
        }
    }
    benchmark::DoNotOptimize(failures);
    state.SetItemsProcessed(int64_t(state.iterations()) * all.size());
}
BENCHMARK(BM_MoneyParseRefused)->Unit(benchmark::kMicrosecond);

void BM_MoneyFormat(benchmark::State &state)
{
    const QList<Sample> &all = samples();
    for (auto _ : state) {
        for (const Sample &sample : all)
            benchmark::DoNotOptimize(
                Money::format(sample.amountMinor, sample.currency, sample.locale));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * all.size());
}
BENCHMARK(BM_MoneyFormat)->Unit(benchmark::kMicrosecond);

// Takes no locale, unlike Money::format, so the samples' locales have no effect here.
void BM_MoneyDecimalString(benchmark::State &state)
{
    const QList<Sample> &all = samples();
    for (auto _ : state) {
        for (const Sample &sample : all)
            benchmark::DoNotOptimize(Money::decimalString(sample.amountMinor, sample.currency));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * all.size());
}
BENCHMARK(BM_MoneyDecimalString)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
