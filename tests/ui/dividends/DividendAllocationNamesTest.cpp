// The allocation sheet with participant names as long as the books keep, in words and without a
// space, at the standard and an accessibility text size: each name wraps beside its checkbox at
// its full height, clicking it still ticks the box, and nothing reaches past the sheet's edge.
#include "DividendFormFixture.h"

#include "dividends/DividendActionForm.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerWrappingButton.h"
#include "model/CommandTextLimits.h"
#include "support/TestFonts.h"
#include "ui/PastViewportEdge.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>

using namespace DividendFormFixtureData;

namespace {

// Handling one layout request can resize widgets and post further requests, so a single pass may
// leave nested layouts unfinished. The null receiver delivers the pending requests of all objects.
void settleAllocationSheet()
{
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// Builds exactly kShortText characters. With spaces, every eleventh character is one: ten letters,
// a space, ten letters and so on. Without them there is no word boundary to break at, so the name
// has to break inside the run of letters.
QString longParticipantName(bool spaced)
{
    QString name;
    while (name.size() < CommandTextLimits::kShortText)
        name += spaced && name.size() % 11 == 10 ? QLatin1Char(' ') : QLatin1Char('M');
    return name;
}

} // namespace

TEST_F(DividendFormTest, ALongParticipantNameWrapsBesideItsCheckboxWithinTheSheet)
{
    useApplicationStartup();
    for (const double scale : { 1.0, LedgerTextSize::kAccessibilityFactor }) {
        // Rounding up keeps the whole-pixel size from falling below the scaled one; at scale 1.0
        // it is 13.
        const ScopedTextSize size(int(std::ceil(13 * scale)));
        for (const bool spaced : { true, false }) {
            SCOPED_TRACE(std::to_string(scale) + (spaced ? " in words" : " without spaces"));
            const QString name = longParticipantName(spaced);
            changeSnapshot(
                [&name](LedgerSnapshot &s) { s.dividends->participants[0].name = name; });
            // Declared before the sheet, so the sheet is destroyed first and the window it was
            // given outlives it.
            SheetWindow window;
            DividendActionForm sheet(*m_store, dividendRoute(DividendAction::kAllocate), false,
                                     true, &window);
            sheet.open();
            QApplication::setActiveWindow(&sheet);
            DividendFormState &state = sheet.model().state();
            // The state is filled in directly rather than through the fields, so changed() has to
            // follow before the sheet is measured. The ratios 60 and 40 add up to 100, and the
            // assertion on the preview confirms that the form accepted the input.
            state.selectedPeople = { QStringLiteral("p1"), QStringLiteral("p2") };
            state.ratios[QStringLiteral("p1")] = QStringLiteral("60");
            state.ratios[QStringLiteral("p2")] = QStringLiteral("40");
            state.amount = QStringLiteral("1000");
            sheet.model().changed();
            settleAllocationSheet();
            ASSERT_TRUE(sheet.model().preview().has_value());

            // Taken once the layout has settled and compared at the end, so that unticking and
            // ticking the name must leave the sheet's size alone.
            const QSize requested = sheet.size();
            auto *ratio = sheet.findChild<QLineEdit *>(QStringLiteral("dividendRatio-p1"));
            ASSERT_TRUE(ratio);
            QScrollArea *scroll = enclosingScrollArea(ratio);
            ASSERT_TRUE(scroll);
            // A maximum of 0 means there is nothing to scroll to sideways.
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
            EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
            const QStringList past = pastViewportRightEdge(*scroll);
            EXPECT_TRUE(past.isEmpty()) << past.join(QStringLiteral(", ")).toStdString();
            const QRect shown = scroll->viewport()->rect();

            // The name beside the box, on as many lines as it takes, none of them cut.
            auto *check = sheet.findChild<QCheckBox *>(QStringLiteral("dividendCheck-p1"));
            ASSERT_TRUE(check);
            EXPECT_EQ(check->text(), name);
            QStyleOptionButton option;
            // The style needs the checkbox's current rectangle and state to say where the box and
            // its text lie. The text rectangle also gives the point clicked further down.
            option.initFrom(check);
            const QRect box
                = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
            const QRect text
                = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
            EXPECT_GE(text.left(), box.right());
            // Taller than two lines proves that the name wrapped, and the next check that the
            // height given covers what the text needs at this width.
            EXPECT_GT(check->height(), 2 * QFontMetrics(check->font()).lineSpacing());
            EXPECT_LE(check->heightForWidth(check->width()), check->height());
            // QRect::right() is the last pixel inside, one less than left plus width. In a
            // viewport 500 wide it is 499, while a checkbox that just fits has its edge at 500,
            // hence the + 1.
            EXPECT_LE(check->mapTo(scroll->viewport(), QPoint(check->width(), 0)).x(),
                      shown.right() + 1);
            EXPECT_EQ(check->accessibleName(), name);
            // A short name beside it keeps its row one line high.
            auto *shortCheck
                = sheet.findChild<LedgerWrappingCheckBox *>(QStringLiteral("dividendCheck-p2"));
            ASSERT_TRUE(shortCheck);
            EXPECT_EQ(shortCheck->text(), QStringLiteral("Budi"));
            // The limit is the checkbox's own size around a text one line high, with two pixels to
            // spare, so a long neighbour can't stretch this row unnoticed.
            const int oneLine = QFontMetrics(shortCheck->font()).height() + 2;
            EXPECT_LE(shortCheck->height(), shortCheck->around(QSize(1, oneLine)).height());

            // A click on the name ticks the box, as a click on a checkbox's text does.
            scroll->ensureWidgetVisible(check);
            // The click lands in the middle of the text, away from the box. p1 starts selected, so
            // the first click unticks it, drops it from the state and disables its ratio field;
            // the second selects it again.
            QTest::mouseClick(check, Qt::LeftButton, {}, text.center());
            EXPECT_FALSE(check->isChecked());
            EXPECT_FALSE(state.selectedPeople.contains(QStringLiteral("p1")));
            EXPECT_FALSE(ratio->isEnabled());
            QTest::mouseClick(check, Qt::LeftButton, {}, text.center());
            EXPECT_TRUE(check->isChecked());
            EXPECT_TRUE(state.selectedPeople.contains(QStringLiteral("p1")));
            EXPECT_EQ(sheet.size(), requested);
            sheet.dismiss();
        }
    }
}
