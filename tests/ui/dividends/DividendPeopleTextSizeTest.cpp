// The people section's amount columns at larger text sizes: measured at the size the amounts are
// drawn in, the table size (15 points at the standard size, growing with the text), so the
// table's longest amount keeps to one line.
#include "DividendPagesFixture.h"

#include "books/DividendSummary.h"
#include "dividends/DividendPeopleSection.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Ana and Budi allotted amounts as long as the books hold, none of it paid yet.
DividendState largeBook()
{
    DividendState book;
    book.participants = { { "p1", "Ana", std::nullopt, 6000, false },
                          { "p2", "Budi", std::nullopt, 4000, false } };
    book.batches = { BookBuilders::batch(
        "b1", "2026-02", "CNY", 9'000'000'000'000, "2026-02-10", "2026-02-10T08:00:00Z",
        { { "p1", "Ana", 6000, 7'777'777'777'777 }, { "p2", "Budi", 4000, 1'222'222'222'223 } }) };
    book.currencies = QList<QString>{ "CNY" };
    return book;
}

} // namespace

TEST(DividendPeopleTextSizeTest, TheLongestAmountKeepsToOneLineAtEveryTableTextSize)
{
    OfflineStore store(dividendPagesSnapshot());
    const DividendState book = largeBook();
    const DividendSummary current(book, "CNY", std::nullopt, QStringLiteral("2026-03-10"));
    const DividendSummary period(book, "CNY", QStringLiteral("2026-02-01"),
                                 QStringLiteral("2026-03-10"));
    double previous = 0;
    // The standard size and two larger ones short of the accessibility sizes, where the section
    // still lays out its table.
    for (int pixels : { 13, 17, 20 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize size(pixels);
        DividendPeopleSection section(*store, book, "CNY", current, period, [](const QString &) {});
        section.resize(1600, 600);
        section.show();
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        ASSERT_TRUE(section.showsTable());
        EXPECT_GT(section.valueWidth(), previous);
        previous = section.valueWidth();

        int amounts = 0;
        for (QAbstractButton *row : section.rows()) {
            for (const QLabel *label : row->findChildren<QLabel *>()) {
                if (!label->text().startsWith(QLatin1String("CNY")))
                    continue;
                ++amounts;
                EXPECT_EQ(label->font().pixelSize(), int(std::lround(15.0 * pixels / 13)))
                    << label->text().toStdString();
                const int oneLine = QFontMetrics(label->font()).horizontalAdvance(label->text());
                EXPECT_LE(oneLine, label->contentsRect().width())
                    << label->text().toStdString() << " wraps";
            }
        }
        EXPECT_EQ(amounts, 6);
    }
}
