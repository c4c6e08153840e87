// The capital pages' type, symbols and alignment as the pages name them: the participant panel's
// name in the title-3 style at semibold weight, its labelled values in the subheadline style and
// its dividend figures with digits of one width; the settings' pencil growing with the text; the
// currency menus titled; and the creation options' symbols and titles at the leading edge of
// their list, however wide the list.
#include "CapitalFormFixture.h"

#include "capital/CapitalContributionDetail.h"
#include "capital/CapitalOverviewView.h"
#include "capital/CapitalPersonDetail.h"
#include "capital/CapitalScopeControl.h"
#include "capital/CapitalSettingsView.h"
#include "capital/CapitalView.h"
#include "foundation/LedgerDisclosureButton.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "shared/CapitalComponents.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace CapitalFormFixtureData;

namespace {

void settle()
{
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// The first column from the leading (left) edge where `widget` draws anything of its own.
int firstInkedColumn(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return x;
        }
    }
    return -1;
}

} // namespace

TEST_F(CapitalFormTest,
       TheParticipantPanelNamesItsParticipantInTheTitle3StyleAndItsValuesInTheSubheadline)
{
    useApplicationStartup();
    for (const int textSize : { 13, 21 }) {
        SCOPED_TRACE(textSize);
        const ScopedTextSize size(textSize);
        CapitalPersonDetail page(*m_store, QStringLiteral("p1"), QStringLiteral("CNY"), false,
                                 std::nullopt);
        page.resize(336, 760);
        page.show();
        settle();
        auto *name = page.findChild<QLabel *>(QStringLiteral("personName"));
        ASSERT_TRUE(name);
        const QFont expected
            = LedgerTextSize::font(LedgerTextSize::TextStyle::title3, QFont::DemiBold);
        EXPECT_EQ(QFontInfo(name->font()).pixelSize(), QFontInfo(expected).pixelSize());
        EXPECT_EQ(name->font().weight(), QFont::DemiBold);
        // The ownership row is a labelled value in the subheadline style.
        auto *ownership = page.findChild<QWidget *>(QStringLiteral("personOwnership"));
        ASSERT_TRUE(ownership);
        const int subheadline
            = QFontInfo(LedgerTextSize::font(LedgerTextSize::TextStyle::subheadline)).pixelSize();
        for (const QLabel *label : ownership->findChildren<QLabel *>())
            EXPECT_EQ(QFontInfo(label->font()).pixelSize(), subheadline)
                << label->text().toStdString();
    }
}

// The dividend block's ratio and amounts are read down one column, so each of its figures asks
// for digits of one width; their labels and the ownership above are words and keep the plain
// font.
TEST_F(CapitalFormTest, TheParticipantPanelsDividendBlockAsksForDigitsOfOneWidth)
{
    useApplicationStartup();
    LedgerSnapshot s = snapshot();
    DividendState dividends;
    dividends.participants
        = { { QStringLiteral("p1"), QStringLiteral("Ana"), std::nullopt, 6000, false } };
    dividends.currencies = QList<QString>{ QStringLiteral("CNY") };
    s.dividends = dividends;
    setSnapshot(s);
    CapitalPersonDetail page(*m_store, QStringLiteral("p1"), QStringLiteral("CNY"), false,
                             std::nullopt);
    page.resize(336, 760);
    page.show();
    settle();
    auto *block = page.findChild<QWidget *>(QStringLiteral("personDividends"));
    auto *ownership = page.findChild<QWidget *>(QStringLiteral("personOwnership"));
    ASSERT_TRUE(block && ownership);
    const QList<CapitalReadOnlyRow *> rows = block->findChildren<CapitalReadOnlyRow *>();
    ASSERT_EQ(rows.size(), 4); // the ratio and the three amounts
    for (const CapitalReadOnlyRow *row : rows) {
        for (const QLabel *label : row->findChildren<QLabel *>()) {
            const bool figure = label->text() == row->valueText();
            EXPECT_EQ(label->font().styleHint() == QFont::Monospace, figure)
                << label->text().toStdString();
        }
    }
    for (const QLabel *label : ownership->findChildren<QLabel *>())
        EXPECT_NE(label->font().styleHint(), QFont::Monospace) << label->text().toStdString();
}

