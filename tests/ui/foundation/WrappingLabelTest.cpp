// The wrapping label of the names a member gives: one line while the text fits, more lines at a
// narrower width, inside a word where it has no space, and never wider than it is given; beside a
// checkbox in a row, a short name keeps the row one line high.
#include "foundation/LedgerWrappingLabel.h"
#include "support/TestFonts.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

TEST(LedgerWrappingLabelTest, ATextTakesOneLineWhileItFitsAndWrapsInsideAWordWhenItMust)
{
    useTestFonts();
    const int line = QFontMetrics(QFont()).height();
    struct Case
    {
        const char *name;
        QString text;
    } cases[] = {
        { "short", QStringLiteral("Dewi Lestari") },
        { "in words", QStringLiteral("Lotus Capital Partners ").repeated(8).trimmed() },
        { "without a space", QString(200, QLatin1Char('W')) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LedgerWrappingLabel label(c.text);
        const QSize natural = label.sizeHint();
        EXPECT_GE(natural.width(), QFontMetrics(label.font()).horizontalAdvance(c.text));
        EXPECT_LE(natural.height(), line + 2);
        EXPECT_EQ(label.heightForWidth(natural.width()), natural.height());
        // The narrowest width is small whatever the text; the height asked there is one line's.
        EXPECT_LE(label.minimumSizeHint().width(), line + 1);
        EXPECT_EQ(label.minimumSizeHint().height(), natural.height());
        if (c.text.size() < 20)
            continue;
        for (int width : { 300, 120 }) {
            EXPECT_GT(label.heightForWidth(width), 2 * line) << width;
            EXPECT_LE(LedgerWrappedText::Lines(c.text, label.font(), width).size().width(), width)
                << width;
        }
        EXPECT_GT(label.heightForWidth(120), label.heightForWidth(300));
    }
}

TEST(LedgerWrappingLabelTest, AShortNameBesideACheckboxKeepsTheRowOneLineHigh)
{
    useTestFonts();
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *box = new QCheckBox;
    auto *label = new LedgerWrappingLabel(QStringLiteral("Dewi Lestari"));
    layout->addWidget(box, 0, Qt::AlignTop);
    layout->addWidget(label, 1);
    const int oneLine = std::max(box->sizeHint().height(), label->sizeHint().height());
    EXPECT_EQ(row.sizeHint().height(), oneLine);
    EXPECT_EQ(row.heightForWidth(400), oneLine);
    row.resize(400, row.heightForWidth(400));
    row.show();
    EXPECT_LE(label->height(), oneLine);
    // Narrower than the name, the row grows by the lines the name now takes.
    EXPECT_GT(row.heightForWidth(box->sizeHint().width() + 40), oneLine);
}
