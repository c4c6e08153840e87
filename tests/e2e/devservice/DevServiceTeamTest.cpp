// Member changes, company settings, the member's profile, category choice and colours.
#include "DevServiceFixture.h"

namespace {

// Exercises who may change what in a company, over HTTP. The tests sign in through the fixture
// with `demo` or `approvedOwner`, send a PATCH with that member's token, and then read either the
// snapshot that comes back or the status and error code of the refusal. The token decides who is
// acting, while the path or body names what is changed, so a case pairs one member's token with
// another's id. The helpers hold no state; what a test needs later it keeps from an earlier
// snapshot.
class TeamTest : public DevServiceTest
{
protected:
    // Takes the first match in the snapshot's order and skips inactive members, so null means that
    // no active member has the role. The pointer leads into `snapshot.members`, so the snapshot
    // must outlive it.
    static const Member *memberWithRole(const LedgerSnapshot &snapshot, const QString &role)
    {
        for (const Member &member : snapshot.members) {
            if (member.role == role && member.active)
                return &member;
        }
        return nullptr;
    }
    // Returns the raw reply, so a caller can decode a success with `snapshotOf` or inspect a
    // refusal. Only the keys in `body` are sent.
    static RawReply patchMember(const QString &token, const QString &id, const QJsonObject &body)
    {
        return call("PATCH", QStringLiteral("v1/members/%1").arg(id), body, token);
    }
};

// Budi holds manageCompany, so his refusals come from whom he targets and not from a missing
// right. The last case has the owner as the actor: even they cannot hand out the owner role by a
// member change.
TEST_F(TeamTest, OwnerIsUntouchableAndNobodyDeactivatesThemselves)
{
    // An admin who may manage through the permission list.
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading");
    const QString code
        = invite(owner.token, "budi@example.com", "admin",
                 QJsonArray{ QStringLiteral("viewCompany"), QStringLiteral("manageCompany") });
    const AuthResponse budi = approvedOwner("budi@example.com", "Budi Works");
    const LedgerSnapshot joined = snapshotOf(
        call("POST", "v1/invites/accept", QJsonObject{ { "code", code } }, budi.token));
    const QString ownerID = owner.snapshot.currentMember.id;
    // Taken from the accept reply, because `budi.snapshot` dates from before he joined and cannot
    // hold his member id in the owner's company.
    const QString adminID = joined.currentMember.id;

    // The loop sends `token`, `target` and `body`; the whole case then goes to `expectRefused`
    // with the reply.
    struct Case
    {
        const char *name;
        QString token;
        QString target;
        QJsonObject body;
        int status;
        const char *code;
    } cases[] = {
        { "admin deactivates the owner",
          budi.token,
          ownerID,
          { { "active", false } },
          403,
          "forbidden" },
        { "admin changes the owner's role",
          budi.token,
          ownerID,
          { { "role", "admin" } },
          403,
          "forbidden" },
        { "owner changes themselves",
          owner.token,
          ownerID,
          { { "role", "admin" } },
          403,
          "forbidden" },
        { "admin deactivates themselves",
          budi.token,
          adminID,
          { { "active", false } },
          403,
          "forbidden" },
        { "nobody becomes owner", owner.token, adminID, { { "role", "owner" } }, 403, "forbidden" },
    };
    for (const Case &c : cases)
        expectRefused(patchMember(c.token, c.target, c.body), c);
}

TEST_F(TeamTest, DeactivatedMemberLosesTheCompany)
{
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading");
    const QString code = invite(owner.token, "budi@example.com", "finance");
    const AuthResponse budi = approvedOwner("budi@example.com", "Budi Works");
    const LedgerSnapshot joined = snapshotOf(
        call("POST", "v1/invites/accept", QJsonObject{ { "code", code } }, budi.token));

    const LedgerSnapshot changed = snapshotOf(patchMember(
        owner.token, joined.currentMember.id,
        { { "active", false }, { "permissions", QJsonArray{ QStringLiteral("viewCompany") } } }));
    // Budi joined as finance, and the helper passes over inactive members, so finding nobody shows
    // that the change took effect.
    const Member *budiNow = memberWithRole(changed, "finance");
    EXPECT_EQ(budiNow, nullptr); // no longer active
    // The answer is the acting owner's view, not that of the member who was changed.
    EXPECT_EQ(changed.currentMember.id, owner.snapshot.currentMember.id);

    // The token from before the change still identifies Budi, so the answer is 403 with its own
    // code and not a 401.
    const RawReply refused = call("GET", "v1/snapshot", std::nullopt, budi.token);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(errorCode(refused), "inactive_member");
    // Their own company stays open to them.
    const QJsonArray companies = json(call("GET", "v1/me/companies", std::nullopt, budi.token))
                                     .value("companies")
                                     .toArray();
    ASSERT_EQ(companies.size(), 1);
    EXPECT_EQ(companies.at(0).toObject().value("name").toString(), "Budi Works");
}

// Finance is refused on three routes: a member's permissions, the company settings and the
// colours.
TEST_F(TeamTest, MemberChangesNeedManageRights)
{
    const AuthResponse finance = demo("finance");
    const Member *employee = memberWithRole(finance.snapshot, "employee");
    ASSERT_NE(employee, nullptr);
    const RawReply reply = patchMember(finance.token, employee->id,
                                       { { "permissions", QJsonArray{ "manageCompany" } } });
    EXPECT_EQ(reply.status, 403);
    EXPECT_EQ(errorCode(reply), "forbidden");
    EXPECT_EQ(call("PATCH", "v1/settings", QJsonObject{ { "name", "Mine" } }, finance.token).status,
              403);
    // The owner sends this same body successfully in SettingsProfileAndColours, so the refusal
    // here is about rights and not about the input.
    EXPECT_EQ(call("PATCH", "v1/company/transaction-colors",
                   QJsonObject{ { "kind", "expense" }, { "colorID", "teal" } }, finance.token)
                  .status,
              403);
}

TEST_F(TeamTest, OwnerChangesAMember)
{
    const AuthResponse owner = demo("owner");
    const Member *employee = memberWithRole(owner.snapshot, "employee");
    ASSERT_NE(employee, nullptr);
    const QString account = owner.snapshot.accounts.at(0).id;
    const LedgerSnapshot changed = snapshotOf(patchMember(
        owner.token, employee->id,
        { { "role", "finance" },
          { "accountIDs", QJsonArray{ account } },
          { "accountGrants",
            QJsonArray{ QJsonObject{ { "accountID", account },
                                     { "actions", QJsonArray{ "view", "expense" } } } } } }));
    // Looked up by id, since the role has just changed and a search for an active "employee" would
    // no longer find this member.
    const Member *after = nullptr;
    for (const Member &m : changed.members) {
        if (m.id == employee->id)
            after = &m;
    }
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->role, "finance");
    EXPECT_EQ(after->accountIDs, QList<QString>{ account });
    EXPECT_TRUE(after->can("expense", account));
    // `employee` still points into the snapshot from before the change, which makes it the old
    // value to compare with.
    EXPECT_EQ(after->permissions, employee->permissions); // untouched when not sent
}

