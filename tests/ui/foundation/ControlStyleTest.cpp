#include "foundation/LedgerControls.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTheme.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using LedgerTheme::ColorScheme;

class ControlStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QApplication::setStyle(new LedgerStyle);
        QApplication::setPalette(LedgerTheme::palette(ColorScheme::light));
    }
};

QRgb fillAt(QWidget &widget, QPoint point)
{
    return widget.grab().toImage().pixel(point);
}

TEST_F(ControlStyleTest, PrimaryButtonFills)
{
    QPushButton button("Save");
    LedgerStyle::setButtonKind(&button, LedgerStyle::ButtonKind::primary);
    button.resize(button.sizeHint());
    EXPECT_GE(button.height(), 32);
    const QPoint edge(6, button.height() / 2);

    EXPECT_EQ(QColor(fillAt(button, edge)), LedgerTheme::accent(ColorScheme::light));
    // Pressed: the fill at 0.82 over the window background.
    button.setDown(true);
    const QColor accent = LedgerTheme::accent(ColorScheme::light);
    const QColor behind = LedgerTheme::background(ColorScheme::light);
    const QColor pressed(fillAt(button, edge));
    EXPECT_NEAR(pressed.red(), 0.82 * accent.red() + 0.18 * behind.red(), 2);
    EXPECT_NEAR(pressed.blue(), 0.82 * accent.blue() + 0.18 * behind.blue(), 2);
    button.setDown(false);

    button.setEnabled(false);
    EXPECT_EQ(QColor(fillAt(button, edge)), LedgerTheme::rule(ColorScheme::light));
    button.setDown(true);
    EXPECT_EQ(QColor(fillAt(button, edge)), LedgerTheme::rule(ColorScheme::light));

    LedgerStyle::setButtonKind(&button, LedgerStyle::ButtonKind::creation);
    button.setEnabled(true);
    button.setDown(false);
    EXPECT_EQ(QColor(fillAt(button, edge)), LedgerTheme::creation(ColorScheme::light));

    // The theme follows a change of palette.
    QApplication::setPalette(LedgerTheme::palette(ColorScheme::dark));
    QApplication::processEvents();
    LedgerStyle::setButtonKind(&button, LedgerStyle::ButtonKind::primary);
    EXPECT_EQ(QColor(fillAt(button, edge)), LedgerTheme::accent(ColorScheme::dark));
}

TEST_F(ControlStyleTest, NewEntryButtonAnswersCtrlNOnlyWhileEnabled)
{
    QWidget window;
    auto *entry = new LedgerCornerEntryButton("New entry", &window);
    window.resize(200, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(entry->size(), QSize(48, 48));
    EXPECT_EQ(entry->toolTip(), "New entry");
    EXPECT_EQ(entry->accessibleName(), "New entry");
    EXPECT_TRUE(entry->text().isEmpty());

    QSignalSpy clicks(entry, &QPushButton::clicked);
    // A shortcut animates the click, which lands a moment later.
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks.size() == 1; }, 1000));
    entry->setEnabled(false);
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    QTest::qWait(250);
    EXPECT_EQ(clicks.size(), 1);

    // Disabled: rule fill, no ring.
    EXPECT_EQ(QColor(fillAt(*entry, QPoint(10, 24))), LedgerTheme::rule(ColorScheme::light));
    entry->setEnabled(true);
    EXPECT_EQ(QColor(fillAt(*entry, QPoint(10, 24))), LedgerTheme::creation(ColorScheme::light));
}

TEST_F(ControlStyleTest, SelectedSectionTabCarriesTheAccentBar)
{
    LedgerSectionTab selected("Overview");
    LedgerSectionTab other("Overview");
    selected.setAutoExclusive(false);
    other.setAutoExclusive(false);
    selected.setChecked(true);
    for (LedgerSectionTab *tab : { &selected, &other })
        tab->resize(tab->sizeHint());
    EXPECT_EQ(selected.size(), other.size());
    EXPECT_GE(selected.height(), 32 + 5);
    const QPoint bar(selected.width() / 2, selected.height() - 1);
    EXPECT_EQ(QColor(fillAt(selected, bar)), LedgerTheme::accent(ColorScheme::light));
    EXPECT_EQ(QColor(fillAt(other, bar)), LedgerTheme::background(ColorScheme::light));

    // A long title wraps: narrower means taller, never cut.
    LedgerSectionTab long_("Contribution and ownership permissions");
    EXPECT_GT(long_.heightForWidth(80), long_.heightForWidth(long_.sizeHint().width()));
}

TEST_F(ControlStyleTest, ACheckedButtonReadsAsChosen)
{
    QPushButton single("Single");
    QPushButton multiple("Multiple");
    for (QPushButton *button : { &single, &multiple }) {
        button->setCheckable(true);
        button->resize(button->sizeHint());
    }
    single.setChecked(true);
    const QPoint edge(6, single.height() / 2);
    EXPECT_EQ(QColor(fillAt(single, edge)), LedgerTheme::accent(ColorScheme::light));
    EXPECT_EQ(QColor(fillAt(multiple, edge)), LedgerTheme::rule(ColorScheme::light));
    // A disabled group shows no choice in the accent.
    single.setEnabled(false);
    EXPECT_NE(QColor(fillAt(single, edge)), LedgerTheme::accent(ColorScheme::light));
}

} // namespace
