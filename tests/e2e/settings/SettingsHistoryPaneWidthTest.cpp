// The capital history page opened from the settings directory lays its period control and its
// unpaid dividend amounts out within the settings pane, at every width the pane takes, in every
// interface language: nothing runs past the pane's edge where it cannot be scrolled to.
#include "e2e/shell/ShellFixture.h"

#include "capital/CapitalView.h"
#include "language/AppLanguage.h"
#include "settings/WorkspaceSettingsView.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/LedgerPeriodControls.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

namespace {

using SettingsHistoryPaneWidthTest = ShellTest;

// The horizontal extent of `widget` in the coordinates of `pane`.
std::pair<int, int> horizontalExtent(const QWidget &widget, const QWidget &pane)
{
    const QPoint left = widget.mapTo(&pane, QPoint(0, 0));
    return { left.x(), left.x() + widget.width() };
}

// Every amount shown beside or under an "Unpaid at cutoff" label: the label's siblings that are
// amounts.
QList<const QLabel *> unpaidAmounts(const QWidget &page, const QString &unpaidText)
{
    QList<const QLabel *> amounts;
    for (const QLabel *label : page.findChildren<QLabel *>()) {
        if (label->text() != unpaidText || !label->isVisibleTo(&page))
            continue;
        for (const CapitalAmount *amount :
             label->parentWidget()->findChildren<CapitalAmount *>(Qt::FindDirectChildrenOnly)) {
            if (amount->isVisibleTo(&page))
                amounts.append(amount);
        }
    }
    return amounts;
}

void expectWithinPane(const QWidget &widget, const QWidget &pane, const char *what)
{
    const auto [left, right] = horizontalExtent(widget, pane);
    EXPECT_GE(left, 0) << what;
    EXPECT_LE(right, pane.width())
        << what << " ends at " << right << " in a pane of " << pane.width();
}

TEST_F(SettingsHistoryPaneWidthTest, PeriodArrowsAndUnpaidAmountsStayWithinThePane)
{
    const auto store = demoStore(QStringLiteral("finance"));
    // 1000 and 1160 wide the directory stands beside the page (a pane of 499 and 579); 826 is
    // the narrow page alone in the smallest window.
    for (const QString &locale : AppLanguage::supportedLocales()) {
        store->setAppLanguage(locale);
        for (const int width : { 1000, 1160, 826 }) {
            SCOPED_TRACE(locale.toStdString() + " at " + std::to_string(width));
            WorkspaceSettingsView view(*store);
            view.resize(width, 760);
            view.show();
            QAbstractButton *row = view.rowButton(QStringLiteral("dividends"));
            ASSERT_TRUE(row);
            row->click();
            ASSERT_TRUE(view.page());
            auto *capital = view.page()->findChild<CapitalView *>();
            ASSERT_TRUE(capital);
            // Every participant's breakdown open, so its unpaid line is laid out too.
            for (QToolButton *disclosure :
                 capital->findChildren<QToolButton *>(QStringLiteral("disclosure")))
                disclosure->setChecked(true);
            QCoreApplication::processEvents();
            const QWidget &pane = *view.pagePane();

            auto *navigator = capital->findChild<LedgerPeriodNavigator *>();
            ASSERT_TRUE(navigator);
            expectWithinPane(*navigator->previousButton(), pane, "the previous arrow");
            expectWithinPane(*navigator->nextButton(), pane, "the next arrow");

            const QList<const QLabel *> amounts = unpaidAmounts(
                *capital, CapitalAnalysisCopy::text(QStringLiteral("cutoffUnpaid"), locale));
            ASSERT_GE(amounts.size(), 3) << "the card, the panel and each participant";
            for (const QLabel *amount : amounts)
                expectWithinPane(*amount, pane, qPrintable(amount->text()));

            // The page scrolls only up and down: its content is never wider than its view.
            for (const QScrollArea *scroll : capital->findChildren<QScrollArea *>()) {
                if (scroll->isVisibleTo(capital) && scroll->widget()
                    && scroll->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
                    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
                }
            }
        }
    }
}

} // namespace
