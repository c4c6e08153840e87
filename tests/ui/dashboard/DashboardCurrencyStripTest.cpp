/*
 * Checks the strip on which a member picks the analysis currency: its title, menu and texts, what
 * a pick does, and whether the name fits. The strip is built from rows, a selected code, a locale
 * and a callback. A pick travels from the menu action to the callback and leaves the strip as it
 * was, so the caller has to build a new strip to show the new choice. The helpers supply rows from
 * an empty book and read back the checked codes.
 */
#include "dashboard/DashboardCurrencyStrip.h"
#include "dashboard/DashboardCopy.h"
#include "foundation/ButtonMenu.h"
#include "ledger/LedgerRowViews.h"
#include "support/TestFonts.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Gives one row per code, in the order given, which is the order the menu is later checked
// against. The fixed date keeps the rows independent of the day the tests run.
QList<DashboardCurrencySummary> stripRows(const QStringList &codes)
{
    // The strip reads only the codes; the figures are those of an empty book.
    const QDateTime now(QDate(2025, 3, 10), QTime(12, 0));
    const LedgerPeriod month(LedgerPeriodKind::month, now);
    QList<DashboardCurrencySummary> rows;
    for (const QString &code : codes)
        rows.append(
            DashboardCurrencySummary{ code,
                                      FinanceOverviewData(LedgerSnapshot{}, month, QString(), code,
                                                          now, true, std::nullopt) });
    return rows;
}

// Collects the codes of all checked options, so a test would also notice a second one. The code is
// read from the action's data, not from its translated label.
QStringList checkedStripCodes(const DashboardCurrencyStrip &strip)
{
    QStringList codes;
    for (QAction *action : strip.choices()->actions()) {
        if (action->isChecked())
            codes.append(action->data().toString());
    }
    return codes;
}

} // namespace

