// Where an allocation row puts its figures at each width: beside the texts, under them in three
// columns, or one a line; at no width may an amount be cut or leave the row.
#include "dividends/DividendBatchRowGeometry.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Every character is 7 points wide and every line 16 tall; text wraps between words.
QSizeF batchGeometryMeasure(const QString &text, DividendBatchRowGeometry::TextRole,
                            std::optional<double> width)
{
    const double natural = 7.0 * text.size();
    if (!width || natural <= *width)
        return { natural, 16 };
    double widest = 0;
    double line = 0;
    int lines = 1;
    for (const QString &word : text.split(u' ')) {
        const double w = 7.0 * word.size();
        const double next = line == 0 ? w : line + 7 + w;
        if (line > 0 && next > *width) {
            widest = std::max(widest, line);
            line = w;
            ++lines;
        } else {
            line = next;
        }
    }
    return { std::max(widest, line), 16.0 * lines };
}

DividendBatchRowGeometry::Texts batchGeometryTexts(const QString &amount)
{
    return { QStringLiteral("December 2026"),
             QStringLiteral("Awaiting settlement"),
             { QStringLiteral("Entitlement"), QStringLiteral("Settled"), QStringLiteral("Unpaid") },
             { amount, amount, amount } };
}

bool batchGeometryOverlap(const QRectF &a, const QRectF &b)
{
    return a.intersected(b).width() > 0.5 && a.intersected(b).height() > 0.5;
}

} // namespace

TEST(DividendBatchRowGeometryTest, AmountsAlwaysShowWholeInsideTheRow)
{
    using Arrangement = DividendBatchRowGeometry::Arrangement;
    struct Case
    {
        const char *amount;
        double width;
        Arrangement expected;
    };
    // "USD 10,000.00" is 91 wide: three columns need 3 × 91 + 32 = 305; the texts 27 + 133.
    const Case cases[] = {
        { "USD 10,000.00", 900, Arrangement::beside },
        { "USD 10,000.00", 27 + 133 + 12 + 305 + 18, Arrangement::beside },
        { "USD 10,000.00", 27 + 133 + 12 + 305 + 17, Arrangement::below },
        { "USD 10,000.00", 460, Arrangement::below },
        { "USD 10,000.00", 27 + 305 + 18, Arrangement::below },
        { "USD 10,000.00", 27 + 305 + 17, Arrangement::stacked },
        { "IDR 125,000,000,000.00", 460, Arrangement::stacked },
        // Narrower than caption and amount together: the amount goes under its caption.
        { "IDR 125,000,000,000.00", 200, Arrangement::stacked },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " at " + std::to_string(c.width));
        const auto texts = batchGeometryTexts(QString::fromLatin1(c.amount));
        const auto f = DividendBatchRowGeometry::place(texts, batchGeometryMeasure, c.width);
        EXPECT_EQ(f.arrangement, c.expected);
        const QRectF row(0, 0, c.width, f.height);
        const double needed = batchGeometryMeasure(texts.amounts[0], {}, std::nullopt).width();
        for (int i = 0; i < 3; ++i) {
            const QRectF &amount = f.amounts[i];
            SCOPED_TRACE(i);
            EXPECT_TRUE(row.contains(amount));
            EXPECT_TRUE(row.contains(f.captions[i]));
            // Whole: either on one line at its natural width, or wrapped to more lines.
            EXPECT_TRUE(amount.width() >= needed || amount.height() > 16);
            EXPECT_GE(amount.height(), 16);
            EXPECT_FALSE(batchGeometryOverlap(amount, f.period));
            EXPECT_FALSE(batchGeometryOverlap(amount, f.state));
            EXPECT_FALSE(batchGeometryOverlap(amount, f.chevron));
            EXPECT_FALSE(batchGeometryOverlap(amount, f.captions[i]));
            for (int j = i + 1; j < 3; ++j)
                EXPECT_FALSE(batchGeometryOverlap(amount, f.amounts[j]));
        }
        EXPECT_LE(f.chevron.right(), c.width);
        EXPECT_GE(f.height, DividendBatchRowGeometry::kMinimumHeight);
    }
}

TEST(DividendBatchRowGeometryTest, EachArrangementReadsInOrder)
{
    const auto texts = batchGeometryTexts(QStringLiteral("USD 10,000.00"));
    const auto beside = DividendBatchRowGeometry::place(texts, batchGeometryMeasure, 900);
    // Beside: the figures end at the chevron, left to right, level with each other.
    EXPECT_LT(beside.period.left(), beside.amounts[0].left());
    EXPECT_LT(beside.amounts[0].right(), beside.amounts[1].left());
    EXPECT_LT(beside.amounts[1].right(), beside.amounts[2].left());
    EXPECT_EQ(beside.amounts[0].top(), beside.amounts[2].top());
    EXPECT_LT(beside.amounts[2].right(), beside.chevron.left());
    EXPECT_EQ(beside.height, DividendBatchRowGeometry::kMinimumHeight);

    // Below: one line of figures under the state, lined up with the texts.
    const auto below = DividendBatchRowGeometry::place(texts, batchGeometryMeasure, 460);
    EXPECT_GT(below.captions[0].top(), below.state.bottom());
    EXPECT_EQ(below.captions[0].left(), below.period.left());
    EXPECT_EQ(below.amounts[0].top(), below.amounts[2].top());
    EXPECT_GT(below.height, beside.height);

    // Stacked: entitlement, settled, payable from top to bottom, each caption by its amount.
    const auto stacked = DividendBatchRowGeometry::place(texts, batchGeometryMeasure, 340);
    ASSERT_EQ(stacked.arrangement, DividendBatchRowGeometry::Arrangement::stacked);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(stacked.captions[i].right(), stacked.amounts[i].left());
        EXPECT_TRUE(stacked.captions[i].center().y() >= stacked.amounts[i].top()
                    && stacked.captions[i].center().y() <= stacked.amounts[i].bottom());
        if (i > 0) {
            EXPECT_GT(stacked.amounts[i].top(), stacked.amounts[i - 1].bottom());
        }
    }
    EXPECT_GT(stacked.height, below.height);
}