// The participants' pencil is set in a 14-point font: 14 pixels at the standard text size and in
// proportion above it, in the same 36 by 44 frame.
TEST_F(CapitalFormTest, TheSettingsPencilGrowsWithTheTextSizeInItsFixedFrame)
{
    useApplicationStartup();
    struct Case
    {
        int textSize; // the member's body text, in pixels
        int pencil;
    };
    for (const Case c : { Case{ 13, 14 }, Case{ 26, 28 } }) {
        SCOPED_TRACE(c.textSize);
        const ScopedTextSize size(c.textSize);
        CapitalSettingsView page(*m_store, QString(), false);
        page.resize(900, 700);
        page.show();
        settle();
        auto *edit = page.findChild<QPushButton *>(QStringLiteral("editPerson"));
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->iconSize(), QSize(c.pencil, c.pencil));
        EXPECT_EQ(edit->size(), QSize(36, 44));
    }
}

// A currency menu is titled: "Currency" stands before it on its line, on the overview and on the
// scope line of a tab that offers the choice.
TEST_F(CapitalFormTest, TheCurrencyMenusShowTheirTitleBeforeThem)
{
    useApplicationStartup();
    const LedgerPeriod march(LedgerPeriodKind::month,
                             QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc()));
    CapitalOverviewView overview(*m_store, QString(), march, false);
    overview.resize(900, 700);
    overview.show();
    CapitalScopeControl scope(QStringLiteral("en-US"),
                              { QStringLiteral("CNY"), QStringLiteral("USD") }, QString(), march,
                              true);
    scope.resize(700, 120);
    scope.show();
    settle();
    struct Case
    {
        const char *place;
        QWidget *root;
        const char *menu;
    };
    for (const Case &c : { Case{ "overview", &overview, "overviewCurrency" },
                           Case{ "scope line", &scope, "capitalScopeCurrency" } }) {
        SCOPED_TRACE(c.place);
        auto *menu = c.root->findChild<QComboBox *>(QString::fromLatin1(c.menu));
        auto *title
            = c.root->findChild<QLabel *>(QString::fromLatin1(c.menu) + QStringLiteral("Title"));
        ASSERT_TRUE(menu && title);
        EXPECT_TRUE(title->isVisible());
        EXPECT_EQ(title->text(), QStringLiteral("Currency"));
        EXPECT_EQ(menu->accessibleName(), QStringLiteral("Currency"));
        const QRect titleBox(title->mapTo(c.root, QPoint(0, 0)), title->size());
        const QRect menuBox(menu->mapTo(c.root, QPoint(0, 0)), menu->size());
        EXPECT_EQ(menuBox.left() - (titleBox.right() + 1), 8);
        EXPECT_LT(titleBox.top(), menuBox.bottom());
        EXPECT_GT(titleBox.bottom(), menuBox.top());
    }
}

TEST_F(CapitalFormTest, TheCreationOptionsStandAtTheLeadingEdgeOfTheirList)
{
    useApplicationStartup();
    LedgerSnapshot s = snapshot();
    FinancialSettings on;
    on.revision = 1;
    on.contributionsEnabled = true;
    s.financialSettings = on;
    setSnapshot(s);
    CapitalOverviewView page(
        *m_store, QString(),
        LedgerPeriod(LedgerPeriodKind::month,
                     QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc())),
        false);
    page.resize(900, 700);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    settle();
    auto *add = page.findChild<QAbstractButton *>(QStringLiteral("capitalAdd"));
    ASSERT_TRUE(add);
    add->click();
    auto *menu = page.findChild<QWidget *>(QStringLiteral("capitalCreationMenu"));
    ASSERT_TRUE(menu && menu->isVisible());
    // A list far wider than its titles: a centred title would stand in its middle.
    menu->resize(600, menu->height());
    settle();
    auto *option = menu->findChild<QPushButton *>(QStringLiteral("create-contribute"));
    ASSERT_TRUE(option);
    option->clearFocus();
    EXPECT_GE(option->width(), 500);
    EXPECT_GE(option->height(), 44);
    const int ink = firstInkedColumn(*option);
    EXPECT_GE(ink, 0);
    EXPECT_LE(ink, 8 + 3);
    EXPECT_EQ(QFontInfo(option->font()).pixelSize(),
              QFontInfo(LedgerTextSize::font(LedgerTextSize::TextStyle::subheadline)).pixelSize());
    menu->hide();
}

// The contribution detail's reverse button takes the record back out of the books: it reads in
// the danger colour of either scheme.
TEST_F(CapitalFormTest, TheReverseButtonReadsInTheDangerColour)
{
    useApplicationStartup();
    for (const LedgerTheme::ColorScheme scheme :
         { LedgerTheme::ColorScheme::light, LedgerTheme::ColorScheme::dark }) {
        QApplication::setPalette(LedgerTheme::palette(scheme));
        CapitalContributionDetail detail(*m_store, QStringLiteral("k1"));
        auto *reverse = detail.findChild<QPushButton *>(QStringLiteral("reverseContribution"));
        ASSERT_TRUE(reverse);
        EXPECT_EQ(reverse->palette().color(QPalette::ButtonText), LedgerTheme::danger(scheme));
    }
    QApplication::setPalette(LedgerTheme::palette(LedgerTheme::ColorScheme::light));
}

