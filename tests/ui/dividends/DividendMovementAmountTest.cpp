// A movement's amount is never shortened. At the standard text sizes it keeps to one line as long
// as shrinking to 0.78 of its size lets it; past that, and at the accessibility sizes, it wraps
// between its figures (the currency code above the figure), never inside one. The largest amounts
// of the money rules, and beyond, stand whole in every text size from the standard to 1.8 times.
#include "DividendPagesFixture.h"

#include "dividends/DividendMovementList.h"
#include "dividends/DividendPersonDetail.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerWrappedText.h"
#include "foundation/ShellFonts.h"
#include "money/Money.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The book of the fixture kept in `currency`, Ana's payment of `amount` minor units.
LedgerSnapshot bookIn(const QString &currency, qint64 amount)
{
    LedgerSnapshot s = dividendPagesSnapshot();
    s.accounts[0].currencies = { currency };
    for (LedgerTransaction &t : s.transactions) {
        for (LedgerLeg &leg : t.legs)
            leg.currency = currency;
    }
    s.dividends->currencies = QList<QString>{ currency };
    for (DividendBatch &batch : s.dividends->batches)
        batch.currency = currency;
    for (DividendMovement &m : s.dividends->movements) {
        m.currency = currency;
        if (m.id == QLatin1String("pay1"))
            m.amountMinor = amount;
    }
    return s;
}

// What the person page's movement rows leave out of their texts.
QStringList cutInRows(const LedgerSnapshot &snapshot, int width)
{
    OfflineStore store(snapshot);
    DividendPersonDetail person(*store, QStringLiteral("p1"), snapshot.accounts[0].currencies[0],
                                false);
    person.resize(width, 900);
    person.show();
    QApplication::processEvents();
    QStringList cut;
    DividendMovementList *list = person.movementList();
    if (!list || list->model()->rowCount() == 0)
        return { QStringLiteral("no rows") };
    auto *delegate = qobject_cast<DividendMovementDelegate *>(list->itemDelegate());
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        const QModelIndex index = list->model()->index(row, 0);
        option.rect = list->visualRect(index);
        cut += delegate->cutTexts(option, index);
    }
    return cut;
}

} // namespace

TEST(DividendMovementAmountTest, TheLargestAmountsStandWholeAtEveryTextSize)
{
    useApplicationStartup();
    const struct
    {
        const char *currency;
        qint64 amount;
    } amounts[] = {
        { "IDR", 5'900'000'000'000'000 },
        { "IDR", Money::maximumMinor },
        { "VND", Money::maximumMinor },
        { "CNY", Money::maximumMinor },
    };
    for (const double scale : { 1.0, 1.15, 1.35, 1.5, 1.65, 1.8 }) {
        const ScopedTextSize size(int(std::lround(13 * scale)));
        for (const auto &a : amounts) {
            SCOPED_TRACE(std::to_string(scale) + " " + a.currency);
            const QStringList cut
                = cutInRows(bookIn(QString::fromLatin1(a.currency), a.amount), 620);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1String(" | ")).toStdString();
        }
    }
}

// Just too wide for its 156 points, an amount shrinks on its line rather than wrap; far too wide,
// it wraps between code and figure at its own size.
TEST(DividendMovementAmountTest, AnAmountShrinksToItsLeastScaleBeforeItWraps)
{
    useApplicationStartup();
    const QFont full = DividendMovementAmountFit::at(QStringLiteral("1"), 156).font;
    const double pixels = ShellFonts::points(full);
    // Digits after the code until the amount is a little wider than its place.
    QString amount = QStringLiteral("IDR 9");
    while (QFontMetricsF(full).horizontalAdvance(amount) <= 156)
        amount += QLatin1Char('0');
    const DividendMovementAmountFit shrunk = DividendMovementAmountFit::at(amount, 156);
    EXPECT_FALSE(shrunk.wraps);
    EXPECT_LT(QFontInfo(shrunk.font).pixelSize(), pixels);
    EXPECT_GE(QFontInfo(shrunk.font).pixelSize(), pixels * DividendMovementAmountFit::kLeastScale);
    EXPECT_LE(QFontMetricsF(shrunk.font).horizontalAdvance(amount), 156);

    const QString wide = QStringLiteral("IDR \u221259,000,000,000,000,000.00");
    const DividendMovementAmountFit wrapped = DividendMovementAmountFit::at(wide, 156);
    EXPECT_TRUE(wrapped.wraps);
    const LedgerWrappedText::Lines lines(wrapped.text, wrapped.font, 156);
    EXPECT_FALSE(lines.breaksInsideWord());
    ASSERT_EQ(lines.lineCount(), 2);
    EXPECT_EQ(lines.texts().first(), QStringLiteral("IDR"));
}
