// The answers pages ask before they offer a category: whether one is switched on for the member,
// which ones an entry offers, and who may add or choose categories of a kind.
#include "support/StoreTesting.h"

namespace {

// An absent default is kept apart from false: the store reads an absent one as switched on, while
// false switches the category off for members without a list of their own.
Category category(const char *id, const char *kind, bool archived = false,
                  std::optional<bool> defaultEnabled = std::nullopt, qint64 sortOrder = 0)
{
    Category c;
    c.id = QLatin1String(id);
    c.kind = QLatin1String(kind);
    c.symbol = QStringLiteral("tag");
    c.archived = archived;
    c.defaultEnabled = defaultEnabled;
    c.sortOrder = sortOrder;
    return c;
}

// The member is active but has an explicitly empty list of permissions and no category list. Each
// test adds just the right, grant or selection it is about.
LedgerSnapshot snapshotWith(QList<Category> categories)
{
    LedgerSnapshot s;
    s.company.id = QStringLiteral("co_1");
    s.currentMember.id = QStringLiteral("mem_1");
    s.currentMember.role = QStringLiteral("finance");
    s.currentMember.active = true;
    s.currentMember.permissions = QList<QString>{};
    s.categories = std::move(categories);
    return s;
}

class LedgerStoreCategoryAnswersTest : public ::testing::Test
{
protected:
    // No test here signs in. Snapshots are put straight into the store, so the address is only
    // there because the constructor asks for one.
    LedgerStoreCategoryAnswersTest()
        : m_settings(m_dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat),
          store(QUrl(QStringLiteral("http://127.0.0.1:1")), m_settings,
                std::make_unique<MemoryCredentialStore>(
                    std::make_shared<MemoryCredentialStore::State>()))
    {
    }

    // The order of these members matters. The settings file lies in the folder and the store is
    // built on the settings, so they are created in this order and destroyed in the reverse one.
    QTemporaryDir m_dir;
    QSettings m_settings;
    LedgerStore store;
};

TEST_F(LedgerStoreCategoryAnswersTest, SelectionFollowsTheMembersListThenTheDefaults)
{
    LedgerSnapshot s = snapshotWith({ category("fuel", "expense"), category("old", "expense", true),
                                      category("gifts", "expense", false, false),
                                      category("rent", "expense", false, true) });
    LedgerStoreTestAccess::setSnapshot(store, s);
    // Without a list of its own the member gets the defaults; an absent default reads as on.
    EXPECT_TRUE(store.isCategorySelected(QStringLiteral("fuel")));
    EXPECT_FALSE(store.isCategorySelected(QStringLiteral("gifts")));
    EXPECT_TRUE(store.isCategorySelected(QStringLiteral("rent")));
    // Being archived wins here: the category has no default, which would otherwise read as on.
    EXPECT_FALSE(store.isCategorySelected(QStringLiteral("old")));
    EXPECT_FALSE(store.isCategorySelected(QStringLiteral("unknown")));

    // The member's list decides, but never for an archived category.
    s.currentMember.selectedCategoryIDs
        = QList<QString>{ QStringLiteral("gifts"), QStringLiteral("old") };
    LedgerStoreTestAccess::setSnapshot(store, s);
    // Once there is a list, the defaults no longer count: fuel was on by default and is now off,
    // while gifts was off and is now on.
    EXPECT_FALSE(store.isCategorySelected(QStringLiteral("fuel")));
    EXPECT_TRUE(store.isCategorySelected(QStringLiteral("gifts")));
    EXPECT_FALSE(store.isCategorySelected(QStringLiteral("old")));

    // An inactive member has nothing switched on.
    s.currentMember.active = false;
    // The list still names gifts, so the answer below changes through the inactive member alone.
    LedgerStoreTestAccess::setSnapshot(store, s);
    EXPECT_FALSE(store.isCategorySelected(QStringLiteral("gifts")));
}

TEST_F(LedgerStoreCategoryAnswersTest, EntryCategoriesKeepTheDirectoryOrderOfSwitchedOnOnes)
{
    // For expenses, "off" falls out by its default, "gone" because it is archived and "sales" by
    // its kind. That leaves c with sort order 3 and a with 1, so a comes first although c was
    // listed first.
    LedgerSnapshot s = snapshotWith({ category("c", "expense", false, std::nullopt, 3),
                                      category("a", "expense", false, std::nullopt, 1),
                                      category("off", "expense", false, false, 0),
                                      category("gone", "expense", true, std::nullopt, 2),
                                      category("sales", "income", false, std::nullopt, 0) });
    LedgerStoreTestAccess::setSnapshot(store, s);
    QList<QString> ids;
    for (const Category &c : store.entryCategories(QStringLiteral("expense")))
        ids.append(c.id);
    EXPECT_EQ(ids, (QList<QString>{ QStringLiteral("a"), QStringLiteral("c") }));
}

TEST_F(LedgerStoreCategoryAnswersTest, AddingCategoriesNeedsAnAccountWithACurrencyOrTheManageRight)
{
    LedgerSnapshot s = snapshotWith({});
    Account account;
    account.id = QStringLiteral("acc_1");
    account.name = QStringLiteral("Main");
    s.accounts = { account };
    // The grant covers expense entries only, which is why income is refused below even when the
    // account has a currency.
    s.currentMember.accountGrants
        = QList<AccountGrant>{ { QStringLiteral("acc_1"),
                                 { QStringLiteral("view"), QStringLiteral("expense") } } };
    LedgerStoreTestAccess::setSnapshot(store, s);
    // The grant is already enough here; the account's empty currency list is what holds it back.
    EXPECT_FALSE(store.canAddCategory(QStringLiteral("expense"))); // no currency yet

    s.accounts.first().currencies = { QStringLiteral("VND") };
    LedgerStoreTestAccess::setSnapshot(store, s);
    EXPECT_TRUE(store.canAddCategory(QStringLiteral("expense")));
    EXPECT_FALSE(store.canAddCategory(QStringLiteral("income")));
    EXPECT_FALSE(store.canAddCategory(QStringLiteral("transfer")));

    // A manager may, whatever the accounts; but never for a kind without categories.
    s.accounts.clear();
    // The grant for acc_1 is still there but its account is gone, so the permission alone must
    // carry the answer for income.
    s.currentMember.permissions = QList<QString>{ QStringLiteral("manageCompany") };
    LedgerStoreTestAccess::setSnapshot(store, s);
    EXPECT_TRUE(store.canAddCategory(QStringLiteral("income")));
    EXPECT_FALSE(store.canAddCategory(QStringLiteral("transfer")));
}

} // namespace
