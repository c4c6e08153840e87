/*
 * Pins the exact JSON that request values turn into and the checks made when replies are read. The
 * first test runs values through Json::encode and compares the result with literal text, so key
 * order, left-out optionals and escaping all count. The other two pass literal or fixture JSON to
 * Json::decode and expect either the right value or a Json::DecodeError. The tests share no state,
 * so they can run in any order.
 */
#include "model/AccountRequests.h"
#include "model/CategoryCreationResponse.h"
#include "model/CategoryRequests.h"
#include "model/JsonCodec.h"
#include "model/SavedSession.h"
#include "model/SessionRequests.h"
#include "model/TeamRequests.h"
#include "model/TransactionRequests.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

// The comparison is on bytes, not on parsed JSON. Swapping two keys or adding a space fails a row
// even though the JSON would mean the same.
TEST(StoreRequestsTest, BodiesAreWrittenByteForByte)
{
    // Three values leave the permissions optional unset, which drops its key. Assigning an empty
    // list sets it, so "permissions":[] is written. The two states must stay distinct, whereas
    // accountIDs comes out as [] even when nothing was given.
    Invite emptyPermissions{ "Dewi", "dewi@x.id", "employee" };
    emptyPermissions.permissions = QList<QString>{};
    // A field that is not set stays out of the body. Here false is a set value, so the result is
    // {"active":false} and not {}.
    MemberUpdate deactivate;
    deactivate.active = false;
    MemberUpdate grants;
    grants.accountGrants = QList<AccountGrant>{ { "acc_1", { "view", "income" } } };
    CategoryUpdate keepParent{ QMap<QString, QString>{ { "zh-CN", "房租" }, { "en-US", "Rent" } },
                               std::nullopt, "house", "cat_p", false };
    // With the last flag true, parentID is written even without a value, and then as null.
    // Together with the values above and below this gives three outcomes: no key, null, or an id.
    CategoryUpdate toTop{ std::nullopt, true, std::nullopt, std::nullopt, true };
    CategoryUpdate toParent{ std::nullopt, std::nullopt, std::nullopt, "cat_p", true };

    // Each pair holds the encoded value and then the expected text. Absence differs by type:
    // CategoryCreate drops an unset parentID, while CategoryReorder writes it as null. An unset
    // invitationCode disappears, but countries is written as [] when empty. AccountCreate shows
    // both states of an optional list: left out by default, [] when set to an empty list.
    const std::pair<QByteArray, QByteArray> cases[] = {
        { Json::encode(Login{ " a@b.co ", "pa\"ss" }),
          R"({"email":" a@b.co ","password":"pa\"ss"})" },
        { Json::encode(Registration{ "Sari", "s@x.id", "pw", "Sinar" }),
          R"({"name":"Sari","email":"s@x.id","password":"pw","companyName":"Sinar","countries":[]})" },
        { Json::encode(Registration{ "Sari", "s@x.id", "pw", "Sinar", { "ID", "SG" }, "INV-1" }),
          R"({"name":"Sari","email":"s@x.id","password":"pw","companyName":"Sinar","countries":["ID","SG"],"invitationCode":"INV-1"})" },
        { Json::encode(DemoRequest{ "vi-VN" }), R"({"locale":"vi-VN"})" },
        { Json::encode(DemoRequest{ "en-US", "retail" }),
          R"({"locale":"en-US","profile":"retail"})" },
        { Json::encode(Empty{}), "{}" },
        { Json::encode(SavedSession{ "tok", false }), R"({"token":"tok","isDemo":false})" },
        { Json::encode(AccountCreate{ "Kas" }), R"({"name":"Kas","currencies":[]})" },
        { Json::encode(AccountCreate{ "Dana Budi",
                                      { "IDR" },
                                      std::nullopt,
                                      "mem_b",
                                      "employee",
                                      "acc_1",
                                      QList<QString>{} }),
          R"({"name":"Dana Budi","currencies":["IDR"],"operatorMemberID":"mem_b","purpose":"employee","returnAccountID":"acc_1","fundingMemberIDs":[]})" },
        { Json::encode(AccountUpdate{}), "{}" },
        { Json::encode(AccountUpdate{ QList<QString>{ "USD" }, true }),
          R"({"addCurrencies":["USD"],"acknowledgeCurrencyAccess":true})" },
        { Json::encode(Archive{}), R"({"archived":true})" },
        { Json::encode(TransactionColorSelection{ "expense", "coral" }),
          R"({"kind":"expense","colorID":"coral"})" },
        { Json::encode(CategorySelection{ "cat_1", false }),
          R"({"categoryID":"cat_1","selected":false})" },
        { Json::encode(CategoryCreate{ "expense", {}, "cart" }),
          R"({"kind":"expense","names":{},"symbol":"cart"})" },
        { Json::encode(
              CategoryCreate{ "income", { { "en-US", "Sales" } }, "tag", "cat_p", "income.sales" }),
          R"({"kind":"income","names":{"en-US":"Sales"},"symbol":"tag","parentID":"cat_p","presetID":"income.sales"})" },
        { Json::encode(keepParent),
          QByteArray(R"({"names":{"en-US":"Rent","zh-CN":")") + "\xe6\x88\xbf\xe7\xa7\x9f"
              + R"("},"symbol":"house"})" },
        { Json::encode(toTop), R"({"archived":true,"parentID":null})" },
        { Json::encode(toParent), R"({"parentID":"cat_p"})" },
        { Json::encode(CategoryUpdate{}), "{}" },
        { Json::encode(CategoryReorder{ "expense" }),
          R"({"kind":"expense","parentID":null,"orderedIDs":[],"expectedIDs":[]})" },
        { Json::encode(CategoryReorder{ "income", "cat_p", { "b", "a" }, { "a", "b" } }),
          R"({"kind":"income","parentID":"cat_p","orderedIDs":["b","a"],"expectedIDs":["a","b"]})" },
        { Json::encode(
              Reversal{ "Salah input", "3F2504E0-4F89-11D3-9A0C-0305E82C3301", "2025-03-06" }),
          R"({"reason":"Salah input","idempotencyKey":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","date":"2025-03-06"})" },
        { Json::encode(Upload{ "nota.pdf", "application/pdf", "JVBERi0=" }),
          R"({"name":"nota.pdf","mime":"application/pdf","dataBase64":"JVBERi0="})" },
        { Json::encode(AttachmentLink{}), R"({"attachmentIDs":[]})" },
        { Json::encode(Invite{ "Dewi", "dewi@x.id", "employee" }),
          R"({"name":"Dewi","email":"dewi@x.id","role":"employee","accountIDs":[]})" },
        { Json::encode(emptyPermissions),
          R"({"name":"Dewi","email":"dewi@x.id","role":"employee","accountIDs":[],"permissions":[]})" },
        { Json::encode(InviteResponse{ "ACT-7781" }), R"({"code":"ACT-7781"})" },
        { Json::encode(deactivate), R"({"active":false})" },
        { Json::encode(grants),
          R"({"accountGrants":[{"accountID":"acc_1","actions":["view","income"]}]})" },
        { Json::encode(SettingsUpdate{ std::nullopt, QList<QString>{ "VN" } }),
          R"({"countries":["VN"]})" },
        { Json::encode(ProfileUpdate{ "" }), R"({"name":""})" },
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each row that differs.
    for (const auto &[written, expected] : cases)
        EXPECT_EQ(written, expected);
}

