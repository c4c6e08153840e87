// The kind colours a manager picks for the company reach every view that draws kinds, and the
// signed-in member's own colour map colours none of them.
#include "DividendPagesFixture.h"

#include "dashboard/CurrencyFundsDetail.h"
#include "dividends/DividendBookIndex.h"
#include "dividends/DividendMovementList.h"
#include "finance/OverviewRecordsSheet.h"
#include "foundation/LedgerTheme.h"
#include "foundation/TransactionColors.h"
#include "period/LedgerPeriod.h"
#include "ui/OfflineStore.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Within a map both kinds share one colour, so a single pixel count covers expense and income. The
// two maps share no colour, which makes a view that reads the wrong one visible.
const QMap<QString, QString> kCompanyChoice{ { "expense", "teal" }, { "income", "teal" } };
const QMap<QString, QString> kMemberChoice{ { "expense", "pink" }, { "income", "pink" } };

// The dividend book, an expense and a known bookkeeping start, with the company's and the
// member's colour maps differing.
LedgerSnapshot colouredSnapshot()
{
    LedgerSnapshot s = dividendPagesSnapshot();
    // The dates run from 5 January to 2 March 2026, after the bookkeeping start set below and
    // before the 10 March used by the funds sheet, so all three records count there.
    s.transactions[0].date = "2026-01-05";
    s.transactions[1].date = "2026-03-02";
    LedgerTransaction expense = dividendPagesRecord("t-e1", "cash", -1500);
    expense.kind = "expense";
    expense.date = "2026-02-01";
    s.transactions.append(expense);
    s.accounts[0].balances = { { "CNY", -10500 } };
    FinancialSettings books;
    books.bookkeepingStartDate = "2026-01-01";
    books.initializationMode = "fromBeginning";
    s.financialSettings = books;
    s.company.transactionColors = kCompanyChoice;
    s.currentMember.transactionColors = kMemberChoice;
    return s;
}

// Counts exact matches and ignores the alpha byte. Blended edge pixels do not count, so a result
// above zero means the colour was drawn solid somewhere.
int pixelsOf(const QImage &image, const QColor &colour)
{
    const QRgb wanted = colour.rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF) ? 1 : 0;
    }
    return count;
}

QImage grabbed(QWidget &widget)
{
    // Uses the size hint but at least 760 by 560, so that a small hint does not leave the rows
    // outside the picture.
    widget.resize(widget.sizeHint().expandedTo(QSize(760, 560)));
    widget.ensurePolished();
    return widget.grab().toImage();
}

// Paints the rows with the delegate directly, without a list view, so the picture depends on the
// model, the store and the options set here.
QImage movementRows(const LedgerStore &store)
{
    const DividendBookIndex index(&*store.snapshot());
    DividendMovementListModel model;
    model.setRows(
        index,
        { { "pay1", "payment", "Ana", std::nullopt }, { "a1", "advance", "Budi", std::nullopt } });
    DividendMovementDelegate delegate(store);
    QImage image(600, 200, QImage::Format_RGB32);
    // A new image has undefined contents, so it is filled first; leftover pixels could otherwise
    // match one of the colours being counted.
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    // The light palette is fixed to match the light scheme from which the test takes its expected
    // colours.
    option.palette = LedgerTheme::palette(LedgerTheme::ColorScheme::light);
    int top = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        // Each row gets 80 pixels, so the two rows fill 160 of the 200 and neither is cut off.
        option.rect = QRect(0, top, 600, 80);
        delegate.paint(&painter, option, model.index(row));
        top += 80;
    }
    return image;
}

QImage recordsSheet(LedgerStore &store)
{
    OverviewDrilldown scope;
    scope.transactionIDs = { "t-a1", "t-pay1" };
    OverviewRecordsSheet sheet(store, scope, PendingReceiptsBinding{});
    return grabbed(sheet);
}

QImage fundsSheet(LedgerStore &store)
{
    const QDateTime march(QDate(2026, 3, 10), QTime(12, 0));
    // The period is the whole year while the second date stands for the current moment, so the
    // January to March records all fall inside it.
    CurrencyFundsDetail sheet(store, QStringLiteral("CNY"),
                              LedgerPeriod(LedgerPeriodKind::year, march), march,
                              PendingReceiptsBinding{});
    return grabbed(sheet);
}

} // namespace

TEST(TransactionColorsReachTest, TheCompanysChoicesAreTheOnlyMap)
{
    const LedgerSnapshot coloured = colouredSnapshot();
    EXPECT_EQ(companyTransactionColors(coloured.company), kCompanyChoice);
    EXPECT_EQ(companyTransactionColors(std::optional(coloured)), kCompanyChoice);

    LedgerSnapshot memberOnly = coloured;
    // With the company's map gone the member's pink map is still in the snapshot, and the result
    // must be empty and not fall back to it. No snapshot at all gives an empty map as well.
    memberOnly.company.transactionColors.reset();
    EXPECT_TRUE(companyTransactionColors(std::optional(memberOnly)).isEmpty())
        << "a member's own map is never the page's";
    EXPECT_TRUE(companyTransactionColors(std::optional<LedgerSnapshot>()).isEmpty());
}

TEST(TransactionColorsReachTest, EveryViewDrawsKindsInTheCompanysColours)
{
    OfflineStore offline;
    LedgerStore &store = *offline;
    // The snapshot has to be in the store before any view is built, since the views take their
    // colours from it.
    LedgerStoreTestAccess::setSnapshot(store, colouredSnapshot());

    const auto scheme = LedgerTheme::ColorScheme::light;
    // Three reference colours for the same kind: the company's, the member's and the one used
    // without a map. The last catches a view that ignores both maps, which a check against the
    // member's colour alone would miss.
    const QColor company = LedgerTheme::transaction("expense", scheme, kCompanyChoice);
    const QColor member = LedgerTheme::transaction("expense", scheme, kMemberChoice);
    const QColor fallback = LedgerTheme::transaction("expense", scheme, {});
    struct Case
    {
        const char *view;
        std::function<QImage(LedgerStore &)> render;
    } cases[] = {
        { "dividend movements", movementRows },
        { "records behind a figure", recordsSheet },
        { "one currency's funds", fundsSheet },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view);
        const QImage image = c.render(store);
        // The first check needs the company's colour to appear, which also rules out a blank
        // picture passing; the next two need the other colours to be absent entirely.
        EXPECT_GT(pixelsOf(image, company), 0);
        EXPECT_EQ(pixelsOf(image, member), 0);
        EXPECT_EQ(pixelsOf(image, fallback), 0);
    }
}
