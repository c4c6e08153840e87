// A chooser of the capital sheets (a participant, a fund account) narrower than the name it shows
// ends the name in an ellipsis, as a one-line text does, instead of cutting it in the middle of a
// letter; a name that fits is drawn as it is.
#include "foundation/LedgerStyle.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

namespace {
namespace chooser {

QImage drawn(QComboBox &box)
{
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    box.render(&image);
    return image;
}

// What the chooser shows drawn with `text` in place of its current choice.
QImage drawnShowing(QComboBox &box, const QString &text)
{
    QComboBox same;
    same.setStyle(box.style());
    same.setFont(box.font());
    same.addItem(text);
    same.setFixedSize(box.size());
    return drawn(same);
}

// The width the style leaves for the choice's text.
int textRoom(const QComboBox &box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = false;
    return box.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box)
        .width();
}

} // namespace chooser
} // namespace

using namespace chooser;

TEST(CapitalChooserElisionTest, AChoiceWiderThanItsChooserEndsInAnEllipsis)
{
    useTestFonts();
    LedgerStyle style;
    const struct
    {
        const char *what;
        QString text;
        bool shortened;
    } cases[] = {
        { "a name with spaces", QStringLiteral("Sinar Mas Agro Resources and Technology Tbk"),
          true },
        { "an unbroken name", QStringLiteral("CÔNGTYTRÁCHNHIỆMHỮUHẠNTHƯƠNGMẠIDỊCHVỤXUẤTNHẬPKHẨU"),
          true },
        { "a short name", QStringLiteral("Ana"), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QComboBox box;
        box.setStyle(&style);
        box.addItem(c.text);
        box.setFixedSize(160, box.sizeHint().height());
        const QString shown
            = box.fontMetrics().elidedText(c.text, Qt::ElideRight, textRoom(box) - 2);
        EXPECT_EQ(shown != c.text, c.shortened);
        EXPECT_TRUE(drawn(box) == drawnShowing(box, shown));
    }
}