TEST_F(TeamTest, SettingsProfileAndColours)
{
    const AuthResponse owner = demo("owner", "zh-CN");
    LedgerSnapshot s = snapshotOf(call("PATCH", "v1/settings",
                                       QJsonObject{ { "name", "  Nova Ltd " },
                                                    { "countries", QJsonArray{ "SG", "MY" } },
                                                    { "locale", "en-US" } },
                                       owner.token));
    // The name was sent with spaces at both ends and comes back trimmed.
    EXPECT_EQ(s.company.name, "Nova Ltd");
    EXPECT_EQ(s.company.countries, (QList<QString>{ "SG", "MY" }));
    // The sample began in zh-CN; the chosen locale now stands first. `value(0)` gives an empty
    // string on an empty list, so that would fail the check without a crash.
    EXPECT_EQ(s.company.enabledLocales.value(0), "en-US");
    EXPECT_EQ(
        errorCode(call("PATCH", "v1/settings", QJsonObject{ { "locale", "fr-FR" } }, owner.token)),
        "invalid_input");

    s = snapshotOf(call("PATCH", "v1/me/profile", QJsonObject{ { "name", "Chen" } }, owner.token));
    EXPECT_EQ(s.currentMember.name, "Chen");
    EXPECT_EQ(
        errorCode(call("PATCH", "v1/me/profile", QJsonObject{ { "name", " " } }, owner.token)),
        "invalid_input");

    s = snapshotOf(call("PATCH", "v1/company/transaction-colors",
                        QJsonObject{ { "kind", "expense" }, { "colorID", "teal" } }, owner.token));
    EXPECT_EQ(s.company.transactionColors.value_or(QMap<QString, QString>{}).value("expense"),
              "teal");
    // Colour ids are matched by case: "teal" was accepted just above, "Teal" is not.
    EXPECT_EQ(
        errorCode(call("PATCH", "v1/company/transaction-colors",
                       QJsonObject{ { "kind", "expense" }, { "colorID", "Teal" } }, owner.token)),
        "invalid_input");
}

