// Categories (creation, changes, order) and money accounts (creation, changes, archiving).
#include "LedgerFixture.h"

#include "model/CategoryCreationResponse.h"
#include "rules/CategoryDirectory.h"

namespace {

using CategoriesAccountsTest = LedgerTest;

// Gives the ids of one kind in the order CategoryDirectory yields, not in the order
// snapshot.categories happens to hold. The reorder test sends these lists as baseline and wanted
// order and compares the answer with them, so both sides come from the same rule.
QList<QString> order(const LedgerSnapshot &snapshot, const QString &kind)
{
    QList<QString> ids;
    for (const Category &c : CategoryDirectory(snapshot.categories).ordered(kind, true))
        ids.append(c.id);
    return ids;
}

// Returns a pointer into snapshot.categories, so it holds only while that snapshot lives
// unchanged. Keep the snapshot in a local variable when the pointer is used past the expression.
// An id that is not in the snapshot gives nullptr.
const Category *category(const LedgerSnapshot &snapshot, const QString &id)
{
    for (const Category &c : snapshot.categories) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

// Follows one category through creation and renaming, then sends bodies that must be refused. The
// category made first is also the one renamed, so the order of the steps matters.
TEST_F(CategoriesAccountsTest, CreatedCategoriesAreNamedSelectedAndLast)
{
    const AuthResponse owner = demo("owner");
    // The blanks around "Parking" are deliberate: the check below expects the stored name without
    // them.
    const CategoryCreate body{ "expense",
                               { { "en-US", " Parking " }, { "vi-VN", "Gửi xe" } },
                               "cart",
                               std::nullopt,
                               std::nullopt };
    const RawReply reply = send("POST", "v1/categories", Json::encode(body), owner.token);
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    const auto created = Json::decode<CategoryCreationResponse>(reply.body);
    // Points into created.snapshot. The later requests return snapshots of their own and leave
    // this one alone, so made->id stays usable to the end of the test.
    const Category *made = category(created.snapshot, created.createdCategoryID);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->names.value("en-US"), "Parking");
    // A new category goes to the end of its own kind, which is why the order is asked for
    // "expense" alone.
    EXPECT_EQ(order(created.snapshot, "expense").last(), made->id);
    EXPECT_FALSE(made->archived);
    // The field is an optional, and this accepts both an absent value and true. Only an explicit
    // false fails.
    EXPECT_NE(made->defaultEnabled, std::optional<bool>(false));

    // Names are replaced as a whole; the parent moves only when asked.
    CategoryUpdate rename;
    // Only zh-CN is sent. The category had en-US and vi-VN names before, and the comparison of the
    // whole map below shows that both are gone rather than merged with the new one.
    rename.names = QMap<QString, QString>{ { "zh-CN", "停车" } };
    LedgerSnapshot after
        = snapshotOf(send("PATCH", "v1/categories/" + made->id, Json::encode(rename), owner.token));
    EXPECT_EQ(category(after, made->id)->names, (QMap<QString, QString>{ { "zh-CN", "停车" } }));

    // Bodies are raw JSON, so each row fixes the exact text that is sent. Malformed input answers
    // 400, while a well-formed parent id that matches no category answers 409 with a code of its
    // own.
    struct Case
    {
        const char *name;
        QByteArray body;
        int status;
        const char *code;
    } cases[] = {
        { "unknown symbol", R"({"kind":"expense","names":{"en-US":"X"},"symbol":"../etc"})", 400,
          "invalid_input" },
        { "transfer kind", R"({"kind":"transfer","names":{"en-US":"X"},"symbol":"cart"})", 400,
          "invalid_input" },
        { "no name", R"({"kind":"income","names":{"en-US":"  "},"symbol":"cart"})", 400,
          "invalid_input" },
        { "missing parent",
          R"({"kind":"expense","names":{"en-US":"X"},"symbol":"cart","parentID":"cat_x"})", 409,
          "CATEGORY_PARENT_INVALID" },
    };
    for (const Case &c : cases)
        expectRefused(send("POST", "v1/categories", c.body, owner.token), c);

    // A viewer without any entry right adds nothing.
    const AuthResponse viewer = demo("viewer");
    // The owner sent this same body with success above, so the refusal comes from the viewer's
    // rights and not from the contents.
    EXPECT_EQ(send("POST", "v1/categories", Json::encode(body), viewer.token).status, 403);
}

// Works on the parent and child pairs already present in the sample data. The refused requests
// come first and must leave the tree as it was, because the last step still relies on the child
// found in the first snapshot.
TEST_F(CategoriesAccountsTest, ParentsAndChildrenStayConsistent)
{
    const AuthResponse owner = demo("owner");
    // Takes the first category that another one names as its parent, comparing each pair. Without
    // such a pair the result is empty, and the assertion below stops the test before the id is
    // used in a path.
    const QString parentID = [&] {
        for (const Category &c : owner.snapshot.categories) {
            for (const Category &child : owner.snapshot.categories) {
                if (child.parentID == c.id)
                    return c.id;
            }
        }
        return QString();
    }();
    ASSERT_FALSE(parentID.isEmpty());
    const Category *parent = category(owner.snapshot, parentID);

    CategoryUpdate archive;
    // The children are left active, and that is what blocks archiving: a parent cannot be archived
    // before them.
    archive.archived = true;
    RawReply reply = send("PATCH", "v1/categories/" + parentID, Json::encode(archive), owner.token);
    EXPECT_EQ(errorCode(reply), "CATEGORY_HAS_ACTIVE_CHILDREN");

    // Moving a category under one of another kind, or under itself, is refused.
    QString otherKind;
    // Keeps the last match. Only top-level categories qualify, so that the differing kind is what
    // the refusal turns on, not the depth of the target.
    for (const Category &c : owner.snapshot.categories) {
        if (c.kind != parent->kind && !c.parentID)
            otherKind = c.id;
    }
    const QString sibling = categoryOf(owner.snapshot, parent->kind);
    for (const QString &target : { otherKind, sibling }) {
        // The two raw literals supply the quotes around the id: for a target cat_1 the body is
        // {"parentID":"cat_1"}.
        const QByteArray body = R"({"parentID":")" + target.toUtf8() + R"("})";
        reply = send("PATCH", "v1/categories/" + parentID, body, owner.token);
        EXPECT_EQ(errorCode(reply), "CATEGORY_PARENT_INVALID") << target.toStdString();
    }

    // Back to the top level with a null parent.
    QString childID;
    // Keeps the last child found. There is at least one, since parentID was chosen for having a
    // child.
    for (const Category &c : owner.snapshot.categories)
        childID = c.parentID == parentID ? c.id : childID;
    // The null has to stand in the JSON itself: it asks for the parent to be removed, which is
    // different from an update that does not mention the parent.
    const LedgerSnapshot after = snapshotOf(
        send("PATCH", "v1/categories/" + childID, R"({"parentID":null})", owner.token));
    EXPECT_FALSE(category(after, childID)->parentID);
}

// A reorder carries two lists, the wanted order and the baseline the client started from. The
// service applies the first only if the second still matches its own order, so two people cannot
// silently overwrite each other.
TEST_F(CategoriesAccountsTest, AStaleOrderIsRefusedAndAFreshOneApplies)
{
    const AuthResponse owner = demo("owner");
    const QList<QString> baseline = order(owner.snapshot, "expense");
    // The ids differ from one another, so with three or more the reversed list is sure to differ
    // from the baseline and the reorder has a visible effect.
    ASSERT_GE(baseline.size(), 3);
    QList<QString> wanted = baseline;
    std::reverse(wanted.begin(), wanted.end());

    // Someone adds a category meanwhile: the old baseline is stale.
    const CategoryCreate body{ "expense", { { "en-US", "Tolls" } }, "cart", {}, {} };
    ASSERT_EQ(send("POST", "v1/categories", Json::encode(body), owner.token).status, 200);
    // Neither list holds the id of "Tolls", which was added after the baseline was read. The
    // service answers 409, telling the client to read the order again, rather than placing the new
    // category by guesswork.
    const CategoryReorder stale{ "expense", std::nullopt, wanted, baseline };
    const RawReply refused
        = send("POST", "v1/categories/reorder", Json::encode(stale), owner.token);
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(errorCode(refused), "CATEGORY_ORDER_CHANGED");

    // Read again after the refusal, so this list includes "Tolls" and can serve as a valid
    // baseline.
    const QList<QString> fresh = order(current(owner.token), "expense");
    wanted = fresh;
    std::reverse(wanted.begin(), wanted.end());
    const LedgerSnapshot after = snapshotOf(
        send("POST", "v1/categories/reorder",
             Json::encode(CategoryReorder{ "expense", std::nullopt, wanted, fresh }), owner.token));
    EXPECT_EQ(order(after, "expense"), wanted);
    // Compared with the first snapshot of the test: reordering expenses must leave the income
    // order untouched.
    EXPECT_EQ(order(after, "income"), order(owner.snapshot, "income"));

    // The order must name exactly the current categories.
    QList<QString> missing = wanted;
    // The baseline sent with this list is the order just applied, so it is up to date. The refusal
    // is therefore 400 for an incomplete list, not the 409 of a stale one.
    missing.removeLast();
    EXPECT_EQ(send("POST", "v1/categories/reorder",
                   Json::encode(CategoryReorder{ "expense", std::nullopt, missing, wanted }),
                   owner.token)
                  .status,
              400);
}

// Takes one account through opening, funding, handover to an employee and back. The steps build on
// each other: the opening balance makes archiving fail, and the invited member must have joined
// before he can become operator.
TEST_F(CategoriesAccountsTest, AccountsFollowTheirOperatorAndArchiveOnlyWhenEmpty)
{
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading");
    LedgerSnapshot s = snapshotOf(
        call("POST", "v1/accounts",
             QJsonObject{ { "name", " Main " }, { "currencies", QJsonArray{ "USD", "VND" } } },
             owner.token));
    // A copy, because s is assigned anew several times below and a reference into its accounts
    // would not survive that. The id stays valid, but balances and operators have to be read from
    // the newest snapshot through account().
    const Account main = s.accounts.last();
    EXPECT_EQ(main.name, "Main");
    // Each requested currency is present from the start with a zero balance, so the map has two
    // entries and not none.
    EXPECT_EQ(main.balances, (QMap<QString, qint64>{ { "USD", 0 }, { "VND", 0 } }));
    EXPECT_FALSE(main.ownerMemberID);
    // Whoever opens the account may book on it.
    EXPECT_TRUE(s.currentMember.can("opening", main.id));

    // Amounts are in minor units, so 25000 stands for 250.00 USD.
    TransactionInput opening = entry("opening", "USD", 25000);
    opening.targetAccountID = main.id;
    s = snapshotOf(post(owner.token, opening));
    EXPECT_EQ(account(s, "Main").balance("USD"), 25000);
    // With the old key this would count as a retry of the first request. A new key makes it a
    // second opening, which is what the rule of one opening has to refuse.
    opening.idempotencyKey = newKey();
    EXPECT_EQ(errorCode(post(owner.token, opening)), "financial_opening_exists");

    const QString code = invite(owner.token, "budi@example.com", "employee");
    const AuthResponse budiHome = approvedOwner("budi@example.com", "Budi Works");
    // The snapshot returned on acceptance is that of the company joined, so this is Budi's member
    // id there, not the one from his own company.
    const QString budi = snapshotOf(call("POST", "v1/invites/accept",
                                         QJsonObject{ { "code", code } }, budiHome.token))
                             .currentMember.id;
    const QString ownerID = owner.snapshot.currentMember.id;

    // The rows run against the same account and each must be refused, so none changes the state
    // the next one meets. The first relies on the 25000 booked above; the second leaves out only
    // the acknowledgement that the successful handover below supplies.
    struct Case
    {
        const char *name;
        QJsonObject body;
        int status;
        const char *code;
    } cases[] = {
        { "archive with money on it", { { "archived", true } }, 409, "nonzero_balance" },
        { "hand over without confirming the history",
          { { "purpose", "employee" }, { "operatorMemberID", budi } },
          409,
          "history_acknowledgement_required" },
        { "unknown currency", { { "addCurrencies", QJsonArray{ "ABC" } } }, 400, "invalid_input" },
        { "currency held already",
          { { "addCurrencies", QJsonArray{ "USD" } } },
          400,
          "invalid_input" },
        { "blank name", { { "name", "  " } }, 400, "invalid_input" },
    };
    for (const Case &c : cases)
        expectRefused(call("PATCH", "v1/accounts/" + main.id, c.body, owner.token), c);

    // A funding member sends from another ordinary account in a shared currency: the owner
    // opens one first.
    snapshotOf(call("POST", "v1/accounts",
                    QJsonObject{ { "name", "Bank" }, { "currencies", QJsonArray{ "USD" } } },
                    owner.token));
    // Confirmed, the account becomes Budi's reserve, owned by its operator, funded by the owner.
    s = snapshotOf(call("PATCH", "v1/accounts/" + main.id,
                        QJsonObject{ { "purpose", "employee" },
                                     { "operatorMemberID", budi },
                                     { "acknowledgeHistoryAccess", true },
                                     { "fundingMemberIDs", QJsonArray{ ownerID } } },
                        owner.token));
    // The request names only the operator, yet the owner is set to the same member: for an
    // employee account the service derives one from the other.
    EXPECT_EQ(account(s, "Main").operatorMemberID, budi);
    EXPECT_EQ(account(s, "Main").ownerMemberID, budi);
    // This snapshot belongs to the owner, who was listed in fundingMemberIDs. That listing is what
    // lets him transfer into an account now owned by someone else.
    EXPECT_TRUE(s.currentMember.can("transferIn", main.id));
    // Back to an ordinary account: no owner, no operator.
    s = snapshotOf(call("PATCH", "v1/accounts/" + main.id,
                        QJsonObject{ { "purpose", "operating" }, { "operatorMemberID", "" } },
                        owner.token));
    // An empty operatorMemberID clears the field. Both values must be absent, not present with an
    // empty text.
    EXPECT_FALSE(account(s, "Main").ownerMemberID);
    EXPECT_FALSE(account(s, "Main").operatorMemberID);

    // An empty account archives.
    s = snapshotOf(call("POST", "v1/accounts",
                        QJsonObject{ { "name", "Spare" }, { "currencies", QJsonArray{ "EUR" } } },
                        owner.token));
    // The account just opened is the last in the list. Its id is read from the old s while the
    // request is built, before s takes the new snapshot.
    s = snapshotOf(call("PATCH", "v1/accounts/" + s.accounts.last().id,
                        QJsonObject{ { "archived", true } }, owner.token));
    EXPECT_TRUE(s.accounts.last().archived);
    // Only managers open accounts; Budi's token now opens Mai's company.
    const RawReply employeeTry = call(
        "POST", "v1/accounts",
        QJsonObject{ { "name", "Mine" }, { "currencies", QJsonArray{ "USD" } } }, budiHome.token);
    // The token was issued before Budi joined and is still accepted as a login. The answer is 403
    // because his role there is employee.
    EXPECT_EQ(employeeTry.status, 403);
}

} // namespace