// Unknown keys in a reply are ignored, but a required key must be there and have the right type.
TEST(StoreRequestsTest, RepliesNeedTheirRequiredMembers)
{
    EXPECT_TRUE(Json::decode<OK>(R"({"ok":true})").ok);
    // A false value is still a well-formed reply: decoding succeeds, and it is left to the caller
    // to look at ok.
    EXPECT_FALSE(Json::decode<OK>(R"({"ok":false,"note":"x"})").ok);
    // Four ways to break the reply: key absent, null value, text "true" where a boolean belongs,
    // and an array in place of the object. None of them may fall back to a default of false.
    for (const char *broken : { "{}", R"({"ok":null})", R"({"ok":"true"})", "[]" })
        EXPECT_THROW(Json::decode<OK>(QByteArray(broken)), Json::DecodeError) << broken;

    EXPECT_EQ(Json::decode<InviteResponse>(R"({"code":"ACT-1","expiresAt":"x"})").code, "ACT-1");
    EXPECT_THROW(Json::decode<InviteResponse>(R"({"expiresAt":"x"})"), Json::DecodeError);

    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // On decoding, isDemo has no default, so the text below with only a token throws.
    EXPECT_EQ(Json::decode<SavedSession>(R"({"token":"t","isDemo":true})"),
              (SavedSession{ "t", true }));
    EXPECT_THROW(Json::decode<SavedSession>(R"({"token":"t"})"), Json::DecodeError);
}

// The reply is the snapshot object itself with one more key at the top level, not a wrapper around
// it.
TEST(StoreRequestsTest, CategoryCreationReplyIsAFlatSnapshotWithTheNewId)
{
    // Trimming removes trailing whitespace such as a final newline, so that the closing brace is
    // the last byte. The insertions below count on that position.
    QByteArray snapshot = readFixture("snapshot/minimal.json").trimmed();
    ASSERT_TRUE(snapshot.endsWith('}'));
    QByteArray flat = snapshot;
    // In a text of n bytes, index n - 1 is the closing brace, so the new member lands just before
    // it. Its leading comma needs an object that already has at least one member.
    flat.insert(flat.size() - 1, R"(,"createdCategoryID":"cat_new")");
    const auto reply = Json::decode<CategoryCreationResponse>(flat);
    EXPECT_EQ(reply.createdCategoryID, "cat_new");
    // Decoding the text without the added key must give an equal snapshot, which shows that the id
    // does not disturb the other members.
    EXPECT_EQ(reply.snapshot, Json::decode<LedgerSnapshot>(snapshot));

    EXPECT_THROW(Json::decode<CategoryCreationResponse>(snapshot), Json::DecodeError);
    // The id is present and valid here. What fails is the nesting, since the snapshot's members
    // are no longer at the top level.
    EXPECT_THROW(Json::decode<CategoryCreationResponse>(
                     R"({"createdCategoryID":"cat_new","snapshot":)" + snapshot + "}"),
                 Json::DecodeError);
    // The number 7 must be refused, not turned into the text "7".
    QByteArray mistyped = snapshot;
    mistyped.insert(mistyped.size() - 1, R"(,"createdCategoryID":7)");
    EXPECT_THROW(Json::decode<CategoryCreationResponse>(mistyped), Json::DecodeError);
}

} // namespace
