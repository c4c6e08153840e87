// Accounts and the company's category list through the store, against the local service.
#include "StoreWritesFixture.h"
#include "support/RecordIds.h"

#include "rules/CategoryDirectory.h"

namespace {

using StoreAccountCategoryWritesTest = StoreWritesTest;

// The match on the name is exact and case-sensitive, the first hit wins, and no hit gives nullopt.
// The account comes back by value, so a test can go on comparing with it after later writes have
// changed the store's snapshot.
std::optional<Account> accountNamed(const LedgerSnapshot &snapshot, const QString &name)
{
    for (const Account &account : snapshot.accounts) {
        if (account.name == name)
            return account;
    }
    return std::nullopt;
}

// Serves where the id is already known, as after createCategory, whose settled value is the new
// category's id. Like accountNamed it returns a copy, or nullopt when the snapshot has no such id.
std::optional<Category> categoryWithID(const LedgerSnapshot &snapshot, const QString &id)
{
    for (const Category &category : snapshot.categories) {
        if (category.id == id)
            return category;
    }
    return std::nullopt;
}

TEST_F(StoreAccountCategoryWritesTest, AccountIsCreatedChangedAndArchived)
{
    auto store = demoStore(QStringLiteral("owner"));
    AccountCreate create;
    create.name = QStringLiteral("Petty cash");
    create.currencies = { QStringLiteral("USD") };
    ASSERT_EQ(apiErrorOf(settle(store->createAccount(create))), std::nullopt);
    // The test looks the new account up by its name and takes the id for the later calls from
    // there. The snapshot is fetched from the store again after each write, so what is checked is
    // the state the write left behind.
    const auto created = accountNamed(*store->snapshot(), QStringLiteral("Petty cash"));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->currencies, QList<QString>{ QStringLiteral("USD") });
    EXPECT_FALSE(created->archived);

    AccountUpdate update;
    update.name = QStringLiteral("Front desk cash");
    // Lists just the currency to add: USD from the creation plus EUR here must give both, in that
    // order, since QList equality also compares positions.
    update.addCurrencies = QList<QString>{ QStringLiteral("EUR") };
    ASSERT_EQ(apiErrorOf(settle(store->updateAccount(created->id, update))), std::nullopt);
    const auto changed = accountNamed(*store->snapshot(), QStringLiteral("Front desk cash"));
    ASSERT_TRUE(changed);
    // The same id under the new name shows that the account itself was renamed and that no second
    // one was opened.
    EXPECT_EQ(changed->id, created->id);
    EXPECT_EQ(changed->currencies,
              (QList<QString>{ QStringLiteral("USD"), QStringLiteral("EUR") }));

    ASSERT_EQ(apiErrorOf(settle(store->archiveAccount(created->id))), std::nullopt);
    EXPECT_TRUE(accountNamed(*store->snapshot(), QStringLiteral("Front desk cash"))->archived);
}

TEST_F(StoreAccountCategoryWritesTest, AccountRefusalsFromTheServiceArePublished)
{
    auto store = demoStore(QStringLiteral("owner"));
    // An account with money on it cannot be archived; the store sends the request as asked.
    const Account busy = store->snapshot()->accounts.first();
    const auto refused = apiErrorOf(settle(store->archiveAccount(busy.id)));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code(), QStringLiteral("nonzero_balance"));
    // The store publishes the user-facing en-US text of the same error that the caller receives,
    // so the two must agree.
    EXPECT_EQ(store->errorMessage(), refused->friendlyMessage(QStringLiteral("en-US")));
    EXPECT_FALSE(store->snapshot()->accounts.first().archived);

    // Only a manager opens accounts.
    auto finance = demoStore(QStringLiteral("finance"));
    AccountCreate create;
    create.name = QStringLiteral("Mine");
    create.currencies = { QStringLiteral("USD") };
    const auto forbidden = apiErrorOf(settle(finance->createAccount(create)));
    ASSERT_TRUE(forbidden);
    EXPECT_EQ(forbidden->status(), 403);
}

TEST_F(StoreAccountCategoryWritesTest, MalformedAccountIdIsRefusedBeforeAnythingIsSent)
{
    auto store = demoStore(QStringLiteral("owner"));
    // One spy covers all six calls of the loop, three ids by two commands, so a count of 0 at the
    // end means that none of them touched the busy flag.
    QSignalSpy busy(store.get(), &LedgerStore::isBusyChanged);
    AccountUpdate update;
    update.name = QStringLiteral("x");
    // Two ids contain a slash and the third is a null string. The owner profile is used so that a
    // missing right cannot be the cause of the refusal.
    for (const QString &id : { QStringLiteral("acc/1"), QStringLiteral("../acc"), QString() }) {
        EXPECT_EQ(apiErrorOf(settle(store->updateAccount(id, update))),
                  localRefusal(0, "INVALID_ID"));
        EXPECT_EQ(apiErrorOf(settle(store->archiveAccount(id))), localRefusal(0, "INVALID_ID"));
    }
    EXPECT_EQ(busy.count(), 0);
}

