// The participant editor's rules without a window: prefill, the identity lock, the members it
// offers, validation, and what saving and reloading do.
#include "DividendFormFixture.h"

#include "foundation/LedgerError.h"
#include "shared/DividendsCopy.h"
#include "support/RecordIds.h"

using namespace DividendFormFixtureData;

namespace {

// The refusals are compared as English text, so the tests using this need the store's language to
// be en-US.
const QString kEditorSelectRequired
    = QStringLiteral("Select the participant, currency, and linked records completely.");

} // namespace

TEST_F(DividendFormTest, EditorPrefillsTheRatio)
{
    // A first participant starts with the whole 100 and a later one with 0, written with the
    // language's decimal mark. An id the book does not hold is treated as adding, so "zz" gets
    // 0.00 rather than an error.
    struct Case
    {
        const char *name;
        const char *language;
        bool emptyBook;
        std::optional<QString> participant;
        const char *ratio;
    } cases[] = {
        { "first participant", "en-US", true, std::nullopt, "100.00" },
        { "first participant, comma", "id-ID", true, std::nullopt, "100,00" },
        { "another participant", "vi-VN", false, std::nullopt, "0,00" },
        { "existing", "en-US", false, QStringLiteral("p1"), "60.00" },
        { "unknown id adds", "en-US", false, QStringLiteral("zz"), "0.00" },
    };
    for (const Case &c : cases) {
        m_store->setAppLanguage(QLatin1String(c.language));
        // Each row starts from a fresh book; otherwise the emptied one would carry over into the
        // rows after it.
        setSnapshot(dividendSnapshot());
        if (c.emptyBook)
            changeSnapshot([](LedgerSnapshot &s) { s.dividends = DividendState{}; });
        // The ratio text is filled in while the editor is initialized, so language and snapshot
        // must both be set before this call.
        auto model = editor(c.participant);
        EXPECT_EQ(model->state().ratio, QLatin1String(c.ratio)) << c.name;
    }
    m_store->setAppLanguage(QStringLiteral("en-US"));
    changeSnapshot([](LedgerSnapshot &s) {
        // Basis points become a percentage with two decimals: 3333 / 100 = 33.33.
        s.dividends->participants[1].ratioBps = 3333;
        s.dividends->participants[1].memberID = QStringLiteral("m2");
        s.dividends->participants[1].archived = true;
    });
    auto budi = editor(QStringLiteral("p2"));
    EXPECT_EQ(budi->state().name, QStringLiteral("Budi"));
    EXPECT_EQ(budi->state().ratio, QStringLiteral("33.33"));
    EXPECT_EQ(budi->state().memberID, QStringLiteral("m2"));
    EXPECT_TRUE(budi->state().archived);
    EXPECT_EQ(budi->title(), QStringLiteral("Edit participant"));
    EXPECT_EQ(editor(std::nullopt)->title(), QStringLiteral("Add participant"));
}

TEST_F(DividendFormTest, EditorOffersActiveUnlinkedMembersAndLocksALinkWithHistory)
{
    // Adding: every active member no participant links, in snapshot order.
    EXPECT_EQ(idsOf(editor(std::nullopt)->members()), (QList<QString>{ "m1", "m2" }));

    // An archived participant's link still counts; the edited participant's own does not.
    changeSnapshot([](LedgerSnapshot &s) { s.dividends->participants[2].memberID = "m2"; });
    // p3 is archived yet still holds m2, leaving m1. m3 is missing from these lists because that
    // member is inactive.
    EXPECT_EQ(idsOf(editor(std::nullopt)->members()), (QList<QString>{ "m1" }));
    EXPECT_EQ(idsOf(editor(QStringLiteral("p3"))->members()), (QList<QString>{ "m1", "m2" }));

    // The lock needs a link and history together, and history may be a batch line or a movement.
    // The last two rows each take away one half and stay unlocked, which also keeps the lower
    // sheet.
    struct Case
    {
        const char *name;
        const char *participant;
        std::optional<QString> link;
        bool locked;
        int height;
    } cases[] = {
        { "linked with a batch line", "p2", QStringLiteral("m1"), true, 430 },
        { "linked with an advance only", "p1", QStringLiteral("m1"), true, 430 },
        { "unlinked with history", "p1", std::nullopt, false, 380 },
        { "linked without history", "p3", QStringLiteral("m1"), false, 380 },
    };
    for (const Case &c : cases) {
        setSnapshot(dividendSnapshot());
        changeSnapshot([&](LedgerSnapshot &s) {
            for (DividendParticipant &p : s.dividends->participants) {
                // The fixture links nobody, so the row's participant is the only one with a link.
                if (p.id == QLatin1String(c.participant))
                    p.memberID = c.link;
            }
            // p1 has lines in both batches, so they must go before the advance v1 alone can prove
            // the lock.
            if (QLatin1String(c.participant) == QLatin1String("p1"))
                s.dividends->batches.clear(); // only the advance is left as history
        });
        auto model = editor(QLatin1String(c.participant));
        EXPECT_EQ(model->identityLocked(), c.locked) << c.name;
        EXPECT_EQ(model->sheetHeight(), c.height) << c.name;
        if (c.locked) {
            // A locked editor offers just the linked member, even though m2 is active and free.
            EXPECT_EQ(idsOf(model->members()), QList<QString>{ *c.link }) << c.name;
        }
    }

    // A link to a member who left stays selectable under the participant's own name.
    setSnapshot(dividendSnapshot());
    changeSnapshot([](LedgerSnapshot &s) { s.dividends->participants[2].memberID = "m3"; });
    auto chi = editor(QStringLiteral("p3"));
    EXPECT_EQ(chi->keptLinkLabel(), QStringLiteral("Chi"));
    // Saving without touching the link must send m3 again; if the inactive member were dropped
    // here, an unrelated edit would silently unlink the participant.
    const auto kept = chi->prepareSave();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->memberID, QStringLiteral("m3"));
}

