// Each row of the capital record lists is laid out, and is as tall, as its own texts make it: a
// long participant name, a wide amount or a wrapping kind line changes its own row and no other,
// and the line under a compact row's participant keeps to one line while it has room.
#include "CapitalFormFixture.h"

#include "capital/CapitalContributionsList.h"
#include "capital/CapitalPersonRecordList.h"
#include "period/LedgerDatePresentation.h"
#include "shared/CapitalComponents.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QImage>

#include <memory>

using namespace CapitalFormFixtureData;

namespace {

const QString kRowSizeTwelveWords = QStringLiteral(
    "Perusahaan Investasi Modal Bersama Nusantara Sejahtera Abadi Makmur Jaya Sentosa Raya Utama");

// A name of `length` characters: words of eleven letters, or one unbroken word.
QString rowSizeName(int length, bool spaces)
{
    QString name;
    while (name.size() < length)
        name += spaces && name.size() % 12 == 11 ? QLatin1Char(' ') : QLatin1Char('n');
    return name;
}

CapitalContribution rowSizeRecord(const QString &id, const QString &name, qint64 amount = 50000)
{
    CapitalContribution c
        = contributionRecord("", "p1", "CNY", amount, "2026-03-01", "2026-03-01T09:00:00Z");
    c.id = id;
    c.participantName = name;
    c.transactionID = QStringLiteral("t1");
    return c;
}

void rowSizeSettle()
{
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

template <class List> int rowSizeHeight(const List &list, int row)
{
    return list.visualRect(list.model()->index(row, 0)).height();
}

class CapitalRowSizeTest : public CapitalFormTest
{
protected:
    void SetUp() override
    {
        CapitalFormTest::SetUp();
        useApplicationStartup();
    }

    // The contributions list of `records` laid out `width` wide, in the table of `columns` or
    // compactly.
    std::unique_ptr<CapitalContributionsList>
    contributions(const QList<CapitalContribution> &records, int width,
                  const std::optional<CapitalContributionColumns> &columns)
    {
        auto list = std::make_unique<CapitalContributionsList>(*m_store);
        list->setRecords(records, QStringLiteral("en-US"), columns, 15 * CapitalTextStyle::scale());
        list->resize(width, 100);
        list->show();
        rowSizeSettle();
        return list;
    }

    std::unique_ptr<CapitalPersonRecordList>
    personRecords(const QList<CapitalContribution> &records, int width)
    {
        auto list = std::make_unique<CapitalPersonRecordList>(*m_store);
        list->setRecords(records, QStringLiteral("en-US"));
        list->resize(width, 100);
        list->show();
        rowSizeSettle();
        return list;
    }

    // Each row but the last of `list` (whose row has no divider under it) is as tall as the same
    // record's row among records like it alone: what another row holds changes nothing.
    template <class List, class Make>
    void expectOwnHeights(const List &list, const QList<CapitalContribution> &records, Make &&make)
    {
        QList<int> heights;
        for (int row = 0; row + 1 < records.size(); ++row) {
            CapitalContribution twin = records[row];
            twin.id += QStringLiteral("-twin");
            const auto alone = make(QList<CapitalContribution>{ records[row], twin });
            EXPECT_EQ(rowSizeHeight(list, row), rowSizeHeight(*alone, 0)) << "row " << row;
            heights.append(rowSizeHeight(list, row));
        }
        // Rows of different texts do differ, or the comparison proves nothing.
        EXPECT_NE(*std::min_element(heights.cbegin(), heights.cend()),
                  *std::max_element(heights.cbegin(), heights.cend()));
    }
};

} // namespace

TEST_F(CapitalRowSizeTest, AContributionRowBesideAVeryLongNameKeepsItsOwnHeight)
{
    const auto tableColumns = [](double width) {
        return CapitalContributions::columns(150, width, false);
    };
    struct Case
    {
        const char *name;
        QString longName;
        int width;
        bool table;
    } cases[] = {
        { "twelve words, compact", kRowSizeTwelveWords, 498, false },
        { "300 characters, compact", rowSizeName(300, true), 498, false },
        { "200 characters without a space, compact", rowSizeName(200, false), 420, false },
        { "twelve words, table", kRowSizeTwelveWords, 900, true },
        { "300 characters, table", rowSizeName(300, true), 900, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<CapitalContribution> records{ rowSizeRecord("r0", QStringLiteral("Ana")),
                                                  rowSizeRecord("r1", c.longName),
                                                  rowSizeRecord("r2", QStringLiteral("Budi")),
                                                  rowSizeRecord("r3", QStringLiteral("Chi")) };
        const std::optional<CapitalContributionColumns> columns
            = c.table ? tableColumns(c.width) : std::nullopt;
        ASSERT_EQ(columns.has_value(), c.table);
        const auto make = [&](const QList<CapitalContribution> &some) {
            return contributions(some, c.width, columns);
        };
        const auto list = make(records);
        expectOwnHeights(*list, records, make);
        // A short name keeps the least height of its form, the divider under it.
        const int least = (c.table ? 48 : 68) + CapitalRowHeights::kDivider;
        EXPECT_EQ(rowSizeHeight(*list, 0), least);
        EXPECT_GT(rowSizeHeight(*list, 1), least);
        if (!c.table) {
            // Its amount stays beside it; the long name's row stacks its amount under the name.
            const CapitalContributionDelegate &rows = *list->contributionDelegate();
            EXPECT_TRUE(rows.layout(0, c.width).sideBySide);
            EXPECT_FALSE(rows.layout(1, c.width).sideBySide);
        }
        // Nothing of any row is cut.
        for (int row = 0; row < records.size(); ++row) {
            QStyleOptionViewItem option;
            option.rect = list->visualRect(list->model()->index(row, 0));
            EXPECT_EQ(list->contributionDelegate()->cutTexts(option, list->model()->index(row, 0)),
                      QStringList())
                << "row " << row;
        }
    }
}

TEST_F(CapitalRowSizeTest, ARecordRowOfTheParticipantPanelKeepsItsOwnHeight)
{
    // At the accessibility text size, in a panel where the widest amount no longer fits beside
    // its day while the others do.
    const ScopedTextSize large(21);
    QList<CapitalContribution> records;
    for (const qint64 amount : { 50000LL, 7'777'777'777'700LL, 61000LL, 72000LL }) {
        CapitalContribution c = rowSizeRecord(QStringLiteral("r%1").arg(records.size()),
                                              QStringLiteral("Ana"), amount);
        c.currency = QStringLiteral("IDR");
        records.append(c);
    }
    records[2].reversedBy = QStringLiteral("r3");
    records[3].reversalOf = QStringLiteral("r2");
    const QString en = QStringLiteral("en-US");
    const QFontMetrics day(CapitalTextStyle::font(CapitalTextStyle::Role::caption));
    const QFontMetrics amount(
        CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::Medium));
    const int width = day.horizontalAdvance(LedgerDatePresentation::day(records[0].date, en)) + 8
        + (amount.horizontalAdvance(Money::format(records[0].amountMinor, "IDR", en))
           + amount.horizontalAdvance(Money::format(records[1].amountMinor, "IDR", en)))
            / 2;
    const auto make = [&](const QList<CapitalContribution> &some) {
        return personRecords(some, width);
    };
    const auto list = make(records);
    expectOwnHeights(*list, records, make);
    EXPECT_TRUE(list->recordDelegate()->layout(0, width).sideBySide);
    EXPECT_FALSE(list->recordDelegate()->layout(1, width).sideBySide);
}

TEST_F(CapitalRowSizeTest, TheLineUnderACompactRowsParticipantKeepsToOneLineWithRoom)
{
    const QList<CapitalContribution> records{ rowSizeRecord("r0", QStringLiteral("Ana")),
                                              rowSizeRecord("r1", QStringLiteral("Budi")) };
    // About 400 points beside the amount are free.
    const auto list = contributions(records, 560, std::nullopt);
    // The line is the only text in the muted colour.
    QPalette palette = list->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(255, 0, 0));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    list->setPalette(palette);
    const QImage drawn = list->viewport()->grab().toImage();
    const QRect row = list->visualRect(list->model()->index(0, 0));
    int first = -1;
    int last = -1;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            if (pixel.red() > pixel.green() + 60 && pixel.red() > pixel.blue() + 60) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    ASSERT_GE(first, 0);
    const QFontMetrics caption(CapitalTextStyle::font(CapitalTextStyle::Role::caption));
    EXPECT_LE(last - first + 1, caption.height())
        << "the line is drawn over " << last - first + 1 << " px, a line is " << caption.height();
}