// Until a member chooses, `selectedCategoryIDs` is absent, which differs from an empty list. The
// first change must therefore be applied to the default set.
TEST_F(TeamTest, FirstCategoryChoiceStartsFromTheDefaults)
{
    const AuthResponse employee = demo("employee");
    ASSERT_FALSE(employee.snapshot.currentMember.selectedCategoryIDs.has_value());
    QList<QString> defaults;
    QString off;
    for (const Category &category : employee.snapshot.categories) {
        // A category without the flag counts as on by default. `off` keeps the first one that is
        // off.
        if (category.defaultEnabled.value_or(true))
            defaults.append(category.id);
        else if (off.isEmpty())
            off = category.id;
    }
    ASSERT_FALSE(off.isEmpty());
    // With two or more defaults, something remains after one is removed, so the next check can
    // tell a list begun from the defaults from one begun empty.
    ASSERT_GE(defaults.size(), 2);

    LedgerSnapshot s = snapshotOf(call(
        "PATCH", "v1/me/category-preferences",
        QJsonObject{ { "categoryID", defaults.at(0) }, { "selected", false } }, employee.token));
    // With defaults a, b and c, switching a off must leave b and c, in that order.
    EXPECT_EQ(s.currentMember.selectedCategoryIDs, defaults.mid(1));
    s = snapshotOf(call("PATCH", "v1/me/category-preferences",
                        QJsonObject{ { "categoryID", off }, { "selected", true } },
                        employee.token));
    EXPECT_TRUE(s.currentMember.selectedCategoryIDs->contains(off));
    EXPECT_EQ(call("PATCH", "v1/me/category-preferences",
                   QJsonObject{ { "categoryID", "cat_nope" }, { "selected", true } },
                   employee.token)
                  .status,
              404);
}

TEST_F(TeamTest, CategoryChoiceNeedsTheRightToAddTheKindAndAnActiveCategory)
{
    struct Case
    {
        const char *profile;
        const char *kind;
        bool archived;
        bool selected;
        int status;
        const char *code;
    };
    // The viewer is refused even when switching a category off. The owner has the right to add
    // expenses, so the 409 comes from the archived state alone, and only when selecting.
    const Case cases[] = {
        { "viewer", "expense", false, false, 403, "forbidden" },
        { "employee", "income", false, true, 403, "forbidden" },
        { "employee", "expense", false, false, 200, "" },
        { "owner", "expense", true, true, 409, "CATEGORY_ARCHIVED" },
        // Switching an archived category off stays possible.
        { "owner", "expense", true, false, 200, "" },
    };
    for (const Case &c : cases) {
        const AuthResponse member = demo(QLatin1String(c.profile));
        QString categoryID;
        // Picks the first category in the member's own snapshot that has both the kind and the
        // archived state of the case.
        for (const Category &category : member.snapshot.categories) {
            if (category.kind == QLatin1String(c.kind) && category.archived == c.archived) {
                categoryID = category.id;
                break;
            }
        }
        // Without a match the request would carry an empty id and test something else; the
        // assertion ends the whole test, later cases included.
        ASSERT_FALSE(categoryID.isEmpty()) << c.profile << " " << c.kind;
        const RawReply reply = call(
            "PATCH", "v1/me/category-preferences",
            QJsonObject{ { "categoryID", categoryID }, { "selected", c.selected } }, member.token);
        EXPECT_EQ(reply.status, c.status) << c.profile << " " << c.kind;
        // Successful cases leave `code` empty, as there is no error to read.
        if (c.status != 200) {
            EXPECT_EQ(errorCode(reply), QLatin1String(c.code)) << c.profile << " " << c.kind;
        }
    }
}

} // namespace
