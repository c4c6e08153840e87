#include "ledger/TransactionDetailView.h"

#include "support/SnapshotBuilders.h"
#include "ui/OfflineStore.h"

#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace SnapshotBuilders;

// The picker slot leaves the receipt rows whenever the record cannot take receipts; the pane
// must still free it when it goes, whichever side of that it is on.
TEST(TransactionDetailViewTest, ThePickerSlotGoesWithThePaneWhetherShownOrNot)
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    s.accounts = { account("a1", { "CNY" }, { { "CNY", 0 } }) };
    LedgerTransaction income = record("t1", "income", "2025-03-01", { leg("a1", "CNY", 500) });
    LedgerTransaction reversal = reversalOf("t2", "2025-03-02", "t1", { leg("a1", "CNY", -500) });
    income.reversedBy = "t2";
    LedgerTransaction open = record("t3", "income", "2025-03-03", { leg("a1", "CNY", 700) });
    s.transactions = { income, reversal, open };
    OfflineStore host(s);

    for (const LedgerTransaction &shown : { reversal, open }) {
        auto *view = new TransactionDetailView(*host, shown, {});
        QPointer<QVBoxLayout> slot = view->pickerSlot();
        ASSERT_TRUE(slot);
        delete view;
        EXPECT_FALSE(slot) << shown.id.toStdString();
    }
}
