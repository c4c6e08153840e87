#pragma once

#include "support/SnapshotBuilders.h"
#include "ui/OfflineStore.h"

#include "entry/TransactionFormModel.h"

#include <memory>

// A small company for the entry form's tests: member "m1" may book on the operating accounts A
// (USD, IDR) and B (IDR) and runs the employee float E (IDR, returns to A); account X is
// archived. Expense categories "food", "travel" and the archived "rent"; income "sales". One
// income in USD on A ("inc1") and one that was reversed ("inc2").
namespace EntryFormCompany {

inline const QList<QString> kAllActions{ "view",        "income",     "expense",
                                         "transferOut", "transferIn", "exchange",
                                         "refund",      "correct",    "opening" };

inline Category category(const char *id, const char *kind, const char *name, bool archived = false)
{
    Category c;
    c.id = id;
    c.kind = kind;
    c.names = { { "en-US", name }, { "zh-CN", name } };
    c.symbol = "tag";
    c.archived = archived;
    return c;
}

inline LedgerSnapshot snapshot()
{
    using namespace SnapshotBuilders;
    Member member = grantedMember("m1",
                                  { { "A", kAllActions },
                                    { "B", kAllActions },
                                    { "E", { "view", "expense", "transferOut", "transferIn" } },
                                    { "X", kAllActions } });
    LedgerSnapshot s = SnapshotBuilders::snapshot(member);
    s.accounts = { account("A", { "USD", "IDR" }, { { "USD", 12000 }, { "IDR", 500000 } }),
                   account("B", { "IDR" }, { { "IDR", 100000 } }),
                   account("E", { "IDR" }, { { "IDR", 3000 } }),
                   account("X", { "USD" }, { { "USD", 10 } }) };
    s.accounts[2].purpose = "employee";
    s.accounts[2].operatorMemberID = "m1";
    s.accounts[2].returnAccountID = "A";
    s.accounts[3].archived = true;
    s.categories
        = { category("food", "expense", "Food"), category("travel", "expense", "Travel"),
            category("rent", "expense", "Rent", true), category("sales", "income", "Sales") };
    LedgerTransaction income = record("inc1", "income", "2024-03-01", { leg("A", "USD", 5000) });
    LedgerTransaction reversed = record("inc2", "income", "2024-03-02", { leg("A", "USD", 700) });
    reversed.reversedBy = "rev1";
    s.transactions = { income, reversed };
    return s;
}

} // namespace EntryFormCompany

// A store holding a snapshot set directly (no service), in English, with preferences in a
// temporary settings file.
class EntryFormTest : public OfflineStoreTest
{
protected:
    void SetUp() override { setSnapshot(EntryFormCompany::snapshot()); }

    // A form as the sheet makes it, set up as on its first appearance.
    std::unique_ptr<TransactionFormModel> form(const QString &kind,
                                               std::optional<QString> account = std::nullopt,
                                               std::optional<QString> currency = std::nullopt)
    {
        auto model = std::make_unique<TransactionFormModel>(
            *m_store, m_store.settings(), kind, std::move(account), std::move(currency));
        model->initialize();
        return model;
    }
};