TEST_F(StoreAccountCategoryWritesTest, CreatedCategoryIsFoundInTheReply)
{
    auto store = demoStore(QStringLiteral("finance"));
    const QMap<QString, QString> names{ { QStringLiteral("en-US"), QStringLiteral("Fuel") },
                                        { QStringLiteral("vi-VN"), QStringLiteral("Xăng dầu") } };
    // The last two arguments are the parent's id and the preset's id; this category has neither.
    // Unlike the update calls, the settled outcome has both a value, the new id, and an error.
    const auto created = settle(store->createCategory(
        QStringLiteral("expense"), names, QStringLiteral("fuelpump"), std::nullopt, std::nullopt));
    // GoogleTest evaluates the streamed part just when the assertion fails, so the error is read
    // only if no id came back.
    ASSERT_TRUE(created.value) << apiErrorOf(created.error)->code().toStdString();
    const auto category = categoryWithID(*store->snapshot(), *created.value);
    ASSERT_TRUE(category);
    EXPECT_EQ(category->kind, QStringLiteral("expense"));
    // Compares the whole map, so a lost language or a damaged non-ASCII name would fail here.
    EXPECT_EQ(category->names, names);
    EXPECT_FALSE(category->archived);
    EXPECT_EQ(store->errorMessage(), std::nullopt);
}

TEST_F(StoreAccountCategoryWritesTest, CategoryFromAPresetCarriesThePreset)
{
    auto store = demoStore(QStringLiteral("owner"));
    // The names map is left empty, since the category is made from a preset; the preset's id must
    // then be readable from the category in the snapshot.
    const auto created
        = settle(store->createCategory(QStringLiteral("income"), {}, QStringLiteral("percent"),
                                       std::nullopt, QStringLiteral("commission-income")));
    ASSERT_TRUE(created.value) << apiErrorOf(created.error)->code().toStdString();
    EXPECT_EQ(categoryWithID(*store->snapshot(), *created.value)->presetID,
              QStringLiteral("commission-income"));
}

// These refusals are made locally but inside the busy period, unlike those of updateCategory and
// reorderCategories, which leave both the busy flag and the message alone.
TEST_F(StoreAccountCategoryWritesTest, CategoryCreationRefusalsTakeTheBusyFlagAndArePublished)
{
    struct Case
    {
        const char *profile;
        const char *kind;
        std::optional<QString> parentID;
        APIError refusal;
    } cases[] = {
        { "owner", "transfer", std::nullopt, localRefusal(403, "forbidden") },
        { "viewer", "expense", std::nullopt, localRefusal(403, "forbidden") },
        { "owner", "expense", QStringLiteral("cat_parent"), localRefusal(0, "INVALID_INPUT") },
    };
    for (const Case &c : cases) {
        auto store = demoStore(QLatin1String(c.profile));
        // The trap is armed after sign-in and before the call, so that a creation request reaching
        // the service would be noticed.
        armTrap("POST", QStringLiteral("v1/categories"));
        QSignalSpy busy(store.get(), &LedgerStore::isBusyChanged);
        const auto outcome = settle(store->createCategory(
            QLatin1String(c.kind), { { QStringLiteral("en-US"), QStringLiteral("New") } },
            QStringLiteral("tag"), c.parentID, std::nullopt));
        EXPECT_EQ(apiErrorOf(outcome.error), c.refusal) << c.profile << " " << c.kind;
        EXPECT_EQ(busy.count(), 2); // taken and given back
        EXPECT_EQ(store->errorMessage(), c.refusal.friendlyMessage(QStringLiteral("en-US")));
        expectTrapUnsprung("POST", QStringLiteral("v1/categories"),
                           *LedgerStoreTestAccess::token(*store));
        // Ends the pass with a reset, before the next case signs in with its own profile and arms
        // its own trap.
        service().reset();
    }
}

