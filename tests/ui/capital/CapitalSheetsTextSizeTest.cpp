// The capital and dividend sheets at the text sizes the gallery draws them in: nothing makes a
// sheet scroll sideways, and the baseline's zero confirmation wraps within the sheet yet still
// answers a click and the Space key.
#include "CapitalFormFixture.h"

#include "capital/CapitalActionForm.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerTextSize.h"
#include "language/AppLanguage.h"
#include "shared/CapitalCopy.h"
#include "shared/PermissionToggleRow.h"
#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"
#include "ui/SheetWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cmath>

using namespace CapitalFormFixtureData;

namespace {

// Picks the sheets out of the gallery by case-sensitive name prefix. The last prefix has no
// closing hyphen, so a screen named exactly "dividend-editor" counts too.
bool isSheetScreen(const QString &name)
{
    return name.startsWith(QLatin1String("capital-form-"))
        || name.startsWith(QLatin1String("dividend-form-"))
        || name.startsWith(QLatin1String("dividend-editor"));
}

} // namespace

// Renders each registered sheet at both scales in every supported language and inspects its scroll
// areas from the hook that runs while the sheet is shown.
TEST(CapitalSheetsTextSizeTest, NoSheetScrollsSidewaysAtAnyTextSizeOfTheGallery)
{
    useApplicationStartup();
    // Counts renders, so that the test fails rather than passes with nothing checked if no
    // registered name has one of the prefixes.
    int checked = 0;
    for (const GalleryScreen &registered : GalleryRegistry::all().screens()) {
        if (!isSheetScreen(registered.name))
            continue;
        for (const double scale : { 1.0, LedgerTextSize::kAccessibilityFactor }) {
            GalleryScreen screen = registered;
            screen.textScale = scale;
            for (const QString &locale : AppLanguage::supportedLocales()) {
                SCOPED_TRACE(registered.name.toStdString() + " " + locale.toStdString() + " "
                             + std::to_string(scale));
                // The screen's own hook runs first, so the widths are read after whatever it
                // changes. It is taken from the registered screen, not from the copy: wrapping the
                // copy's hook would nest the checks one level deeper with each language.
                screen.afterShow = [before = registered.afterShow](QWidget *host) {
                    if (before)
                        before(host);
                    for (const QScrollArea *area : host->findChildren<QScrollArea *>()) {
                        if (!area->isVisible())
                            continue;
                        // A scroll bar whose maximum is 0 has nowhere to go, which means the
                        // content is no wider than the viewport.
                        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0)
                            << area->objectName().toStdString() << " content "
                            << area->widget()->width() << " in " << area->viewport()->width();
                    }
                };
                (void)GalleryRenderer::render(screen, { locale }, nullptr);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(CapitalFormTest, TheZeroConfirmationWrapsWithinTheSheetAndTogglesByClickAndSpace)
{
    useApplicationStartup();
    // Rounded up to a whole size, so the text is not smaller than the factor asks for.
    const ScopedTextSize size(int(std::ceil(13 * LedgerTextSize::kAccessibilityFactor)));
    for (const QString &locale : AppLanguage::supportedLocales()) {
        SCOPED_TRACE(locale.toStdString());
        // Set before the sheet is built, so its texts are made in this language from the start.
        m_store->setAppLanguage(locale);
        SheetWindow window;
        // Declared after the window it is given, so it is destroyed before that window at the end
        // of each round.
        CapitalActionForm sheet(*m_store, formRoute(CapitalAction::kSetBaseline), false, &window);
        sheet.open();
        // Qt gives keyboard focus only within the active window, and the switch is focused further
        // down.
        QApplication::setActiveWindow(&sheet);
        // Handling one layout request can post another, so a single pass may leave the geometry
        // read below unsettled.
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        auto *zero = sheet.findChild<PermissionToggleRow *>(QStringLiteral("capitalZeroHistory"));
        ASSERT_TRUE(zero);
        const QString text = CapitalCopy::text(QStringLiteral("confirmZeroHistory"), locale);
        EXPECT_EQ(zero->title(), text);
        EXPECT_EQ(zero->toggle()->accessibleName(), text);

        // Within the width the sheet shows, on more lines than one where it must.
        QScrollArea *scroll = enclosingScrollArea(zero);
        ASSERT_TRUE(scroll);
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        // Moved into the viewport's coordinates, so that both right edges are measured from the
        // same origin.
        const QRect shown(zero->mapTo(scroll->viewport(), QPoint(0, 0)), zero->size());
        EXPECT_LE(shown.right(), scroll->viewport()->rect().right());
        QLabel *title = nullptr;
        for (QLabel *label : zero->findChildren<QLabel *>()) {
            if (label->text() == text)
                title = label;
        }
        ASSERT_TRUE(title);
        // Wrapping is required only where the text on one line would be wider than its label; in a
        // language with a shorter text one line is right.
        if (QFontMetrics(title->font()).horizontalAdvance(text) > title->width()) {
            // One and a half lines separates one line from two: with a spacing of 20 the label
            // must be taller than 30, which one line of 20 is not and two lines of 40 are.
            EXPECT_GT(title->height(), QFontMetrics(title->font()).lineSpacing() * 3 / 2);
        }

        // A click on the text confirms; Space on the switch takes it back.
        EXPECT_FALSE(sheet.model().state().zeroConfirmed);
        scroll->ensureWidgetVisible(zero);
        // The click lands on the centre of the label, not on the switch, so the text itself must
        // toggle the row. The model and the row are both checked, since either could change
        // without the other.
        QTest::mouseClick(title, Qt::LeftButton);
        EXPECT_TRUE(sheet.model().state().zeroConfirmed);
        EXPECT_TRUE(zero->isOn());
        zero->toggle()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(zero->toggle(), Qt::Key_Space);
        EXPECT_FALSE(sheet.model().state().zeroConfirmed);
        EXPECT_FALSE(zero->isOn());
        // Asks through Qt's accessibility interface, the way a screen reader gets the name,
        // besides the widget property checked above.
        const QAccessibleInterface *box = QAccessible::queryAccessibleInterface(zero->toggle());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(QAccessible::Name), text);
        sheet.dismiss();
    }
}
