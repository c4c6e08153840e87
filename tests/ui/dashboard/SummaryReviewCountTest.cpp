// The review card's counts on the summary page: grouped the way the desktop groups numbers, not
// the way the interface language would.
#include "dashboard/SummaryView.h"
#include "support/FinanceTesting.h"
#include "ui/OfflineStore.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

using namespace FinanceTesting;

// 1,234 expenses of March 2026 without a receipt, every one with a category.
LedgerSnapshot manyWithoutReceipts()
{
    QList<LedgerTransaction> records;
    for (int i = 0; i < 1234; ++i) {
        LedgerTransaction record = entry("", "expense", "2026-03-05", "cash", -100);
        record.id = QStringLiteral("t%1").arg(i);
        record.categoryID = QStringLiteral("supplies");
        records.append(record);
    }
    return ownerBook({ cashAccount("cash") }, records);
}

class SummaryReviewCountTest : public OfflineStoreTest
{
protected:
    LedgerClock::Override m_clock{ today("2026-03-10") };
};

TEST_F(SummaryReviewCountTest, ACountIsGroupedByTheSystemLocaleInEveryInterfaceLanguage)
{
    setSnapshot(manyWithoutReceipts());
    // English and Chinese group with a comma, Indonesian and Vietnamese with a full stop: under
    // any desktop some of the languages group otherwise than the desktop does.
    const QString expected = QLocale::system().toString(qlonglong(1234));
    for (const char *locale : { "en-US", "zh-CN", "id-ID", "vi-VN" }) {
        store().setAppLanguage(QString::fromLatin1(locale));
        SummaryView page(store(), SummaryBrowseState(), {}, {});
        page.resize(900, 1400);
        page.show();
        auto *row = page.findChild<QAbstractButton *>(QStringLiteral("review-missingReceipts"));
        ASSERT_TRUE(row) << locale;
        auto *count = row->findChild<QLabel *>(QStringLiteral("count"));
        ASSERT_TRUE(count) << locale;
        EXPECT_EQ(count->text(), expected) << locale;
        EXPECT_TRUE(row->accessibleName().endsWith(QStringLiteral(" \u00B7 ") + expected))
            << locale;
    }
}

} // namespace