// The capital page's tabs wrap onto further rows where the page is narrower than they are on one
// line: none reaches past the page's edge.
TEST_F(CapitalFormTest, TheTabsWrapWithinANarrowPage)
{
    useApplicationStartup();
    LedgerSnapshot s = snapshot();
    FinancialSettings on;
    on.revision = 1;
    on.contributionsEnabled = true;
    on.dividendsEnabled = true;
    s.financialSettings = on;
    setSnapshot(s);
    m_store->setAppLanguage(QStringLiteral("vi-VN"));
    const ScopedTextSize size(23);
    CapitalView::Options options;
    options.embeddedInWorkspace = true;
    CapitalView page(*m_store, std::move(options));
    page.resize(260, 700);
    page.show();
    settle();
    auto *bar = page.findChild<QWidget *>(QStringLiteral("capitalTabs"));
    ASSERT_TRUE(bar && bar->isVisible());
    const QList<QAbstractButton *> tabs = bar->findChildren<QAbstractButton *>();
    ASSERT_GE(tabs.size(), 2);
    EXPECT_LE(page.width(), 260);
    for (const QAbstractButton *tab : tabs) {
        const QRect placed(tab->mapTo(&page, QPoint(0, 0)), tab->size());
        EXPECT_LE(placed.right(), page.width() - 1) << tab->text().toStdString();
    }
}

// The settings' participant and baseline rows stand their text block in the middle of their
// height, its lines 3 points apart; a baseline row keeps 8 points before its button.
TEST_F(CapitalFormTest, TheSettingsRowsCentreTheirTextBlock)
{
    useApplicationStartup();
    CapitalSettingsView page(*m_store, QString(), false);
    page.resize(900, 700);
    page.show();
    settle();
    QList<QWidget *> rows;
    for (QWidget *widget : page.findChildren<QWidget *>()) {
        if (widget->objectName().startsWith(QLatin1String("settingsPerson-"))
            || widget->objectName().startsWith(QLatin1String("baseline-")))
            rows.append(widget);
    }
    ASSERT_FALSE(rows.isEmpty());
    int baselineRows = 0;
    for (QWidget *row : std::as_const(rows)) {
        SCOPED_TRACE(row->objectName().toStdString());
        QList<QLabel *> lines;
        for (QLabel *label : row->findChildren<QLabel *>()) {
            if (!label->text().isEmpty() && label->isVisibleTo(row))
                lines.append(label);
        }
        ASSERT_FALSE(lines.isEmpty());
        std::sort(lines.begin(), lines.end(),
                  [](const QLabel *a, const QLabel *b) { return a->y() < b->y(); });
        QRect block;
        for (QLabel *label : std::as_const(lines))
            block |= QRect(label->mapTo(row, QPoint(0, 0)), label->size());
        for (qsizetype i = 1; i < lines.size(); ++i)
            EXPECT_EQ(lines[i]->y() - lines[i - 1]->geometry().bottom() - 1, 3);
        EXPECT_LE(std::abs((block.top() + block.bottom()) - (row->height() - 1)), 1);
        if (auto *set = row->findChild<QPushButton *>(QStringLiteral("setBaseline"))) {
            ++baselineRows;
            const QWidget *texts = lines.first()->parentWidget();
            EXPECT_EQ(set->x() - texts->geometry().right() - 1, 8);
        }
    }
    EXPECT_GT(baselineRows, 0);
}

// The change history is a group that opens: collapsed when the page opens, titled in the
// subheadline style with the chevron every such group carries, its entries shown once opened.
TEST_F(CapitalFormTest, TheChangeHistoryOpensUnderADisclosureTitle)
{
    useApplicationStartup();
    CapitalSettingsView page(*m_store, QString(), false);
    page.resize(900, 700);
    page.show();
    settle();
    auto *toggle = page.findChild<LedgerDisclosureButton *>(QStringLiteral("capitalHistoryToggle"));
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(QFontInfo(toggle->font()).pixelSize(),
              QFontInfo(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline)).pixelSize());
    auto *entries = page.findChild<QWidget *>(QStringLiteral("capitalHistory"));
    ASSERT_TRUE(entries);
    EXPECT_FALSE(entries->isVisibleTo(&page));
    toggle->click();
    settle();
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(entries->isVisibleTo(&page));
}
