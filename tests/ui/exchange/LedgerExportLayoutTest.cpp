#include "ExportPageFixture.h"

#include "foundation/ButtonMenu.h"
#include "gallery/GalleryRenderer.h"
#include "language/AppLanguage.h"
#include "money/CurrencyInfo.h"
#include "support/TestFonts.h"

#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// The export page embedded in the settings pane, over the fixture's company and an account in
// the first `currencies` of the currency table with a record in each.
class LedgerExportLayoutTest : public ExportPageTest
{
protected:
    void SetUp() override
    {
        useApplicationStartup();
        ExportPageTest::SetUp();
    }

    void withCurrencies(qsizetype currencies)
    {
        LedgerSnapshot s = exportPageCompany();
        QList<QString> codes;
        for (const CurrencyInfo &info : CurrencyInfo::supported().mid(0, currencies))
            codes.append(info.code);
        Account foreign = SnapshotBuilders::account("foreign", codes, {});
        foreign.name = QStringLiteral("Rekening valuta asing untuk pembayaran pemasok luar negeri");
        s.accounts.append(foreign);
        s.currentMember.accountGrants->append(AccountGrant{ "foreign", { "view" } });
        for (qsizetype i = 0; i < codes.size(); ++i) {
            LedgerTransaction t = SnapshotBuilders::record(
                "f", "income", "2024-06-01", { SnapshotBuilders::leg("foreign", "", 100) });
            t.id = QStringLiteral("f%1").arg(i);
            t.legs[0].currency = codes[i];
            s.transactions.append(t);
        }
        setSnapshot(s);
    }

    std::unique_ptr<LedgerExportView> embeddedAt(int width, const QString &locale)
    {
        store().setAppLanguage(locale);
        auto view = std::make_unique<LedgerExportView>(store(), std::nullopt, true,
                                                       [](const QString &) {});
        view->resize(width, 680);
        view->show();
        QApplication::processEvents();
        return view;
    }

    // Where `widget` stands in `view`.
    static QRect placed(const QWidget &view, const QWidget &widget)
    {
        return QRect(widget.mapTo(&view, QPoint(0, 0)), widget.size());
    }
};

// In the settings pane at 520 points, in every language, with ten or all eighteen currencies and
// at the standard and an accessibility text size, the page keeps to the pane: no control or text
// reaches past its edge or is cut.
TEST_F(LedgerExportLayoutTest, EmbeddedAt520NothingPassesThePaneOrIsCut)
{
    for (const int textSize : { 13, 21 }) {
        const ScopedTextSize size(textSize);
        for (const qsizetype currencies : { 10, 18 }) {
            withCurrencies(currencies);
            for (const QString &locale : AppLanguage::supportedLocales()) {
                auto view = embeddedAt(520, locale);
                const std::string where = locale.toStdString() + " with "
                    + std::to_string(currencies) + " currencies at " + std::to_string(textSize)
                    + " points";
                EXPECT_EQ(GalleryRenderer::clippedTexts(view.get()), QStringList()) << where;
                for (const QWidget *widget : view->findChildren<QWidget *>()) {
                    if (widget->isWindow() || !widget->isVisibleTo(view.get())
                        || widget->width() == 0)
                        continue;
                    const QRect at = placed(*view, *widget);
                    EXPECT_GE(at.left(), 0) << where << " " << widget->metaObject()->className();
                    EXPECT_LE(at.right(), view->width() - 1)
                        << where << " " << widget->metaObject()->className() << " "
                        << widget->objectName().toStdString();
                }
            }
        }
    }
}

// The four figures stand in one row, 20 points apart, while the row fits the card and in a
// column, one 8 points under the other at the leading edge, when it does not.
TEST_F(LedgerExportLayoutTest, FiguresStandInARowWhenTheyFitAndInAColumnOtherwise)
{
    struct Case
    {
        int width;
        qsizetype currencies;
        const char *locale;
        bool row;
    } cases[] = { { 1000, 0, "en-US", true }, { 520, 10, "vi-VN", false } };
    for (const Case &c : cases) {
        if (c.currencies > 0)
            withCurrencies(c.currencies);
        auto view = embeddedAt(c.width, QString::fromLatin1(c.locale));
        const QList<QLabel *> figures
            = view->findChildren<QLabel *>(QStringLiteral("exportFigure"));
        ASSERT_EQ(figures.size(), 4) << c.locale;
        for (qsizetype i = 1; i < figures.size(); ++i) {
            const QRect before = placed(*view, *figures[i - 1]);
            const QRect at = placed(*view, *figures[i]);
            if (c.row) {
                EXPECT_EQ(at.top(), before.top()) << c.locale << " figure " << i;
                EXPECT_EQ(at.left() - before.right() - 1, 20) << c.locale << " figure " << i;
            } else {
                EXPECT_EQ(at.left(), placed(*view, *figures[0]).left())
                    << c.locale << " figure " << i;
                EXPECT_EQ(at.top() - before.bottom() - 1, 8) << c.locale << " figure " << i;
            }
        }
    }
}

// Where the presets and the date pickers do not fit, the presets become one menu titled with
// the range word, offering the same three in the same order, and the pickers stack 10 points
// apart, each as wide as the other.
TEST_F(LedgerExportLayoutTest, NarrowPresetsBecomeAMenuAndThePickersStack)
{
    withCurrencies(10);
    for (const int width : { 720, 380 }) {
        auto view = embeddedAt(width, QStringLiteral("vi-VN"));
        const bool narrow = width < 520;
        auto *menuButton = view->findChild<QPushButton *>(QStringLiteral("exportPresetMenu"));
        ASSERT_NE(menuButton, nullptr);
        EXPECT_EQ(menuButton->isVisibleTo(view.get()), narrow) << width;
        const QStringList keys{ "allHistory", "thisMonth", "thisYear" };
        QStringList names{ "exportAllHistory", "exportThisMonth", "exportThisYear" };
        for (const QString &name : names)
            EXPECT_EQ(view->findChild<QPushButton *>(name)->isVisibleTo(view.get()), !narrow)
                << width << " " << name.toStdString();
        auto *start = view->findChild<QDateEdit *>(QStringLiteral("exportStart"));
        auto *end = view->findChild<QDateEdit *>(QStringLiteral("exportEnd"));
        const QRect startRow = placed(*view, *start->parentWidget());
        const QRect endRow = placed(*view, *end->parentWidget());
        if (!narrow) {
            EXPECT_EQ(startRow.top(), endRow.top());
            EXPECT_EQ(endRow.left() - startRow.right() - 1, 16);
            continue;
        }
        EXPECT_EQ(endRow.top() - startRow.bottom() - 1, 10);
        EXPECT_EQ(startRow.left(), endRow.left());
        EXPECT_EQ(startRow.width(), endRow.width());
        EXPECT_EQ(menuButton->text(), exportWord("dateRange"));
        QMenu *menu = ButtonMenu::menuOf(menuButton);
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToShow();
        QStringList offered;
        for (QAction *action : menu->actions())
            offered.append(action->text());
        QStringList expected;
        for (const QString &key : keys)
            expected.append(exportWord(key.toLatin1().constData()));
        EXPECT_EQ(offered, expected);
        // The menu's entry does what its button does.
        menu->actions().at(2)->trigger();
        EXPECT_EQ(view->choices().startDate, QDate(QDate::currentDate().year(), 1, 1));
        EXPECT_EQ(view->choices().endDate, QDate::currentDate());
    }
}

} // namespace