TEST_F(StoreAccountCategoryWritesTest, CategoryIsRenamedArchivedAndReordered)
{
    auto store = demoStore(QStringLiteral("owner"));
    const QList<Category> ordered
        = CategoryDirectory(store->snapshot()->categories).ordered(QStringLiteral("income"), true);
    // With a single category the move below would change nothing, and the order sent afterwards as
    // outdated would still be current.
    ASSERT_GE(ordered.size(), 3);
    // Kept as an id, not a position: after the reorder this category is no longer at the front,
    // yet it is the one archived at the end.
    const QString first = ordered.first().id;

    CategoryUpdate rename;
    rename.names = QMap<QString, QString>{ { QStringLiteral("en-US"), QStringLiteral("Sales") } };
    ASSERT_EQ(apiErrorOf(settle(store->updateCategory(first, rename))), std::nullopt);
    // The map must equal the one sent, which has just an en-US entry, so a name left over in
    // another language would fail.
    EXPECT_EQ(categoryWithID(*store->snapshot(), first)->names, *rename.names);

    // The last one moves to the front.
    QList<QString> expected = idsOf(ordered);
    QList<QString> wanted = expected;
    // For ids a, b, c this gives c, a, b. The call sends the wanted order together with the order
    // it was made from, and the service can compare the latter with its own.
    wanted.move(wanted.size() - 1, 0);
    ASSERT_EQ(apiErrorOf(settle(store->reorderCategories(QStringLiteral("income"), std::nullopt,
                                                         wanted, expected))),
              std::nullopt);
    EXPECT_EQ(idsOf(CategoryDirectory(store->snapshot()->categories)
                        .ordered(QStringLiteral("income"), true)),
              wanted);

    // An order made from the old list is the service's refusal.
    const auto stale = apiErrorOf(settle(
        store->reorderCategories(QStringLiteral("income"), std::nullopt, expected, expected)));
    // The service now has c, a, b while the call claims to start from a, b, c. The mismatch in the
    // expected list is what gets it refused.
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->code(), QStringLiteral("CATEGORY_ORDER_CHANGED"));
    EXPECT_TRUE(store->errorMessage());

    CategoryUpdate archive;
    archive.archived = true;
    ASSERT_EQ(apiErrorOf(settle(store->updateCategory(first, archive))), std::nullopt);
    EXPECT_TRUE(categoryWithID(*store->snapshot(), first)->archived);
    EXPECT_FALSE(store->isCategorySelected(first));
}

// Most cases carry more than one fault, and the refusal that comes back shows which check runs
// first. For an update it is the right, then the parent, then the id; for a reorder, the right,
// then the parent.
TEST_F(StoreAccountCategoryWritesTest, CategoryChangesAreRefusedLocallyInTheirOrder)
{
    auto finance = demoStore(QStringLiteral("finance"));
    auto owner = demoStore(QStringLiteral("owner"));
    // An id taken from the company's own list, so the reorder under it is refused for naming a
    // parent and not for naming an unknown one.
    const QString some = owner->snapshot()->categories.first().id;
    CategoryUpdate toParent;
    toParent.parentID = QStringLiteral("cat_x");
    toParent.updateParent = true;
    // Says nothing about a parent, so the update gets past that check and the malformed id is what
    // stops it.
    CategoryUpdate plain;
    plain.archived = false;
    struct Case
    {
        LedgerStore *store;
        const char *what;
        // The lambdas capture the locals above by reference and hand back the store's own task.
        // The loop settles each task while those locals are still alive.
        std::function<QCoro::Task<void>(LedgerStore &)> run;
        APIError refusal;
    } cases[] = {
        { finance.get(), "update by a non-manager",
          [&](LedgerStore &s) { return s.updateCategory(QStringLiteral("a/b"), toParent); },
          localRefusal(403, "forbidden") },
        { owner.get(), "update under a parent",
          [&](LedgerStore &s) { return s.updateCategory(QStringLiteral("a/b"), toParent); },
          localRefusal(0, "INVALID_INPUT") },
        { owner.get(), "update of a malformed id",
          [&](LedgerStore &s) { return s.updateCategory(QStringLiteral("a/b"), plain); },
          localRefusal(0, "INVALID_ID") },
        { finance.get(), "reorder by a non-manager",
          [&](LedgerStore &s) {
              return s.reorderCategories(QStringLiteral("income"), QStringLiteral("p"), {}, {});
          },
          localRefusal(403, "forbidden") },
        { owner.get(), "reorder under a parent",
          [&](LedgerStore &s) {
              return s.reorderCategories(QStringLiteral("income"), some, {}, {});
          },
          localRefusal(0, "INVALID_INPUT") },
    };
    for (const Case &c : cases) {
        // The two stores are shared between cases, so a new spy in each pass counts the signals of
        // that case alone.
        QSignalSpy busy(c.store, &LedgerStore::isBusyChanged);
        // Planted so that both clearing and replacing the message would show: a refusal inside a
        // busy period would do one or the other.
        c.store->setErrorMessage(QStringLiteral("kept"));
        EXPECT_EQ(apiErrorOf(settle(c.run(*c.store))), c.refusal) << c.what;
        EXPECT_EQ(busy.count(), 0) << c.what;
        EXPECT_EQ(c.store->errorMessage(), QStringLiteral("kept")) << c.what;
    }
}

} // namespace