TEST(DashboardCurrencyStripTest, NamesTheChoiceChecksItsOptionAndOpensOnlyWithRows)
{
    const QString dot = QStringLiteral(" \u00B7 ");
    struct Case
    {
        const char *name;
        QStringList codes;
        QString selected;
        QString locale;
        QString title;
        QStringList checked;
        bool enabled;
    };
    // The title is the currency's name and code, the bare code if no name is known, or the
    // picker's title if nothing is chosen. A code the rows lack still gets its title but checks no
    // option. Whether the strip is enabled depends on the rows alone: "CNY" without rows is titled
    // yet disabled.
    const Case cases[] = {
        { "chosen among the rows",
          { "CNY", "IDR" },
          "IDR",
          "en-US",
          "Indonesian rupiah IDR",
          { "IDR" },
          true },
        { "nothing chosen", { "CNY", "IDR" }, "", "en-US", "Analysis currency", {}, true },
        { "a code the rows lack", { "CNY", "IDR" }, "EUR", "en-US", "Euro EUR", {}, true },
        { "a code no table names", { "CNY" }, "XTS", "en-US", "XTS", {}, true },
        { "no rows", {}, "CNY", "en-US", "Chinese yuan CNY", {}, false },
        { "no rows, nothing chosen", {}, "", "en-US", "Analysis currency", {}, false },
        { "Vietnamese",
          { "VND" },
          "VND",
          "vi-VN",
          QString::fromUtf8("Đồng Việt Nam VND"),
          { "VND" },
          true },
        { "an unknown language",
          { "CNY" },
          "CNY",
          "fr-FR",
          QString::fromUtf8("人民币 CNY"),
          { "CNY" },
          true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No callback is needed, as this test never triggers an option.
        DashboardCurrencyStrip strip(stripRows(c.codes), c.selected, c.locale, nullptr);
        const QString picker = DashboardCopy::text(QStringLiteral("analysisCurrency"), c.locale);
        EXPECT_EQ(strip.title(), c.title);
        EXPECT_EQ(strip.toolTip(), c.title);
        EXPECT_EQ(strip.accessibleName(), picker + dot + c.title);
        EXPECT_EQ(strip.accessibleDescription(),
                  DashboardCopy::text(QStringLiteral("chooseCurrency"), c.locale));
        EXPECT_EQ(strip.isEnabled(), c.enabled);
        EXPECT_EQ(checkedStripCodes(strip), c.checked);

        // One option per row, in row order, under the picker's title.
        ASSERT_TRUE(ButtonMenu::menuOf(&strip));
        EXPECT_EQ(ButtonMenu::menuOf(&strip)->title(), picker);
        QStringList values;
        for (QAction *action : strip.choices()->actions())
            values.append(action->data().toString());
        // Holds for the empty case as well: without rows there is a menu, but it has no options.
        EXPECT_EQ(values, c.codes);
        EXPECT_TRUE(strip.choices()->isExclusive());
    }
}

TEST(DashboardCurrencyStripTest, PickingReportsTheCodeAndLeavesTheChoiceToTheCaller)
{
    // Declared before both strips because their callbacks hold a reference to it, so it is
    // destroyed after them.
    QStringList chosen;
    DashboardCurrencyStrip strip(stripRows({ "CNY", "IDR", "VND" }), "EUR", "en-US",
                                 [&](const QString &code) { chosen.append(code); });
    strip.show();
    // Through the menu the way the member opens it: a press on the strip, then a click.
    QTest::mouseClick(&strip, Qt::LeftButton);
    QMenu *menu = ButtonMenu::menuOf(&strip);
    // The click has to return with the menu still open. A menu that ran its own event loop would
    // hold the test at the click, and the next step could never pick an option.
    ASSERT_TRUE(menu->isVisible());
    QAction *idr = strip.choices()->actions().at(1);
    // The geometry is in the menu's own coordinates, which is what a click sent to the menu
    // expects.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(idr).center());
    EXPECT_EQ(chosen, QStringList{ "IDR" });
    // The pick was reported, but selection and title stay at EUR. As no row has that code, nothing
    // was checked before the pick and nothing may be checked after it.
    EXPECT_EQ(strip.selected(), "EUR");
    EXPECT_EQ(strip.title(), "Euro EUR");
    EXPECT_TRUE(checkedStripCodes(strip).isEmpty());

    // A chosen option stays chosen until the caller builds a strip for another choice.
    DashboardCurrencyStrip chosenStrip(stripRows({ "CNY", "IDR" }), "CNY", "en-US",
                                       [&](const QString &code) { chosen.append(code); });
    // Triggering a checkable action in an exclusive group normally moves the check mark to it, so
    // the strip has to put the mark back on CNY.
    chosenStrip.choices()->actions().at(1)->trigger();
    // Both strips append to the same list, so the last entry is the one from this strip.
    EXPECT_EQ(chosen.last(), "IDR");
    EXPECT_EQ(checkedStripCodes(chosenStrip), QStringList{ "CNY" });
}

TEST(DashboardCurrencyStripTest, CopyAnswersByLanguagePrefixAndGivesBackUnknownKeys)
{
    struct Case
    {
        const char *locale;
        const char *text;
    };
    // Only the language part counts: en-GB reads like en-US. German has no column and falls back
    // to Chinese.
    const Case cases[] = {
        { "zh-CN", "选择此分析币种" },
        { "id-ID", "Pilih mata uang analisis ini" },
        { "vi-VN", "Chọn tiền tệ phân tích này" },
        { "en-US", "Use this analysis currency" },
        { "en-GB", "Use this analysis currency" },
        { "de-DE", "选择此分析币种" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DashboardCopy::text("chooseCurrency", c.locale), QString::fromUtf8(c.text))
            << c.locale;
    EXPECT_EQ(DashboardCopy::text("moreDetails", "en-US"), "Accounts and balance changes");
    // An unknown key is returned unchanged instead of an empty text.
    EXPECT_EQ(DashboardCopy::text("noSuchKey", "en-US"), "noSuchKey");
}

TEST(DashboardCurrencyStripTest, ShowsItsWholeNameInTheRoomItAsksFor)
{
    useApplicationStartup();
    // Each name in its longest language, chosen, not chosen and with nothing to pick from.
    struct Case
    {
        const char *name;
        QStringList codes;
        QString selected;
    };
    const Case cases[] = {
        { "chosen", { "CNY", "IDR" }, "CNY" },
        { "nothing chosen", { "CNY", "IDR" }, QString() },
        { "no rows", {}, "CNY" },
    };
    // The cases run in Vietnamese and Indonesian, so a width that suits only shorter names would
    // fail here.
    for (const QString &locale : { QStringLiteral("vi-VN"), QStringLiteral("id-ID") }) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + locale.toStdString());
            // A fresh host for each case; adding the strip to its layout makes the host its
            // parent, and the strip is deleted along with it.
            QWidget host;
            auto *layout = new QVBoxLayout(&host);
            auto *strip
                = new DashboardCurrencyStrip(stripRows(c.codes), c.selected, locale, nullptr);
            // Left alignment keeps the layout from stretching the strip across the host, which
            // could hide a size hint that is too small.
            layout->addWidget(strip, 0, Qt::AlignLeft);
            host.show();
            // Lets the pending show and layout events run, so that the widths read below are the
            // final ones.
            QCoreApplication::processEvents();
            // The font is taken from the label inside the strip, since that is where the title is
            // drawn.
            const QFontMetrics metrics(strip->findChild<LedgerFilterLabel *>()->font());
            EXPECT_GE(strip->width(), strip->sizeHint().width());
            // Strictly greater, because the strip needs room for more than the bare text.
            EXPECT_GT(strip->width(), metrics.horizontalAdvance(strip->title()));
            const auto *label = strip->findChild<LedgerFilterLabel *>();
            EXPECT_GE(label->width(), label->sizeHint().width());
            // Compares the text really shown with the full title, so a shortened name fails even
            // if the widths look right.
            EXPECT_EQ(label->shownTitle(), strip->title());
        }
    }
}
