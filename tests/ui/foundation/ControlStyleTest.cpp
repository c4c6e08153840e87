#include "foundation/LedgerControls.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappedText.h"
#include "foundation/WrappingHeaderView.h"
#include "support/TestFonts.h"
#include "ui/NestedLoop.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// The contrast ratio of two colours after their relative luminance.
double controlContrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &colour) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
            + 0.0722 * channel(colour.blueF());
    };
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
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

// A button filled with its title in a block glyph that covers the middle of its text, so the
// centre shows the title's colour and the edge the fill's.
struct ButtonColours
{
    QColor fill;
    QColor title;
};

ButtonColours coloursOf(QPushButton &button)
{
    button.resize(button.sizeHint());
    const QImage image = button.grab().toImage();
    return { image.pixelColor(6, button.height() / 2),
             image.pixelColor(button.width() / 2, button.height() / 2) };
}

// A prominent button, as the pages call it (a button on the accent of its scheme): its title in
// the text colour made for that accent, so it reads in both schemes (white on the light scheme's
// deep blue, dark on the dark scheme's pale blue); disabled, the rule fill with muted text, like
// every filled button.
TEST_F(ControlStyleTest, AProminentButtonsTitleReadsOnItsAccentInBothSchemes)
{
    for (const ColorScheme scheme : { ColorScheme::light, ColorScheme::dark }) {
        SCOPED_TRACE(scheme == ColorScheme::light ? "light" : "dark");
        QApplication::setPalette(LedgerTheme::palette(scheme));
        for (const auto kind : { LedgerStyle::ButtonKind::prominent,
                                 LedgerStyle::ButtonKind::prominentLightAccent }) {
            SCOPED_TRACE(int(kind));
            QPushButton button(QStringLiteral("\u2588\u2588\u2588"));
            LedgerStyle::setButtonKind(&button, kind);
            ButtonColours shown = coloursOf(button);
            const ColorScheme tint
                = kind == LedgerStyle::ButtonKind::prominent ? scheme : ColorScheme::light;
            EXPECT_EQ(shown.fill, LedgerTheme::accent(tint));
            EXPECT_EQ(shown.title, LedgerTheme::onAccent(tint));
            EXPECT_GE(controlContrast(shown.fill, shown.title), 4.5);

            button.setEnabled(false);
            shown = coloursOf(button);
            EXPECT_EQ(shown.fill, LedgerTheme::rule(scheme));
            EXPECT_EQ(shown.title, LedgerTheme::muted(scheme));
        }
    }
}

// Where a button takes the light scheme's accent whatever the scheme (a dividend editor's Save,
// the dividends page's New), it is that blue with a white label in the dark scheme too, never the
// dark scheme's light blue with dark text that the form's primary button has there.
TEST_F(ControlStyleTest, TheDarkSchemesAccentButtonTakesTheLightAccentWithAWhiteLabel)
{
    QApplication::setPalette(LedgerTheme::palette(ColorScheme::dark));
    QPushButton button(QStringLiteral("\u2588\u2588\u2588"));
    LedgerStyle::setButtonKind(&button, LedgerStyle::ButtonKind::prominentLightAccent);
    ButtonColours shown = coloursOf(button);
    EXPECT_EQ(shown.fill, LedgerTheme::accent(ColorScheme::light));
    EXPECT_EQ(shown.title, QColor(Qt::white));
    EXPECT_GE(controlContrast(shown.fill, shown.title), 4.5);

    LedgerStyle::setButtonKind(&button, LedgerStyle::ButtonKind::primary);
    shown = coloursOf(button);
    EXPECT_EQ(shown.fill, LedgerTheme::accent(ColorScheme::dark));
    EXPECT_EQ(shown.title, LedgerTheme::onAccent(ColorScheme::dark));

    // The same button in the light scheme is unchanged.
    QApplication::setPalette(LedgerTheme::palette(ColorScheme::light));
    LedgerStyle::setButtonKind(&button, LedgerStyle::ButtonKind::prominentLightAccent);
    shown = coloursOf(button);
    EXPECT_EQ(shown.fill, LedgerTheme::accent(ColorScheme::light));
    EXPECT_EQ(shown.title, QColor(Qt::white));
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

TEST_F(ControlStyleTest, AnEmptyCheckBoxKeepsAVisibleOutlineInBothSchemes)
{
    for (const ColorScheme scheme : { ColorScheme::light, ColorScheme::dark }) {
        SCOPED_TRACE(scheme == ColorScheme::light ? "light" : "dark");
        QApplication::setPalette(LedgerTheme::palette(scheme));
        QCheckBox box("Euro EUR");
        box.resize(box.sizeHint() + QSize(40, 0));
        QStyleOptionButton option;
        option.initFrom(&box);
        const QRect indicator
            = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
        const QImage image = box.grab().toImage();
        const QColor ground = image.pixelColor(box.width() - 2, box.height() / 2);
        double strongest = 0;
        for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
            for (int x = indicator.left(); x <= indicator.right(); ++x)
                strongest = std::max(strongest, controlContrast(image.pixelColor(x, y), ground));
        }
        // Non-text contrast of a control's outline: at least 3 to 1.
        EXPECT_GE(strongest, 3.0);

        box.setChecked(true);
        const QImage checked = box.grab().toImage();
        EXPECT_EQ(checked.pixelColor(indicator.center().x(), indicator.top() + 2),
                  LedgerTheme::accent(scheme));
    }
}