TEST_F(DividendFormTest, EditorValidatesAndWritesOneParticipantCommand)
{
    // The ratio is sent in basis points within 0 to 10000: "100" becomes 10000, while "100.01"
    // would be 10001 and is refused. "12.345" would be 1234.5, which is no whole number of basis
    // points.
    struct Case
    {
        const char *name;
        const char *typedName;
        const char *ratio;
        std::optional<qint64> sent; // none: refused with "selectRequired"
    } cases[] = {
        { "whole", "Lotus", "100", 10000 },
        { "two decimals", "Lotus", "100.00", 10000 },
        { "zero", "Lotus", "0", 0 },
        { "above", "Lotus", "100.01", std::nullopt },
        { "negative", "Lotus", "-1", std::nullopt },
        { "letters", "Lotus", "ten", std::nullopt },
        { "three decimals", "Lotus", "12.345", std::nullopt },
        { "blank name", "   ", "10", std::nullopt },
    };
    for (const Case &c : cases) {
        // A new editor for each row, because a successful prepareSave leaves the model saving and
        // a refused one leaves an error message.
        auto model = editor(std::nullopt);
        model->state().name = QLatin1String(c.typedName);
        model->state().ratio = QLatin1String(c.ratio);
        const auto command = model->prepareSave();
        EXPECT_EQ(command.has_value(), c.sent.has_value()) << c.name;
        if (command) {
            EXPECT_EQ(command->ratioBps, *c.sent) << c.name;
            // prepareSave itself marks the model as saving, before any outcome is known.
            EXPECT_TRUE(model->state().saving) << c.name;
        } else {
            EXPECT_EQ(model->state().errorMessage, kEditorSelectRequired) << c.name;
            // A refusal keeps the typed text as it was, so the member can correct it.
            EXPECT_EQ(model->state().ratio, QLatin1String(c.ratio)) << c.name;
        }
    }

    auto add = editor(std::nullopt);
    add->state().name = QStringLiteral("  Lotus Fund ");
    add->state().memberID = QStringLiteral("m2");
    const auto created = add->prepareSave();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->action, QStringLiteral("setParticipant"));
    // The revision comes from the fixture's book and the date from its pinned clock, not from the
    // machine.
    EXPECT_EQ(created->expectedRevision, 7);
    EXPECT_EQ(created->date, QStringLiteral("2026-03-10"));
    EXPECT_EQ(created->name, QStringLiteral("Lotus Fund"));
    EXPECT_EQ(created->memberID, QStringLiteral("m2"));
    EXPECT_EQ(created->archived, false);
    // A new participant has no id to name, and the money fields stay unset because this action
    // does not use them.
    EXPECT_FALSE(created->participantID || created->currency || created->amountMinor);

    changeSnapshot([](LedgerSnapshot &s) { s.dividends->participants[1].memberID = "m2"; });
    auto unlink = editor(QStringLiteral("p2"));
    // An empty member id in the draft means no link; the command must then carry none, not an
    // empty string.
    unlink->state().memberID.clear();
    unlink->state().archived = true;
    const auto edited = unlink->prepareSave();
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->participantID, QStringLiteral("p2"));
    EXPECT_FALSE(edited->memberID);
    EXPECT_EQ(edited->archived, true);

    // Without the manage right nothing is sent and the draft stays.
    changeSnapshot(
        [](LedgerSnapshot &s) { s.currentMember.permissions->removeAll("manageCompany"); });
    auto restricted = editor(std::nullopt);
    restricted->state().name = QStringLiteral("Typed");
    EXPECT_FALSE(restricted->allowed());
    EXPECT_FALSE(restricted->prepareSave());
    EXPECT_EQ(restricted->state().name, QStringLiteral("Typed"));
}

