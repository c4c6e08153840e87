// Looking a record up by its id.
#include "model/Account.h"
#include "model/RecordLookup.h"

#include <gtest/gtest.h>

namespace {

// Fills in just the ID and name, since lookups go by ID and the name tells two records with the
// same ID apart.
Account named(const char *id, const char *name)
{
    Account a;
    a.id = QLatin1String(id);
    a.name = QLatin1String(name);
    return a;
}

TEST(RecordLookupTest, FindsTheFirstRecordWithTheIdOrNone)
{
    const QList<Account> accounts{ named("a", "Cash"), named("b", "Bank"), named("b", "Twin") };
    // Comparing addresses shows that find points into the list itself and not at a copy.
    EXPECT_EQ(RecordLookup::find(accounts, QStringLiteral("a")), &accounts[0]);
    // Of two records with one id the first wins.
    EXPECT_EQ(RecordLookup::first(accounts, QStringLiteral("b"))->name, QStringLiteral("Bank"));
    // A miss is a null pointer from find and an empty optional from first.
    EXPECT_EQ(RecordLookup::find(accounts, QStringLiteral("c")), nullptr);
    EXPECT_EQ(RecordLookup::first(accounts, QStringLiteral("c")), std::nullopt);
    EXPECT_TRUE(RecordLookup::contains(accounts, QStringLiteral("b")));
    EXPECT_FALSE(RecordLookup::contains(QList<Account>{}, QStringLiteral("a")));
}

} // namespace
