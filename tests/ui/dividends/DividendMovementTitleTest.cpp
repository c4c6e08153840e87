// A movement row's title names the participant: a name as long as the books keep wraps in the
// row, inside the name where it has no spaces. At the standard text sizes the title keeps to two
// lines and its tooltip gives it whole; at an accessibility text size the row grows to show it.
#include "DividendPagesFixture.h"

#include "dividends/DividendMovementList.h"
#include "dividends/DividendPersonDetail.h"
#include "foundation/LedgerTextSize.h"
#include "rules/ShownName.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QString participantName(bool spaced)
{
    QString name;
    while (name.size() < ShownName::kParticipantName)
        name += spaced && name.size() % 9 == 8 ? QLatin1Char(' ') : QLatin1Char('W');
    return name;
}

LedgerSnapshot namedSnapshot(const QString &name)
{
    LedgerSnapshot s = dividendPagesSnapshot();
    s.dividends->participants[0].name = name;
    return s;
}

// The heights of the person page's movement rows, first to last.
QList<int> rowHeights(const QString &name)
{
    OfflineStore store(namedSnapshot(name));
    DividendPersonDetail person(*store, QStringLiteral("p1"), QStringLiteral("CNY"), false);
    person.resize(620, 560);
    person.show();
    QApplication::processEvents();
    QList<int> heights;
    DividendMovementList *list = person.movementList();
    for (int row = 0; list && row < list->model()->rowCount(); ++row)
        heights.append(list->visualRect(list->model()->index(row, 0)).height());
    return heights;
}

} // namespace

TEST(DividendMovementTitleTest, AtAnAccessibilitySizeARowGrowsToTheWholeNameWithOrWithoutSpaces)
{
    useApplicationStartup();
    const ScopedTextSize size(int(std::ceil(13 * LedgerTextSize::kAccessibilityFactor)));
    const QList<int> spaced = rowHeights(participantName(true));
    const QList<int> unbroken = rowHeights(participantName(false));
    ASSERT_FALSE(spaced.isEmpty());
    ASSERT_EQ(spaced.size(), unbroken.size());
    const int line = QFontMetrics(QApplication::font()).lineSpacing();
    for (qsizetype row = 0; row < spaced.size(); ++row) {
        // Broken inside the word, the name takes nearly the lines it takes broken between words.
        EXPECT_GE(4 * unbroken[row], 3 * spaced[row]) << "row " << row;
        EXPECT_GT(unbroken[row], 5 * line) << "row " << row;
    }
}

TEST(DividendMovementTitleTest, ATitleCutToTwoLinesGivesItsWholeTextAsTooltip)
{
    useApplicationStartup();
    for (const bool spaced : { true, false }) {
        SCOPED_TRACE(spaced ? "in words" : "without spaces");
        const QString name = participantName(spaced);
        OfflineStore store(namedSnapshot(name));
        DividendPersonDetail person(*store, QStringLiteral("p1"), QStringLiteral("CNY"), false);
        person.resize(620, 560);
        person.show();
        QApplication::processEvents();
        DividendMovementList *list = person.movementList();
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->model()->rowCount(), 0);
        const QRect row = list->visualRect(list->model()->index(0, 0));
        // The title starts beside the kind symbol, at the row's top.
        const QPoint onTitle(row.left() + 40, row.top() + 12);
        QHelpEvent help(QEvent::ToolTip, onTitle, list->viewport()->mapToGlobal(onTitle));
        QApplication::sendEvent(list->viewport(), &help);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_TRUE(QToolTip::text().endsWith(name)) << QToolTip::text().toStdString();
        QToolTip::hideText();
    }
}
