// The capital pages' type and alignment as the pages name them: the participant panel's name in
// the title-3 style at semibold weight and its labelled values in the subheadline style, and the
// creation options' symbols and titles at the leading edge of their list, however wide the list.
#include "CapitalFormFixture.h"

#include "capital/CapitalContributionDetail.h"
#include "capital/CapitalOverviewView.h"
#include "capital/CapitalPersonDetail.h"
#include "capital/CapitalView.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "shared/CapitalComponents.h"
#include "support/TestFonts.h"

#include <QApplication>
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
