// The accounts page with an account named as long as a name may be, in words or without a
// space: the name wraps at its full height and nothing of the page reaches past its width.
#include "AccountsFixture.h"

#include "accounts/AccountsView.h"
#include "foundation/LedgerPageScroll.h"
#include "rules/ShownName.h"
#include "support/TestFonts.h"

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
    // Handling one layout request can post another in a parent or child, so several rounds are
    // run. The null receiver delivers the pending requests of every object.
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
        // In words, a space falls wherever the length so far leaves 8 when divided by 9, at
        // positions 8, 17, 26 and so on, giving words of eight letters. Without spaces the name is
        // a single word that offers no ordinary place to break.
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
        // More than two lines high shows that the name did wrap; the next check shows that the
        // label is as tall as its text needs at this width, so no line is cut.
        EXPECT_GT(shown->height(), 2 * QFontMetrics(shown->font()).lineSpacing());
        EXPECT_LE(shown->heightForWidth(shown->width()), shown->height());
        const QRect viewport = scroll->viewport()->rect();
        for (const QWidget *part : scroll->widget()->findChildren<QWidget *>()) {
            if (!part->isVisibleTo(&page))
                continue;
            // Parts sit at different depths, so each is mapped into the viewport's coordinates
            // before its right edge is compared.
            const QRect placed(part->mapTo(scroll->viewport(), QPoint(0, 0)), part->size());
            EXPECT_LE(placed.right(), viewport.right())
                << part->metaObject()->className() << " " << part->objectName().toStdString();
        }
    }
}
