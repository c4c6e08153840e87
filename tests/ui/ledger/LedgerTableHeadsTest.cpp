// The ledger table's column heads in every language: each stands whole over its column's content,
// and two heads are as far apart as the rows' columns, so that a right-aligned head meeting the
// next one ("Jumlah" and "Bukti") does not read as one. Measured on what the header draws; the
// same test runs on an X display (tests/CMakeLists.txt), where text takes its real size.
#include "foundation/WrappingHeaderView.h"
#include "language/AppLanguage.h"
#include "ledger/LedgerDesktopTable.h"
#include "ledger/LedgerPageData.h"
#include "shared/LedgerRowText.h"

#include "support/SnapshotBuilders.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace SnapshotBuilders;

namespace {

// The pixel columns between `from` and `to` (exclusive) where the header draws something other
// than its background, above the rule along its bottom: the first and the last.
std::optional<std::pair<int, int>> inkBetween(const QImage &image, int from, int to)
{
    const QColor background = image.pixelColor(0, 0);
    auto differs = [&](const QColor &c) {
        return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
            + std::abs(c.blue() - background.blue())
            > 96;
    };
    std::optional<std::pair<int, int>> ink;
    for (int x = std::max(0, from); x < std::min(to, image.width()); ++x) {
        for (int y = 0; y < image.height() - 2; ++y) {
            if (differs(image.pixelColor(x, y))) {
                ink = ink ? std::pair(ink->first, x) : std::pair(x, x);
                break;
            }
        }
    }
    return ink;
}

TEST(LedgerTableHeadsTest, EveryHeadStandsWholeOverItsColumnAndKeepsTheRowsGap)
{
    useApplicationStartup();
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    s.accounts = { account("A", { "CNY" }, {}) };
    s.transactions = { record("e1", "expense", "2025-03-03", { leg("A", "CNY", -500) }) };
    const LedgerPageSource source{ s };
    LedgerBrowseState browsing;
    browsing.month = LedgerMonth(2025, 3);

    for (const QString &locale : AppLanguage::supportedLocales()) {
        // With the account column and without it.
        for (const int width : { 1000, 760 }) {
            SCOPED_TRACE(locale.toStdString() + " at " + std::to_string(width));
            const LedgerPageData data = LedgerPageData::derive(source, browsing, locale, true);
            const LedgerRowContext context(source.index(), locale, {}, {}, browsing.flow);
            LedgerDesktopTable table;
            table.resize(width, 300);
            table.ledgerModel()->rebuild(
                data.entries, context,
                LedgerTableModel::Look{ locale, LedgerTheme::ColorScheme::light, {} });
            table.modelRebuilt();
            table.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
            QApplication::processEvents();

            QHeaderView &header = *table.horizontalHeader();
            const QImage image = header.grab().toImage();
            const QFontMetrics metrics(header.font());
            const int spacing = int(table.columns().spacing);
            std::optional<std::pair<int, int>> previous;
            for (int column = 0; column < header.count(); ++column) {
                if (header.isSectionHidden(column))
                    continue;
                const QString head = table.model()->headerData(column, Qt::Horizontal).toString();
                SCOPED_TRACE(head.toStdString());
                const int left = header.sectionViewportPosition(column);
                const int right = left + header.sectionSize(column);
                const bool last = column == LedgerTableModel::ReceiptColumn;
                // Whole: the head fits its column's content, so nothing of it is cut.
                EXPECT_LE(metrics.horizontalAdvance(head), right - left - (last ? 0 : spacing));
                const std::optional<std::pair<int, int>> ink = inkBetween(image, left, right);
                ASSERT_TRUE(ink) << "nothing drawn";
                if (previous) {
                    // A glyph's side bearings may take a pixel on either side.
                    EXPECT_GE(ink->first - previous->second, spacing - 2)
                        << "the heads touch: " << previous->second << " then " << ink->first;
                }
                previous = ink;
            }
        }
    }
}

// At the largest text size, or on a narrow page, a head wider than its column ("Tài khoản / thành
// viên", "Mục đích / danh mục") goes on over more lines at its full height; the header grows to
// hold them and nothing of a head is cut.
TEST(LedgerTableHeadsTest, AHeadWiderThanItsColumnWrapsAndTheHeaderHoldsItsLines)
{
    useApplicationStartup();
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    s.accounts = { account("A", { "CNY" }, {}) };
    s.transactions = { record("e1", "expense", "2025-03-03", { leg("A", "CNY", -500) }) };
    const LedgerPageSource source{ s };
    LedgerBrowseState browsing;
    browsing.month = LedgerMonth(2025, 3);
    struct Case
    {
        const char *what;
        int pixels;
        int width;
    } const cases[] = {
        { "the largest text size", 23, 1000 },
        { "a narrow page", 13, 760 },
    };
    for (const Case &c : cases) {
        for (const QString &locale : AppLanguage::supportedLocales()) {
            SCOPED_TRACE(std::string(c.what) + " in " + locale.toStdString());
            const ScopedTextSize textSize(c.pixels);
            const LedgerPageData data = LedgerPageData::derive(source, browsing, locale, true);
            const LedgerRowContext context(source.index(), locale, {}, {}, browsing.flow);
            LedgerDesktopTable table;
            table.resize(c.width, 300);
            table.ledgerModel()->rebuild(
                data.entries, context,
                LedgerTableModel::Look{ locale, LedgerTheme::ColorScheme::light, {} });
            table.modelRebuilt();
            table.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
            QApplication::processEvents();

            auto *header = qobject_cast<WrappingHeaderView *>(table.horizontalHeader());
            ASSERT_NE(header, nullptr);
            const QFontMetrics metrics(header->font());
            int tallest = 0;
            for (int column = 0; column < header->count(); ++column) {
                if (header->isSectionHidden(column))
                    continue;
                const QString head = table.model()->headerData(column, Qt::Horizontal).toString();
                SCOPED_TRACE(head.toStdString());
                const QStringList lines = header->headingLines(column);
                EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')),
                          QString(head).remove(QLatin1Char(' ')));
                const int room
                    = header->headingRect(QRect(0, 0, header->sectionSize(column), 1), column)
                          .width();
                for (const QString &line : lines)
                    EXPECT_LE(metrics.horizontalAdvance(line), room) << line.toStdString();
                tallest = std::max(tallest, int(lines.size()) * metrics.height());
            }
            EXPECT_GE(header->height(), tallest);
        }
    }
}

} // namespace
