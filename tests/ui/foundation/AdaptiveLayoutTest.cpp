/*
 * Lays out real widgets at chosen widths and checks where their children land, along with the text
 * widths that grid cells are sized from. The layout tests load the test fonts before creating any
 * widget, pass the container through layOut, and only then read geometry. Where a breakpoint
 * depends on the font, the width comes from a size hint instead of a fixed number.
 */
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerTextMetrics.h"
#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Word wrap makes the label's height depend on its width. It is returned without a parent, so the
// caller has to hand it to a container.
QLabel *wrapping(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// The height follows from the width, so the width is the only input. Activating the layout places
// the children at once, without waiting for the event loop; the widget must therefore have a
// layout.
void layOut(QWidget &widget, int width)
{
    widget.resize(width, widget.heightForWidth(width));
    widget.show();
    widget.layout()->activate();
}

TEST(AdaptiveLayoutTest, PairMovesTheValueUnderTheLabelWhenBothDoNotFit)
{
    useTestFonts();
    QLabel *label = wrapping("Total income for the period");
    auto *value = new QLabel("12,345,678.90 IDR");
    LedgerAdaptivePair pair(label, value, 12, 4);
    // The natural one-line width: the pair must fit at exactly this width and stack one pixel
    // below it.
    const int needed = pair.sizeHint().width();

    layOut(pair, needed);
    EXPECT_EQ(value->y(), label->y());
    // QRect::right() is the last pixel inside, hence the + 1 to reach the edge; bottom() works the
    // same way below.
    EXPECT_EQ(value->geometry().right() + 1, needed);
    EXPECT_TRUE(GalleryRenderer::clippedTexts(&pair).isEmpty());

    layOut(pair, needed - 1);
    EXPECT_EQ(value->x(), 0);
    EXPECT_EQ(value->y(), label->geometry().bottom() + 1 + 4);
    EXPECT_EQ(label->width(), needed - 1);
    EXPECT_TRUE(GalleryRenderer::clippedTexts(&pair).isEmpty());

    // Far narrower: the label wraps onto more lines and still shows all of its text.
    layOut(pair, 90);
    EXPECT_GT(label->height(), value->height());
    EXPECT_TRUE(GalleryRenderer::clippedTexts(&pair).isEmpty())
        << GalleryRenderer::clippedTexts(&pair).join('\n').toStdString();
}

// A page title beside buttons a page may not have: without them the title keeps its place at the
// leading edge, and a shown value goes on sitting at the trailing edge.
TEST(AdaptiveLayoutTest, APairWithItsValueHiddenKeepsItsLabelAtTheLeadingEdge)
{
    useTestFonts();
    QLabel *label = wrapping("Financial features");
    auto *value = new QPushButton("Save settings");
    LedgerAdaptivePair pair(label, value, 12, 4);
    // Hidden and shown again on the same pair, so the layout has to follow visibility each time it
    // is activated.
    value->hide();
    layOut(pair, 600);
    EXPECT_EQ(label->x(), 0);
    EXPECT_LE(label->width(), 600);

    value->show();
    layOut(pair, 600);
    EXPECT_EQ(label->x(), 0);
    EXPECT_EQ(value->geometry().right() + 1, 600);
}

TEST(AdaptiveLayoutTest, ActionsSitAtTheTrailingEdgeOrStackAtTheirOwnWidth)
{
    useTestFonts();
    LedgerAdaptiveActions actions(8);
    auto *cancel = new QPushButton("Cancel");
    auto *save = new QPushButton("Save");
    actions.addWidget(cancel);
    actions.addWidget(save);
    layOut(actions, 400);
    EXPECT_EQ(save->geometry().right() + 1, 400);
    EXPECT_EQ(cancel->y(), save->y());

    // Room for Cancel and 4 pixels more, less than the gap of 8 alone, so Save cannot stand beside
    // it.
    layOut(actions, cancel->sizeHint().width() + 4);
    EXPECT_EQ(cancel->x(), 0);
    EXPECT_EQ(save->x(), 0);
    EXPECT_EQ(save->y(), cancel->geometry().bottom() + 1 + 8);
    EXPECT_EQ(save->width(), save->sizeHint().width());
}

TEST(AdaptiveLayoutTest, GridFillsRowsWithEqualCells)
{
    useTestFonts();
    QWidget host;
    auto *grid = new LedgerAdaptiveGridLayout(100, 10, 6, &host);
    QList<QLabel *> cells;
    for (const char *text : { "Office", "Transport", "Meals", "Premises", "People" }) {
        cells.append(wrapping(QString::fromLatin1(text)));
        grid->addWidget(cells.last());
    }
    // Two columns fit, as three would need 3 * 100 + 2 * 10 = 320. Each cell gets (230 - 10) / 2 =
    // 110, the second starts at 120, and the fifth child opens the third row.
    layOut(host, 230);
    EXPECT_EQ(cells[0]->geometry(), QRect(0, 0, 110, cells[0]->height()));
    EXPECT_EQ(cells[1]->x(), 120);
    EXPECT_EQ(cells[4]->x(), 0);
    EXPECT_GT(cells[4]->y(), cells[2]->y());
}

TEST(AdaptiveLayoutTest, TextMetrics)
{
    useTestFonts();
    // Without labels the cell is five times the size passed in: 5 * 12 = 60 and 5 * 24 = 120.
    EXPECT_EQ(LedgerTextMetrics::gridCellWidth({}, 12, 0), 60);
    EXPECT_EQ(LedgerTextMetrics::gridCellWidth({}, 24, 0), 120);
    EXPECT_EQ(LedgerTextMetrics::gridCellWidth({ "Pneumonoultramicroscopicsilicovolcanoconiosis" },
                                               12, 12),
              144);
    const double regular = LedgerTextMetrics::width("Ledger", 12);
    EXPECT_EQ(regular, std::ceil(regular));
    EXPECT_EQ(LedgerTextMetrics::width("Ledger", 12, QFont::Black), regular);
    EXPECT_GT(LedgerTextMetrics::width("Ledger", 12, QFont::Bold), regular);
    // A label of short words is about a third of its width plus padding.
    const QString label = "Office supplies and stationery for the team";
    const double third = LedgerTextMetrics::width(label, 12) / 3;
    // The padding is added before rounding up: a width of 250 would give 83.3 + 8 = 91.3, so 92.
    EXPECT_EQ(LedgerTextMetrics::gridCellWidth({ label }, 12, 8), std::ceil(third + 8));
}

} // namespace
