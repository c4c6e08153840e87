// The figures of the reports page and of an account's fund details (the whole rectangle a
// button) take the height their labels need at the width they get, not the height of a sliver.
#include "ReportsFlowFixture.h"

#include "reports/AccountsReportView.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>

TEST_F(ReportsFlowTest, FigureButtonsAreAsTallAsTheirLabelsNeed)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    const QString currency = firstAccount(*store->snapshot()).currencies.value(0);
    struct Case
    {
        FinancialReportKind kind;
        const char *prefix;
    };
    for (const Case c : { Case{ FinancialReportKind::incomeExpense, "metric-" },
                          Case{ FinancialReportKind::incomeExpense, "source-" },
                          Case{ FinancialReportKind::fundMovements, "account-" } }) {
        SCOPED_TRACE(c.prefix);
        FinancialReportsView page(*store, browsingIn(currency, c.kind));
        page.resize(1000, 1400);
        page.show();
        // Pending layout requests have to run first, or the heights read below may not be final.
        QApplication::processEvents();
        int checked = 0;
        for (QPushButton *figure : page.findChildren<QPushButton *>()) {
            // A button without a layout has no content height to compare with, and a hidden one
            // may not have been laid out.
            if (!figure->objectName().startsWith(QLatin1String(c.prefix)) || !figure->layout()
                || !figure->isVisible())
                continue;
            ++checked;
            // The height is asked for at the button's actual width, because wrapped labels grow as
            // it narrows. With a minimum of 44 and a layout needing 60, `needed` is 60 and a
            // height up to 61 passes.
            const int needed = std::max(figure->minimumHeight(),
                                        figure->layout()->totalHeightForWidth(figure->width()));
            EXPECT_LE(figure->height(), needed + 1) << figure->objectName().toStdString();
        }
        // Without this the test would pass with nothing measured, for example after the buttons'
        // names change.
        EXPECT_GT(checked, 0);
    }
}

TEST_F(ReportsFlowTest, AccountReportRowsAreAsTallAsTheirContent)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    // Every account the owner sees: the float's large amounts once stretched its rows.
    for (const Account &account : store->snapshot()->accounts) {
        // An account without currencies has to be skipped before `currencies.first()` is read for
        // the route.
        if (account.archived || account.currencies.isEmpty())
            continue;
        SCOPED_TRACE(account.name.toStdString());
        AccountsReportView sheet(*store,
                                 AccountReportRoute{ store->snapshot()->company.id, account.id,
                                                     account.currencies.first() },
                                 false);
        sheet.resize(620, 900);
        sheet.show();
        QApplication::processEvents();
        int checked = 0;
        for (QPushButton *figure : sheet.findChildren<QPushButton *>()) {
            if (!figure->objectName().startsWith(QLatin1String("figure-")) || !figure->layout())
                continue;
            ++checked;
            // The floor is a fixed 44 here: content of 30 allows a height up to 45, content of 70
            // allows 70 or 71.
            const int needed = std::max(44, figure->layout()->totalHeightForWidth(figure->width()));
            EXPECT_LE(figure->height(), needed + 1) << figure->objectName().toStdString();
            // The lower bound catches the opposite case, a row too short for its labels.
            EXPECT_GE(figure->height(), figure->layout()->totalHeightForWidth(figure->width()))
                << figure->objectName().toStdString();
        }
        // Counted per account, so one sheet that shows too few figures can't hide behind the
        // others.
        EXPECT_GE(checked, 4);
    }
}
