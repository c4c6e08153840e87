// A participant's dividend page spaces its parts 24 points apart; the allocation detail it opens
// keeps its own 20.
#include "DividendPagesFixture.h"

#include "dividends/DividendBatchDetail.h"
#include "dividends/DividendMovementList.h"
#include "dividends/DividendPersonDetail.h"
#include "ui/OfflineStore.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

// The column of the sheet's scrolled content.
const QLayout *contentColumn(const QWidget &sheet)
{
    const auto *scroll = sheet.findChild<QScrollArea *>();
    return scroll && scroll->widget() ? scroll->widget()->layout() : nullptr;
}

} // namespace

TEST(DividendDetailSpacingTest, PersonDetailSpacesItsPartsWiderThanTheAllocationDetail)
{
    OfflineStore store(dividendPagesSnapshot());
    DividendPersonDetail person(*store, QStringLiteral("p1"), QStringLiteral("CNY"), false);
    DividendBatchDetail batch(*store, QStringLiteral("b1"));
    for (QWidget *sheet : { static_cast<QWidget *>(&person), static_cast<QWidget *>(&batch) })
        sheet->show();
    QApplication::processEvents();
    ASSERT_TRUE(person.showsRecord());
    const QLayout *personColumn = contentColumn(person);
    const QLayout *batchColumn = contentColumn(batch);
    ASSERT_TRUE(personColumn && batchColumn);
    EXPECT_EQ(personColumn->spacing(), 24);
    EXPECT_EQ(batchColumn->spacing(), 20);

    // The figures stand 24 points above the advance button under them.
    ASSERT_NE(person.advanceButton(), nullptr);
    const QWidget *figures = personColumn->itemAt(0)->widget();
    ASSERT_NE(figures, nullptr);
    EXPECT_EQ(person.advanceButton()->geometry().top() - figures->geometry().bottom() - 1, 24);
}
