// How the capital pages' building blocks sit: a read-only row's label on the line of its value,
// and a currency card's content at the top of a card stretched by its neighbour.
#include "shared/CapitalComponents.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

QLabel *capitalRowLabelOf(const CapitalReadOnlyRow &row)
{
    for (QLabel *label : row.findChildren<QLabel *>()) {
        if (label->text() == row.labelText())
            return label;
    }
    return nullptr;
}

// Lays a widget out at a size and lets the layouts settle.
void capitalRowShow(QWidget &widget, QSize size)
{
    widget.resize(size);
    widget.show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

TEST(CapitalRowLayoutTest, ALabelSitsOnTheLineOfItsValue)
{
    useTestFonts();
    struct Case
    {
        const char *name;
        QString label;
        std::function<QWidget *()> value; // none: a text value
    };
    const Case cases[] = {
        { "text value", QStringLiteral("Ownership percentage"), nullptr },
        { "longer label", QStringLiteral("Unapplied advances at cutoff"), nullptr },
        { "list value", QStringLiteral("Fund account"),
          [] {
              auto *box = new QComboBox;
              box->addItem(QStringLiteral("Main operating account"));
              return box;
          } },
        { "field value", QStringLiteral("Name"),
          [] {
              return new QLineEdit(QStringLiteral("A"));
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *value = c.value ? c.value() : nullptr;
        std::unique_ptr<CapitalReadOnlyRow> row = value
            ? std::make_unique<CapitalReadOnlyRow>(c.label, value)
            : std::make_unique<CapitalReadOnlyRow>(c.label, QStringLiteral("37.50%"));
        // Wide enough for both on one line.
        capitalRowShow(*row, QSize(520, 200));
        QLabel *label = capitalRowLabelOf(*row);
        ASSERT_TRUE(label);
        QWidget *shown = value;
        if (!shown) {
            for (QLabel *l : row->findChildren<QLabel *>()) {
                if (l != label)
                    shown = l;
            }
        }
        ASSERT_TRUE(shown);
        const QRect labelFrame = label->geometry();
        const QRect valueFrame(shown->mapTo(label->parentWidget(), QPoint()), shown->size());
        ASSERT_LT(labelFrame.right(), valueFrame.left());
        // One line, not the two-line height of a wrapping label's own size hint: no taller than
        // its value, or than a line where the value is a shorter text. (A field or list is as tall
        // as two lines in the product's style.)
        EXPECT_LE(labelFrame.height(),
                  std::max(valueFrame.height(), label->fontMetrics().height() + 1));
        // The text centres of both agree within a pixel.
        EXPECT_NEAR(labelFrame.center().y(), valueFrame.center().y(), 1);
        EXPECT_TRUE(label->alignment() & Qt::AlignVCenter);
    }
}

TEST(CapitalRowLayoutTest, ACardStretchedByItsNeighbourKeepsItsContentAtTheTop)
{
    useTestFonts();
    CapitalCurrencyCard card(QStringLiteral("IDR"));
    auto *amount = new QLabel(QStringLiteral("IDR 10,500,000"));
    card.addWidget(amount);
    capitalRowShow(card, QSize(400, card.sizeHint().height()));
    const int natural = amount->y();
    // A taller card beside it in the grid row makes this one taller too.
    capitalRowShow(card, QSize(400, card.sizeHint().height() + 120));
    EXPECT_EQ(amount->y(), natural);
}

} // namespace
