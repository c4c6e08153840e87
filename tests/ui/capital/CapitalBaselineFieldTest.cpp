// The baseline's amount fields: ideally the amount width beside a participant's name, and as
// narrow or as wide as the row when the row stacks.
#include "CapitalFormFixture.h"

#include "capital/CapitalActionForm.h"
#include "shared/CapitalComponents.h"
#include "support/FormEditing.h"
#include "support/TestFonts.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>

#include <cmath>

using namespace CapitalFormFixtureData;

TEST_F(CapitalFormTest, ABaselineAmountFieldIsIdeallyTheAmountWidthAndGrowsWithoutLimit)
{
    for (int pixels : { 13, 21 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize size(pixels);
        LedgerSnapshot s = capitalSnapshot();
        s.capital->participants[0].name = QStringLiteral("Ana Lima de Souza Pereira Santos");
        setSnapshot(s);
        SheetWindow window;
        const QPointer<CapitalActionForm> sheet = openedSheet<CapitalActionForm>(
            window, *m_store, formRoute(CapitalAction::kSetBaseline), false);
        ASSERT_TRUE(sheet);
        QApplication::processEvents();
        const int amountFieldWidth = int(220 * CapitalTextStyle::scale());

        QLineEdit *field = nullptr;
        for (QLineEdit *edit : sheet->findChildren<QLineEdit *>()) {
            if (edit->accessibleName() == QStringLiteral("Ana Lima de Souza Pereira Santos Amount"))
                field = edit;
        }
        ASSERT_TRUE(field);
        // The row's pair of name and field, laid out at a width of the test's choosing.
        QLayout *pair = field->parentWidget()->layout();
        ASSERT_TRUE(pair);
        const int nameWidth = [&] {
            for (QLabel *label : field->parentWidget()->findChildren<QLabel *>()) {
                if (label->text().startsWith(QStringLiteral("Ana")))
                    return int(
                        std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text())));
            }
            return 0;
        }();
        ASSERT_GT(nameWidth, 0);

        struct Case
        {
            const char *name;
            int width;
            int fieldWidth;
        } cases[] = {
            // Beside the name, flush with the trailing edge.
            { "one line", nameWidth + 12 + amountFieldWidth + 40, amountFieldWidth },
            // Stacked: the whole width, wider than the amount width or narrower than any
            // least width a field might keep.
            { "stacked wide", nameWidth + amountFieldWidth, nameWidth + amountFieldWidth },
            { "stacked narrow", 90, 90 },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            pair->setGeometry(QRect(0, 0, c.width, pair->heightForWidth(c.width)));
            EXPECT_EQ(field->width(), c.fieldWidth);
            EXPECT_EQ(field->geometry().right(), c.width - 1);
        }
        sheet->dismiss();
    }
}
