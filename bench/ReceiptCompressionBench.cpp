// Preparing receipts for upload: a 12-megapixel JPEG photo (4000 by 3000, about 5 MB), the same
// picture as a 12-megapixel HEIC (made with libheif's encoder when it has one), and a 2880 by
// 1800 PNG screenshot. Each figure comes with the process's peak resident memory while the
// preparation ran, and how far that peak rose above the memory held before it started.
#include "BenchHarness.h"

#include "receipts/ReceiptCompressor.h"
#include "support/ReceiptSamples.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

QImage screenshot()
{
    QImage image(2880, 1800, QImage::Format_RGB32);
    image.fill(QColor(246, 246, 248));
    QPainter painter(&image);
    painter.fillRect(0, 0, 520, 1800, QColor(232, 234, 238));
    QFont font = painter.font();
    font.setPixelSize(26);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 30));
    for (int row = 0; row < 40; ++row) {
        painter.drawText(QPoint(600, 80 + row * 42),
                         QStringLiteral("2026-03-%1   Kas Operasional   Biaya kantor   IDR %2")
                             .arg(row % 28 + 1, 2, 10, QLatin1Char('0'))
                             .arg((row + 1) * 125'000));
        painter.drawText(QPoint(40, 80 + row * 42), QStringLiteral("Menu item %1").arg(row));
    }
    return image;
}

// Lets the peak resident figure start again from what is resident now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void prepare(benchmark::State &state, const QByteArray &input, const QString &name,
             const QString &mime)
{
    if (input.isEmpty()) {
        state.SkipWithError("no input (HEIC needs libheif's HEVC encoder)");
        return;
    }
    qint64 peak = 0;
    qint64 rise = 0;
    qint64 output = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        const qint64 before = Bench::statusKilobytes("VmRSS:");
        state.ResumeTiming();
        const PreparedReceipt prepared = ReceiptCompressor::prepare(input, name, mime);
        benchmark::DoNotOptimize(prepared.data.data());
        state.PauseTiming();
        const qint64 high = Bench::statusKilobytes("VmHWM:");
        peak = std::max(peak, high);
        rise = std::max(rise, high - before);
        output = prepared.data.size();
        state.ResumeTiming();
    }
    state.counters["input_MB"] = double(input.size()) / 1e6;
    state.counters["output_MB"] = double(output) / 1e6;
    state.counters["peak_rss_MB"] = double(peak) / 1024;
    state.counters["peak_rise_MB"] = double(rise) / 1024;
}

const QImage &photoImage()
{
    static const QImage image = ReceiptSamples::photo(QSize(4000, 3000), 42);
    return image;
}

void JpegPhoto12MP(benchmark::State &state)
{
    static const QByteArray input = ReceiptSamples::jpeg(photoImage(), 88);
    prepare(state, input, QStringLiteral("IMG_2041.JPG"), QStringLiteral("image/jpeg"));
}

void HeicPhoto12MP(benchmark::State &state)
{
    static const QByteArray input = ReceiptSamples::heic(photoImage(), 80);
    prepare(state, input, QStringLiteral("IMG_2042.HEIC"), QStringLiteral("image/heic"));
}

void PngScreenshot(benchmark::State &state)
{
    static const QByteArray input = ReceiptSamples::png(screenshot());
    prepare(state, input, QStringLiteral("Screenshot.png"), QStringLiteral("image/png"));
}

BENCHMARK(JpegPhoto12MP)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(HeicPhoto12MP)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PngScreenshot)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // Drawing the sample texts needs fonts, which need a GUI application object.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