TEST_F(ControlStyleTest, ADestructiveAnswerReadsInTheDangerColour)
{
    const auto nearest = [](const QImage &image, const QColor &wanted) {
        int best = 255 * 3;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                best = std::min(best,
                                std::abs(colour.red() - wanted.red())
                                    + std::abs(colour.green() - wanted.green())
                                    + std::abs(colour.blue() - wanted.blue()));
            }
        }
        return best;
    };
    QMessageBox box;
    QPushButton *signOut = box.addButton("Sign out", QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton("Cancel", QMessageBox::RejectRole);
    for (QPushButton *button : { signOut, cancel })
        button->resize(button->sizeHint());
    const QColor danger = LedgerTheme::danger(ColorScheme::light);
    EXPECT_LE(nearest(signOut->grab().toImage(), danger), 12);
    EXPECT_GT(nearest(cancel->grab().toImage(), danger), 60);
}

TEST_F(ControlStyleTest, AListHeaderIsFlatWithOneRuleInTheThemeColour)
{
    for (const ColorScheme scheme : { ColorScheme::light, ColorScheme::dark }) {
        SCOPED_TRACE(scheme == ColorScheme::light ? "light" : "dark");
        QApplication::setPalette(LedgerTheme::palette(scheme));
        QStandardItemModel model(2, 2);
        model.setHorizontalHeaderLabels({ QString(), QString() });
        QTableView table;
        table.setModel(&model);
        table.setShowGrid(false);
        table.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table.horizontalHeader()->resizeSection(0, 100);
        table.horizontalHeader()->resizeSection(1, 100);
        table.resize(400, 200); // wider than its sections: the rest of the header is empty
        table.show();
        QHeaderView *header = table.horizontalHeader();
        const QImage image = header->grab().toImage();
        const QColor ground = table.palette().color(QPalette::Base);
        const int middle = header->height() / 2;
        // Nothing between the sections, nothing raised, nothing filled past the last one.
        for (const int x : { 2, 99, 100, 101, 150, 199, 200, 300, image.width() - 2 })
            EXPECT_EQ(image.pixelColor(x, middle), ground) << "x " << x;
        // The one rule under the whole width.
        for (const int x : { 0, 100, 300, image.width() - 1 })
            EXPECT_EQ(image.pixelColor(x, image.height() - 1), LedgerTheme::rule(scheme))
                << "x " << x;
    }
}

// A table's headings wrap at their full height: a heading wider than its column goes on over more
// lines, never cut, and the header grows to its tallest heading, at every text size and column
// width.
TEST_F(ControlStyleTest, ATablesHeadingsWrapAndTheHeaderGrowsToTheTallest)
{
    useTestFonts();
    struct Case
    {
        const char *what;
        int pixels;
        int column;
        QString heading;
    } const cases[] = {
        { "Vietnamese at the largest text size", 23, 120,
          QStringLiteral("Tài khoản / thành viên") },
        { "Vietnamese on a narrow page", 13, 70, QStringLiteral("Mục đích / danh mục") },
        { "Indonesian on a narrow page", 13, 60, QStringLiteral("Keperluan / kategori") },
        { "a word wider than its column", 18, 50, QStringLiteral("Pengeluaranperusahaan") },
        { "fits on one line", 13, 200, QStringLiteral("Account / Member") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedTextSize textSize(c.pixels);
        QStandardItemModel model(1, 2);
        model.setHorizontalHeaderLabels({ c.heading, QStringLiteral("Kas") });
        QTableView table;
        auto *header = new WrappingHeaderView(&table);
        table.setHorizontalHeader(header);
        table.setModel(&model);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->resizeSection(0, c.column);
        header->resizeSection(1, c.column);
        table.resize(2 * c.column + 40, 200);
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
        QApplication::processEvents();

        const QStringList lines = header->headingLines(0);
        EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')),
                  QString(c.heading).remove(QLatin1Char(' ')))
            << "the whole heading stands in its lines";
        const int room = header->headingRect(QRect(0, 0, c.column, 1), 0).width();
        const LedgerWrappedText::Lines laid(c.heading, header->font(), room);
        for (const QString &line : lines)
            EXPECT_LE(QFontMetrics(header->font()).horizontalAdvance(line), room)
                << line.toStdString();
        EXPECT_GE(header->height(), laid.size().height()) << "the header holds every line";
        EXPECT_EQ(lines.size() > 1, c.column < 200) << "a heading that fits keeps one line";
    }
}

TEST_F(ControlStyleTest, AScrollBarOffersNoMenuOfItsOwn)
{
    // Qt's bar would offer its scroll commands through QMenu::exec; a floating bar has none.
    QScrollArea area;
    auto *content = new QWidget;
    content->setMinimumSize(200, 2000);
    area.setWidget(content);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area.resize(240, 300);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    QScrollBar *bar = area.verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const QPoint at = bar->mapTo(&area, bar->rect().center());
    EXPECT_FALSE(runsALoopUnder(
        [&] { QTest::mouseClick(area.windowHandle(), Qt::RightButton, Qt::NoModifier, at); }));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