TEST_F(DividendFormTest, EditorSaveOutcomesAndReload)
{
    auto model = editor(std::nullopt);
    model->state().name = QStringLiteral("Lotus");
    const auto first = model->prepareSave();
    ASSERT_TRUE(first);
    // A network failure leaves open whether the service applied the command, so the model holds it
    // as pending and finishSave returns false.
    EXPECT_FALSE(model->finishSave(*first, std::make_exception_ptr(APIError(0, "NETWORK"))));
    ASSERT_TRUE(model->state().pending);
    // The retry is the very same command, whatever was typed meanwhile.
    model->state().name = QStringLiteral("Other");
    const auto retry = model->prepareSave();
    ASSERT_TRUE(retry);
    // Equality covers the idempotency key too, so the service can recognise the retry as the same
    // request.
    EXPECT_EQ(*retry, *first);
    // A 403 on a first send would be a definite refusal. On a retry it tells nothing about the
    // earlier send, so the command stays held and the message says the outcome is unknown.
    EXPECT_FALSE(model->finishSave(*retry, std::make_exception_ptr(APIError(403, "forbidden"))));
    EXPECT_TRUE(model->state().pending);
    EXPECT_EQ(model->state().errorMessage,
              DividendsCopy::text(QStringLiteral("unknownPermission"), "en-US"));
    // No reload while a command is held, since its outcome is still open.
    EXPECT_FALSE(model->beginReload());

    // A conflict on the retry drops the held command and asks for a reload.
    const auto third = model->prepareSave();
    ASSERT_TRUE(third);
    const auto conflict = std::make_exception_ptr(APIError(409, "dividend_revision_conflict"));
    EXPECT_FALSE(model->finishSave(*third, conflict));
    EXPECT_FALSE(model->state().pending);
    EXPECT_TRUE(model->state().needsReload);
    EXPECT_EQ(model->state().errorMessage, ledgerError(conflict, "en-US"));
    // Until the reload is done nothing can be sent, although the member's rights have not changed.
    EXPECT_FALSE(model->allowed());
    EXPECT_FALSE(model->prepareSave());

    // The reload keeps a new participant's typed values and takes the new revision.
    model->state().name = QStringLiteral("Lotus Fund");
    model->state().ratio = QStringLiteral("25");
    changeSnapshot([](LedgerSnapshot &s) { s.dividends->revision = 8; });
    ASSERT_TRUE(model->beginReload());
    // A null exception pointer stands for success, here and in finishSave.
    model->finishReload(nullptr);
    EXPECT_FALSE(model->state().needsReload);
    EXPECT_FALSE(model->state().errorMessage);
    EXPECT_EQ(model->state().formRevision, 8);
    EXPECT_EQ(model->state().name, QStringLiteral("Lotus Fund"));
    EXPECT_EQ(model->state().ratio, QStringLiteral("25"));
    const auto fresh = model->prepareSave();
    ASSERT_TRUE(fresh);
    // The held command was dropped by the conflict, so this is a new request and needs its own
    // key.
    EXPECT_NE(fresh->idempotencyKey, first->idempotencyKey);
    EXPECT_TRUE(model->finishSave(*fresh, nullptr));

    // An existing participant is refilled from the new book.
    auto ana = editor(QStringLiteral("p1"));
    ana->state().name = QStringLiteral("typed over");
    // Set directly to reach the reload without first playing through a conflict.
    ana->state().needsReload = true;
    changeSnapshot([](LedgerSnapshot &s) { s.dividends->participants[0].name = "Ana Putri"; });
    ASSERT_TRUE(ana->beginReload());
    ana->finishReload(nullptr);
    // Unlike the new participant above, the typed name is given up for the one in the book.
    EXPECT_EQ(ana->state().name, QStringLiteral("Ana Putri"));
}

TEST_F(DividendFormTest, EditorNamesTheCapturedRevisionElseTheBooks)
{
    // Captured when the sheet opened, the revision stays what the member reviewed while the
    // book moves on; the service then answers with a conflict.
    auto captured = editor(QStringLiteral("p1"));
    EXPECT_EQ(captured->state().formRevision, 7);
    // The book is now at 9 but the command below must still say 7; taking the newer number would
    // overwrite changes the member has not seen.
    changeSnapshot([](LedgerSnapshot &s) { s.dividends->revision = 9; });
    const auto edited = captured->prepareSave();
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->expectedRevision, 7);

    // Opened before the book arrived, the sheet names the book's revision as it is now, for a
    // new participant and an existing one alike.
    for (const std::optional<QString> &participant :
         { std::optional<QString>(), std::optional<QString>(QStringLiteral("p2")) }) {
        SCOPED_TRACE(participant.value_or(QStringLiteral("new")).toStdString());
        // Removes the book, including the one the previous pass left, so the editor finds no
        // revision to capture.
        changeSnapshot([](LedgerSnapshot &s) { s.dividends.reset(); });
        auto blind = editor(participant);
        EXPECT_FALSE(blind->state().formRevision);
        changeSnapshot([](LedgerSnapshot &s) {
            s.dividends = dividendBook();
            // Different from the fixture's 7, so the expected 12 can only come from the book that
            // arrived after the editor was opened.
            s.dividends->revision = 12;
        });
        // With no book to prefill from, the name is typed here for both cases; a blank one would
        // be refused.
        blind->state().name = QStringLiteral("Lotus");
        const auto sent = blind->prepareSave();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->expectedRevision, 12);
        EXPECT_FALSE(blind->state().needsReload);
        EXPECT_FALSE(blind->state().errorMessage);
        EXPECT_TRUE(blind->state().saving);
    }
}
