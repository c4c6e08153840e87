// The accounts page with an account named as long as a name may be, in words or without a
// space: the name wraps at its full height and nothing of the page reaches past its width; and a
// balance on a row too narrow for it beside its currency, whole under the currency.
#include "AccountsFixture.h"

#include "accounts/AccountsView.h"
#include "foundation/LedgerPageScroll.h"
#include "gallery/GalleryRenderer.h"
#include "rules/ShownName.h"
#include "shared/EntryWords.h"
#include "support/QStringPrinting.h"
#include "support/TestFonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using AccountsPageNameTest = AccountsStoreTest;

void settleAccountsPage()
{
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

} // namespace

TEST_F(AccountsPageNameTest, TheLongestNameWrapsWithinThePage)
{
    useApplicationStartup();
    QTemporaryDir folder;
    QSettings defaults(folder.filePath(QStringLiteral("d.ini")), QSettings::IniFormat);
    for (const bool spaced : { true, false }) {
        SCOPED_TRACE(spaced ? "in words" : "without spaces");
        QString name;
        while (name.size() < ShownName::kAccountName)
            name += spaced && name.size() % 9 == 8 ? QLatin1Char(' ') : QLatin1Char('N');
        LedgerSnapshot company = AccountsFixture::company();
        company.accounts[0].name = name;
        setSnapshot(company);
        AccountsView page(store(), defaults, false);
        page.resize(760, 900);
        page.show();
        settleAccountsPage();

        QLabel *shown = nullptr;
        for (QLabel *label : page.findChildren<QLabel *>()) {
            if (label->text() == name)
                shown = label;
        }
        ASSERT_TRUE(shown);
        QScrollArea *scroll = enclosingScrollArea(shown);
        ASSERT_TRUE(scroll);
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
        EXPECT_GT(shown->height(), 2 * QFontMetrics(shown->font()).lineSpacing());
        EXPECT_LE(shown->heightForWidth(shown->width()), shown->height());
        const QRect viewport = scroll->viewport()->rect();
        for (const QWidget *part : scroll->widget()->findChildren<QWidget *>()) {
            if (!part->isVisibleTo(&page))
                continue;
            const QRect placed(part->mapTo(scroll->viewport(), QPoint(0, 0)), part->size());
            EXPECT_LE(placed.right(), viewport.right())
                << part->metaObject()->className() << " " << part->objectName().toStdString();
        }
    }
}

// A balance is a figure: it is never cut. Beside its currency while both fit the row, it moves
// under the currency when they do not, and the row grows to hold both.
TEST_F(AccountsPageNameTest, ABalanceMovesUnderItsCurrencyWhenTheRowIsNarrow)
{
    useApplicationStartup();
    QTemporaryDir folder;
    QSettings defaults(folder.filePath(QStringLiteral("d.ini")), QSettings::IniFormat);
    LedgerSnapshot company = AccountsFixture::company();
    company.accounts[1].balances = { { QStringLiteral("USD"), 9'999'999'999 } };
    setSnapshot(company);
    struct Case
    {
        int width;
        bool under;
    };
    for (const Case c : { Case{ 760, false }, Case{ 320, true } }) {
        SCOPED_TRACE(c.width);
        AccountsView page(store(), defaults, false);
        page.resize(c.width, 900);
        page.show();
        settleAccountsPage();

        // A rebuilt page leaves its former rows hidden until they are deleted.
        QAbstractButton *report = nullptr;
        for (QAbstractButton *button :
             page.findChildren<QAbstractButton *>(QStringLiteral("report-usd-USD"))) {
            if (button->isVisibleTo(&page))
                report = button;
        }
        ASSERT_TRUE(report);
        const auto *balance = report->findChild<QLabel *>(QStringLiteral("balance"));
        ASSERT_TRUE(balance);
        const QLabel *currency = nullptr;
        for (const QLabel *label : report->findChildren<QLabel *>()) {
            if (label->text() == EntryWords::currency(QStringLiteral("USD"), store().locale()))
                currency = label;
        }
        ASSERT_TRUE(currency);
        EXPECT_EQ(balance->text(), QStringLiteral("99,999,999.99"));
        EXPECT_GE(balance->width(), balance->sizeHint().width());
        const QRect figure(balance->mapTo(report, QPoint(0, 0)), balance->size());
        const QRect name(currency->mapTo(report, QPoint(0, 0)), currency->size());
        EXPECT_TRUE(report->rect().contains(figure)) << report->height();
        EXPECT_TRUE(report->rect().contains(name)) << report->height();
        EXPECT_GE(report->height(), 44);
        if (c.under) {
            EXPECT_GE(figure.top(), name.bottom());
        } else {
            EXPECT_LT(figure.top(), name.bottom());
        }
        EXPECT_EQ(GalleryRenderer::overflowingWidgets(&page), QStringList());
    }
}
