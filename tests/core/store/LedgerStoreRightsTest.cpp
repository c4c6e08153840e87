// The store's answers about what the signed-in member may do.
#include "support/StoreTesting.h"

#include <QTemporaryDir>

namespace {

// The seven answers as one value, so a case below fits in one brace list. Those lists are
// positional and hold nothing but bools, so a reordered field would still compile and make the
// rows mean something else.
struct Rights
{
    bool viewCompany, exportData, manage, viewCapital, postCapital, manageCapital, record;
};

Rights rightsOf(const LedgerStore &store)
{
    // Same order as the fields of Rights. Swapping two calls here would go unnoticed by the
    // compiler.
    return { store.canViewCompany(), store.canExport(),      store.canManage(),
             store.canViewCapital(), store.canPostCapital(), store.canManageCapital(),
             store.canRecord() };
}

bool operator==(const Rights &a, const Rights &b)
{
    // Compared field by field, so a field added to Rights has to be added here too or a difference
    // in it passes unseen.
    return a.viewCompany == b.viewCompany && a.exportData == b.exportData && a.manage == b.manage
        && a.viewCapital == b.viewCapital && a.postCapital == b.postCapital
        && a.manageCapital == b.manageCapital && a.record == b.record;
}

// No permissions and an empty list are different inputs: an owner without a list gets rights from
// the role, while an owner with an empty list gets none.
Member member(const char *role, std::optional<QList<QString>> permissions,
              std::optional<QList<AccountGrant>> grants = std::nullopt, bool active = true)
{
    Member m;
    m.id = QStringLiteral("m1");
    m.role = QLatin1String(role);
    m.active = active;
    m.permissions = std::move(permissions);
    m.accountGrants = std::move(grants);
    return m;
}

TEST(LedgerStoreRightsTest, AnswersFromTheCurrentMember)
{
    // Three grants that differ in what they are worth for canRecord: "opening" on an account is
    // enough, "refund" alone is not, and "income" counts for nothing when the account id is null.
    const QList<AccountGrant> refundOnly{ { QStringLiteral("a1"), { QStringLiteral("refund") } } };
    const QList<AccountGrant> opening{ { QStringLiteral("a1"), { QStringLiteral("opening") } } };
    const QList<AccountGrant> noAccount{ { QString(), { QStringLiteral("income") } } };
    struct Case
    {
        const char *name;
        Member member;
        Rights expected;
    } cases[] = {
        { "owner without list",
          member("owner", std::nullopt),
          { true, true, true, false, false, false, false } },
        { "admin without list",
          member("admin", std::nullopt),
          { true, true, false, false, false, false, false } },
        { "empty list wins over the role",
          member("owner", QList<QString>{}),
          { false, false, false, false, false, false, false } },
        { "postCapital without viewCapital",
          member("finance", QList<QString>{ QStringLiteral("postCapital") }),
          { false, false, false, false, false, false, false } },
        { "capital manager",
          member("finance",
                 QList<QString>{ QStringLiteral("viewCapital"), QStringLiteral("postCapital"),
                                 QStringLiteral("manageCompany") }),
          { false, false, true, true, true, true, false } },
        { "inactive owner",
          member("owner", std::nullopt, opening, false),
          { false, false, false, false, false, false, false } },
        { "refund-only grants",
          member("employee", std::nullopt, refundOnly),
          { false, false, false, false, false, false, false } },
        { "opening grant",
          member("employee", std::nullopt, opening),
          { false, false, false, false, false, false, true } },
        { "grant without account",
          member("employee", std::nullopt, noAccount),
          { false, false, false, false, false, false, false } },
    };
    QTemporaryDir dir;
    // Declared before the store, so it is destroyed after it. The store is handed this object
    // rather than building its own.
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    // The states below are installed through LedgerStoreTestAccess, so the test needs no service
    // listening at this address.
    LedgerStore store(
        QUrl(QStringLiteral("http://127.0.0.1:1")), settings,
        std::make_unique<MemoryCredentialStore>(std::make_shared<MemoryCredentialStore::State>()));
    EXPECT_TRUE(rightsOf(store) == (Rights{})) << "signed out";
    EXPECT_FALSE(store.can(QStringLiteral("view"), QStringLiteral("a1")));
    for (const Case &c : cases) {
        LedgerSnapshot snapshot;
        snapshot.currentMember = c.member;
        LedgerStoreTestAccess::setSnapshot(store, snapshot);
        EXPECT_TRUE(rightsOf(store) == c.expected) << c.name;
        // Shares its expected value with canManage: true for the plain owner and the capital
        // manager, false in the other rows.
        EXPECT_EQ(store.canManageFinancialSettings(), c.expected.manage) << c.name;
        // No financial settings: both features count as switched on.
        EXPECT_TRUE(store.contributionsEnabled()) << c.name;
        // A relation rather than a fixed value: the navigation entry shows exactly when there is
        // at least one tab to open.
        EXPECT_EQ(store.showsCapitalNavigation(), !store.capitalActiveTabs().isEmpty()) << c.name;
    }
    // Missing settings inside a snapshot count as switched on, but a missing snapshot counts as
    // off.
    LedgerStoreTestAccess::setSnapshot(store, std::nullopt);
    EXPECT_FALSE(store.contributionsEnabled());
    EXPECT_FALSE(store.dividendsEnabled());
    EXPECT_TRUE(store.capitalActiveTabs().isEmpty());
}

} // namespace
