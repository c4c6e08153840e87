// The contributions page follows its width: the table's columns are laid out for the section's
// width of the moment, so a window made narrower narrows the table (or turns it compact), and
// nothing of the page lies past its right edge.
#include "CapitalFormFixture.h"

#include "capital/CapitalContributionsView.h"
#include "shared/CapitalComponents.h"
#include "support/TestFonts.h"
#include "ui/PastViewportEdge.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>

#include <cmath>
#include <string>

using namespace CapitalFormFixtureData;

namespace {

void resizeSettle()
{
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

TEST_F(CapitalFormTest, TheContributionsTableFollowsTheWidthWhenTheWindowNarrows)
{
    useApplicationStartup();
    CapitalContributionsView page(
        *m_store, QString(),
        LedgerPeriod(LedgerPeriodKind::month,
                     QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc())),
        false);
    page.resize(1200, 800);
    page.show();
    resizeSettle();
    ASSERT_TRUE(page.columns());

    // Wide, narrower with the table, compact, and wide again.
    for (const int width : { 700, 560, 1200 }) {
        SCOPED_TRACE(width);
        page.resize(width, 800);
        resizeSettle();
        auto *scroll = page.findChild<QScrollArea *>();
        ASSERT_TRUE(scroll);
        const QWidget *viewport = scroll->viewport();
        const auto *section
            = page.findChild<CapitalSection *>(QStringLiteral("contributionsSection"));
        ASSERT_TRUE(section);
        // The section is as wide as the page gives it, and the table is laid out for that.
        EXPECT_EQ(section->width(), viewport->width() - 48);
        const std::optional<CapitalContributionColumns> expected
            = CapitalContributions::columns(150, section->width(), false);
        EXPECT_EQ(page.columns(), expected);
        EXPECT_EQ(page.findChild<QWidget *>(QStringLiteral("contributionsHeader")) != nullptr,
                  expected.has_value());
        // Nothing shown lies past the page's right edge.
        const QStringList past = pastViewportRightEdge(*scroll);
        EXPECT_TRUE(past.isEmpty()) << past.join(QStringLiteral(", ")).toStdString();
    }
}

// A participant whose name is as long as the books keep, with no space to wrap at, is offered by
// the participant picker without the picker holding the page wider than its place.
TEST_F(CapitalFormTest, TheLongestParticipantNameKeepsThePageWithinItsWidth)
{
    useApplicationStartup();
    LedgerSnapshot s = snapshot();
    QString name;
    while (name.size() < 200)
        name += QStringLiteral("SinarMasAgroResources");
    s.capital->participants[1].name = name.left(200);
    setSnapshot(s);
    CapitalContributionsView page(
        *m_store, QString(),
        LedgerPeriod(LedgerPeriodKind::month,
                     QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc())),
        false);
    page.resize(560, 800);
    page.show();
    resizeSettle();
    auto *scroll = page.findChild<QScrollArea *>();
    ASSERT_TRUE(scroll && scroll->widget());
    const QStringList past = pastViewportRightEdge(*scroll);
    EXPECT_TRUE(past.isEmpty()) << past.join(QStringLiteral(", ")).toStdString();
}

// At the larger text sizes in a compact page, the filters above the list give way in every
// language: a picker narrower than its longest choice wraps its choice in its field instead of
// holding the page wider than its place.
TEST_F(CapitalFormTest, TheFiltersKeepACompactPageWithinItsWidthAtLargeTextSizes)
{
    useApplicationStartup();
    for (const double factor : { 1.6, 1.75, 1.8 }) {
        const ScopedTextSize size(int(std::ceil(13 * factor)));
        for (const char *locale : { "zh-Hans", "en-US", "id-ID", "vi-VN" }) {
            SCOPED_TRACE(std::to_string(factor) + " " + locale);
            m_store->setAppLanguage(QString::fromLatin1(locale));
            CapitalContributionsView page(
                *m_store, QString(),
                LedgerPeriod(LedgerPeriodKind::month,
                             QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc())),
                false);
            page.resize(420, 820);
            page.show();
            resizeSettle();
            auto *scroll = page.findChild<QScrollArea *>();
            ASSERT_TRUE(scroll && scroll->widget());
            const QStringList past = pastViewportRightEdge(*scroll);
            EXPECT_TRUE(past.isEmpty()) << past.join(QStringLiteral(", ")).toStdString();
            auto *range = page.findChild<QComboBox *>(QStringLiteral("contributionRange"));
            ASSERT_TRUE(range);
            if (range->hasHeightForWidth()) {
                EXPECT_GE(range->height(), range->heightForWidth(range->width()));
            }
        }
    }
}
