// The dividend action sheet and participant editor on the offscreen platform, against the local
// service through the store's real HTTP path.
#include "e2e/MemberBooksFixture.h"

#include "books/DividendAccounting.h"
#include "dividends/DividendActionForm.h"
#include "dividends/DividendParticipantEditor.h"
#include "dividends/DividendSettingsView.h"
#include "model/FinancialSettingsCommand.h"
#include "model/JsonCodec.h"
#include "shared/DividendSharedViews.h"
#include "shared/DividendsCopy.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUuid>

namespace {

// Each test starts with a main account holding 100'000 minor units (1'000.00 USD) and an empty
// dividend book. It fills a sheet or editor through its model, saves it, and then checks the book
// and ledger in the store's snapshot.
class DividendSheetsServiceTest : public MemberBooksTest
{
protected:
    void SetUp() override
    {
        MemberBooksTest::SetUp();
        // Two currencies, so a sheet may be opened in one other than a record's.
        arrangeCompany({ "viewCompany", "manageCompany", "viewDividends", "settleDividends",
                         "postDividends", "correctDividends" },
                       kDividendBookActions, { "EUR", "USD" });
        // A fatal failure in arrangeCompany returns from that function alone, so the setup has to
        // stop itself before it uses a company that was not arranged.
        if (HasFatalFailure())
            return;
        openMain(today(), 100'000, tokenOf(kBudi));
        store = signedInStore();
    }

    // The caller adds movementID or batchID afterwards where the action needs one.
    static DividendActionRoute route(const QString &action, const QString &participant = {},
                                     const QString &currency = QStringLiteral("USD"))
    {
        DividendActionRoute r;
        r.action = action;
        r.participantID = participant;
        r.currency = currency;
        return r;
    }

    // Presses Save and waits for the answer; true when the sheet closed as saved.
    static bool saved(DividendActionForm &sheet)
    {
        sheet.save();
        // Saving is asynchronous, so the event loop runs until submitting clears, for at most 15
        // seconds. A refusal, a conflict and a lost answer all return false here; the caller tells
        // them apart by the model's state.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet.model().state().submitting; }, 15000));
        return sheet.result() == QDialog::Accepted;
    }
    // The same wait for the editor, whose busy flag is saving.
    static bool saved(DividendParticipantEditor &editor)
    {
        editor.save();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editor.model().state().saving; }, 15000));
        return editor.result() == QDialog::Accepted;
    }

    // Takes the store to write through, so a test can add a participant from a second session and
    // leave its own store with an older book. The ratio is typed text in percent: "60" is stored
    // as 6'000 basis points.
    void addParticipant(LedgerStore &on, const QString &name, const QString &ratio)
    {
        DividendParticipantEditor editor(on, std::nullopt);
        editor.model().state().name = name;
        editor.model().state().ratio = ratio;
        ASSERT_TRUE(saved(editor));
    }

    // Looked up again on each call, so a check after a save reads the book the store holds by
    // then. The snapshot must carry a dividend book, as the dereference does not test for one.
    const DividendState &book() const { return *store->snapshot()->dividends; }
    // Returns the id by value, so a test can keep it while later saves change the book. The index
    // follows the book's order and must be in range.
    QString participant(int index) const { return book().participants[index].id; }
    qint64 mainBalance() const
    {
        for (const Account &a : store->snapshot()->accounts) {
            if (a.id == mainID)
                return a.balance("USD");
        }
        // Stands for a missing main account; no test here expects a negative balance, so it fails
        // the comparison.
        return -1;
    }
    // Counts on the ledger side, apart from the book's movements, so a payment booked twice would
    // show even if the book listed it once.
    qsizetype distributions() const
    {
        const auto &all = store->snapshot()->transactions;
        return std::count_if(all.cbegin(), all.cend(), [](const LedgerTransaction &t) {
            return t.kind == QLatin1String("distribution");
        });
    }

    // Allocates 500.00 USD 60 / 40 to An and Binh from a creation sheet.
    void allocateFiveHundred()
    {
        // The participants must exist before the allocation, which is split by their ratios:
        // 50'000 gives An 30'000 and Binh 20'000. The tests rely on this order, An at index 0 and
        // Binh at index 1.
        addParticipant(*store, "An", "60");
        addParticipant(*store, "Binh", "40");
        DividendActionForm create(*store, route(DividendAction::kAllocate), false, true);
        create.model().setCurrency(QStringLiteral("USD"));
        create.model().state().amount = QStringLiteral("500");
        ASSERT_TRUE(saved(create));
        ASSERT_EQ(book().batches.size(), 1);
    }

    // The member picker of an editor, and its entries' member ids ("" for no link) in order.
    static QComboBox *picker(DividendParticipantEditor &editor)
    {
        return editor.findChild<QComboBox *>(QStringLiteral("dividendEditorMember"));
    }
    // Joins the ids into one string, so a single comparison covers both content and order and a
    // failure prints readable ids. The entry for no link is empty, so a list that starts with it
    // begins with a bar.
    static std::string offeredIDs(DividendParticipantEditor &editor)
    {
        QStringList ids;
        for (int i = 0; i < picker(editor)->count(); ++i)
            ids.append(picker(editor)->itemData(i).toString());
        return ids.join(u'|').toStdString();
    }
    static std::string ids(const QStringList &expected)
    {
        return expected.join(u'|').toStdString();
    }
    static void choose(DividendParticipantEditor &editor, const QString &memberID)
    {
        QComboBox *box = picker(editor);
        // findData gives -1 for a member the picker does not offer, which the next assertion
        // reports with the id.
        const int index = box->findData(memberID);
        ASSERT_GE(index, 0) << memberID.toStdString();
        box->setCurrentIndex(index);
        // The test sets the picker, not the model, so this confirms that the change reached the
        // state a save will use.
        ASSERT_EQ(editor.model().state().memberID, memberID);
    }
    // Returns the first member who is not Budi. That is the owner only while the company has just
    // these two, so call it before anyone else joins.
    QString ownerMemberID() const
    {
        for (const Member &m : store->snapshot()->members) {
            if (m.id != budiID)
                return m.id;
        }
        return {};
    }
    void refreshStore()
    {
        ASSERT_EQ(apiErrorOf(settle(store->refresh(false))), std::nullopt);
        // Lets updates queued by the refresh run, so that open editors have caught up before a
        // test reads their pickers.
        QCoreApplication::processEvents();
    }

    // Filled last in SetUp, once the company and its opening balance exist. Sheets and editors are
    // built on it by reference, so it must outlive them.
    std::unique_ptr<LedgerStore> store;
};

// One book goes through every step in turn, and each expected amount builds on the steps before
// it, so they cannot be reordered without working the numbers out again.
TEST_F(DividendSheetsServiceTest, EveryActionFromItsRouteMovesTheBookAsTheAccountingSays)
{
    allocateFiveHundred();
    const QString an = participant(0);
    const QString binh = participant(1);
    const QString batch = book().batches[0].id;
    EXPECT_EQ(book().batches[0].lines[0].amountMinor, 30'000);

    // A payment with a receipt; its answer is lost, the sheet freezes, the retry books it once.
    const TaskOutcome<Attachment> receipt = waitForOutcome(store->uploadAttachment(
        QStringLiteral("transfer.pdf"), kPDF, QByteArray("%PDF-1.7\n%%EOF\n")));
    ASSERT_TRUE(receipt.value);
    DividendActionForm pay(*store, route(DividendAction::kPay, an), false, false);
    // The route names only An, so the batch and the account are the sheet's own choice.
    EXPECT_EQ(pay.model().state().batchID, batch);
    EXPECT_EQ(pay.model().state().accountID, mainID);
    pay.model().state().amount = QStringLiteral("100");
    pay.model().state().attachmentIDs = { receipt.value->id };
    // The service books the payment but the sheet gets no answer, so it cannot know the outcome.
    // It has to hold the command and send the same one again, since a new command could pay An
    // twice.
    service().armFault("POST", QStringLiteral("v1/dividends/commands"), QStringLiteral("drop"));
    EXPECT_FALSE(saved(pay));
    ASSERT_TRUE(pay.model().state().pending);
    EXPECT_TRUE(pay.model().locked());
    EXPECT_TRUE(pay.findChild<QLabel *>(QStringLiteral("dividendHeldAccount")));
    EXPECT_TRUE(saved(pay));
    const auto payments = std::count_if(
        book().movements.cbegin(), book().movements.cend(),
        [](const DividendMovement &m) { return m.kind == QLatin1String("payment"); });
    // Two sends but one payment in the book and one distribution in the ledger: the retry was
    // matched to the first command.
    EXPECT_EQ(payments, 1);
    EXPECT_EQ(distributions(), 1);
    EXPECT_EQ(store->snapshot()->transactions.last().attachmentIDs,
              QList<QString>{ receipt.value->id });
    const QString payment = book().movements.last().id;

    // An advance from the creation sheet's second tab, then its offset and its return.
    DividendActionForm advance(*store, route(DividendAction::kAllocate, binh), false, true);
    // Binh comes from the route and stays chosen across the switch, which the limit of the next
    // sheet confirms.
    ASSERT_TRUE(advance.model().switchCreation(DividendAction::kAdvance));
    advance.model().setCurrency(QStringLiteral("USD"));
    advance.model().state().amount = QStringLiteral("50");
    ASSERT_TRUE(saved(advance));
    DividendActionForm apply(*store, route(DividendAction::kApply, binh), false, false);
    // The 50.00 advance bounds the offset, well below the 20'000 Binh is still due.
    EXPECT_EQ(apply.model().limit(), 5'000);
    apply.model().state().amount = QStringLiteral("30");
    ASSERT_TRUE(saved(apply));
    const QString application = book().movements.last().id;
    DividendActionForm giveBack(*store, route(DividendAction::kReturn, binh), false, false);
    // 5'000 advanced less 3'000 offset leaves 2'000 to give back.
    EXPECT_EQ(giveBack.model().limit(), 2'000);
    giveBack.model().state().amount = QStringLiteral("20");
    ASSERT_TRUE(saved(giveBack));

    // An is due 30'000 less the 10'000 paid, and Binh 20'000 less the 3'000 offset. The return
    // leaves Binh's due alone, because it settles the advance and not the allocation.
    EXPECT_EQ(DividendAccounting::unpaid(batch, an, book(), std::nullopt), 20'000);
    EXPECT_EQ(DividendAccounting::unpaid(batch, binh, book(), std::nullopt), 17'000);
    // Comes to 87'000. The 3'000 offset is absent from the sum because it moves no money.
    EXPECT_EQ(mainBalance(), 100'000 - 10'000 - 5'000 + 2'000);

    // A reversal opened from a sheet showing euros still finds the dollar payment.
    DividendActionRoute reverse = route(DividendAction::kReverse, {}, QStringLiteral("EUR"));
    reverse.movementID = payment;
    DividendActionForm undo(*store, reverse, false, false);
    EXPECT_EQ(undo.model().state().currency, QStringLiteral("EUR"));
    undo.model().state().note = QStringLiteral("Paid to the wrong account");
    ASSERT_TRUE(saved(undo));
    // 87'000 plus the 10'000 taken back; An is again due the full 30'000.
    EXPECT_EQ(mainBalance(), 97'000);
    EXPECT_EQ(DividendAccounting::unpaid(batch, an, book(), std::nullopt), 30'000);

    // With its settlements reversed the allocation can be cancelled.
    reverse.movementID = application;
    // The route object is used for a second sheet, so it gets a new id instead of sharing the
    // first one's.
    reverse.id = QUuid::createUuid();
    DividendActionForm undoOffset(*store, reverse, false, false);
    undoOffset.model().state().note = QStringLiteral("Offset in error");
    ASSERT_TRUE(saved(undoOffset));
    // Payment and offset are both reversed, so nothing settles the batch any more. Reversing the
    // offset leaves 3'000 of Binh's advance open, and that does not prevent the cancellation.
    DividendActionRoute cancel = route(DividendAction::kCancelBatch, {}, QStringLiteral("EUR"));
    cancel.batchID = batch;
    DividendActionForm cancelSheet(*store, cancel, false, false);
    ASSERT_TRUE(saved(cancelSheet));
    EXPECT_TRUE(book().batches[0].cancelled);
}

TEST_F(DividendSheetsServiceTest, ConflictIsResolvedByLoadingTheLatestBookKeepingTheDraft)
{
    allocateFiveHundred();
    const TaskOutcome<Attachment> receipt = waitForOutcome(
        store->uploadAttachment(QStringLiteral("slip.pdf"), kPDF, QByteArray("%PDF-1.7\n%%EOF\n")));
    ASSERT_TRUE(receipt.value);
    DividendActionForm pay(*store, route(DividendAction::kPay, participant(0)), false, false);
    pay.model().state().amount = QStringLiteral("25");
    pay.model().state().note = QStringLiteral("June share");
    pay.model().state().attachmentIDs = { receipt.value->id };

    // The same member adds a participant from another window meanwhile.
    auto elsewhere = signedInStore();
    // Written through the other session, so the service's book moves on while this test's store
    // and the open sheet still hold the earlier one. A ratio of 0 keeps the total at 100 percent.
    addParticipant(*elsewhere, "Chi", "0");

    // Unlike a lost answer, a conflict is a definite refusal: the sheet asks for a reload and does
    // not allow another save until the latest book is loaded.
    EXPECT_FALSE(saved(pay));
    EXPECT_TRUE(pay.model().state().needsReload);
    EXPECT_FALSE(pay.model().allowed());
    auto *reload = pay.findChild<QPushButton *>(QStringLiteral("dividendReload"));
    ASSERT_TRUE(reload);
    reload->click();
    // The reload uses the same busy flag as a save, and the draft can be judged only once it has
    // finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pay.model().state().submitting; }, 15000));
    EXPECT_FALSE(pay.model().state().needsReload);
    EXPECT_EQ(pay.model().state().amount, QStringLiteral("25"));
    EXPECT_EQ(pay.model().state().note, QStringLiteral("June share"));
    EXPECT_EQ(pay.model().state().attachmentIDs, QList<QString>{ receipt.value->id });
    ASSERT_TRUE(saved(pay));
    // A single movement shows that the refused attempt booked nothing, and the third participant
    // that the reload brought in Chi.
    EXPECT_EQ(book().movements.size(), 1);
    EXPECT_EQ(book().participants.size(), 3);
}

TEST_F(DividendSheetsServiceTest, FundsAndTheFeatureSwitchDecideWhatGoesThrough)
{
    allocateFiveHundred();
    DividendActionForm advance(*store, route(DividendAction::kAdvance, participant(1)), false,
                               false);
    // 2'000.00 is 200'000 minor units, twice what the account holds.
    advance.model().state().amount = QStringLiteral("2000");
    EXPECT_FALSE(saved(advance));
    EXPECT_EQ(advance.model().state().errorMessage,
              DividendsCopy::text(QStringLiteral("fundsInsufficient"), QStringLiteral("en-US")));
    // The refusal settles the outcome, so no command is held for a retry.
    EXPECT_FALSE(advance.model().state().pending);

    // Switched off: the open allocation is still paid and corrected; a new one is refused.
    FinancialSettingsCommand off{ "configure", 0,
                                  QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                                  true, false };
    // Goes straight to the service as the owner, past the store, which learns of the switch
    // through the refresh that follows.
    ASSERT_EQ(call("POST", "v1/financial-settings/commands",
                   QJsonDocument::fromJson(Json::encode(off)).object(), owner)
                  .status,
              200);
    ASSERT_EQ(apiErrorOf(settle(store->refresh(false))), std::nullopt);
    ASSERT_FALSE(store->dividendsEnabled());
    DividendActionForm pay(*store, route(DividendAction::kPay, participant(0)), false, false);
    pay.model().state().amount = QStringLiteral("40");
    ASSERT_TRUE(saved(pay));
    DividendActionRoute reverse = route(DividendAction::kReverse);
    reverse.movementID = book().movements.last().id;
    DividendActionForm undo(*store, reverse, false, false);
    undo.model().state().note = QStringLiteral("Entered twice");
    ASSERT_TRUE(saved(undo));
    // A reversal adds a movement of its own and leaves the payment in the book, hence two.
    EXPECT_EQ(book().movements.size(), 2);

    DividendActionForm allocate(*store, route(DividendAction::kAllocate), false, false);
    allocate.model().state().amount = QStringLiteral("10");
    // The switch is checked in the model, on the button and in save itself, which is called here
    // past the disabled button. The one batch left is the allocation made before the switch.
    EXPECT_FALSE(allocate.model().featureAllowsSubmission());
    EXPECT_FALSE(allocate.footer()->saveButton()->isEnabled());
    EXPECT_FALSE(saved(allocate));
    EXPECT_EQ(book().batches.size(), 1);
}

TEST_F(DividendSheetsServiceTest, EditorAddsEditsDeactivatesLinksRetriesAndReloads)
{
    // A dropped answer: the editor freezes and its retry adds the participant once.
    DividendParticipantEditor add(*store, std::nullopt);
    // With no participants yet the editor proposes the whole 100 percent. The test leaves it as it
    // is, so it is saved as 10'000 basis points.
    EXPECT_EQ(add.model().state().ratio, QStringLiteral("100.00"));
    add.model().state().name = QStringLiteral("Lotus Fund");
    service().armFault("POST", QStringLiteral("v1/dividends/commands"), QStringLiteral("drop"));
    EXPECT_FALSE(saved(add));
    ASSERT_TRUE(add.model().state().pending);
    EXPECT_TRUE(saved(add));
    ASSERT_EQ(book().participants.size(), 1);
    EXPECT_EQ(book().participants[0].ratioBps, 10'000);

    // Edit: rename, new ratio, linked to the owner's login, then deactivated.
    const QString lotus = participant(0);
    // The company has two members at this point, so if the first is Budi the last is Mai, and
    // otherwise the first is.
    const QString maiID = store->snapshot()->members.first().id == budiID
        ? store->snapshot()->members.last().id
        : store->snapshot()->members.first().id;
    DividendParticipantEditor edit(*store, lotus);
    EXPECT_EQ(edit.model().state().name, QStringLiteral("Lotus Fund"));
    edit.model().state().name = QStringLiteral("Lotus Capital");
    edit.model().state().ratio = QStringLiteral("55.5");
    edit.model().state().memberID = maiID;
    ASSERT_TRUE(saved(edit));
    EXPECT_EQ(book().participants[0].name, QStringLiteral("Lotus Capital"));
    EXPECT_EQ(book().participants[0].ratioBps, 5'550);
    EXPECT_EQ(book().participants[0].memberID, maiID);
    DividendParticipantEditor deactivate(*store, lotus);
    // The new editor must start from the stored link. Only archived is changed before saving, so a
    // link not carried over would be lost by deactivating.
    EXPECT_EQ(deactivate.model().state().memberID, maiID);
    deactivate.model().state().archived = true;
    ASSERT_TRUE(saved(deactivate));
    EXPECT_TRUE(book().participants[0].archived);
    EXPECT_EQ(book().participants[0].memberID, maiID);

    // A conflict while adding: the reload keeps what was typed for the new participant.
    DividendParticipantEditor second(*store, std::nullopt);
    second.model().state().name = QStringLiteral("Binh");
    second.model().state().ratio = QStringLiteral("12.5");
    // The second editor is already open and filled, so this session's write makes its book
    // outdated.
    auto elsewhere = signedInStore();
    addParticipant(*elsewhere, "Chi", "0");
    EXPECT_FALSE(saved(second));
    ASSERT_TRUE(second.model().state().needsReload);
    second.reloadLatest();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !second.model().state().saving; }, 15000));
    EXPECT_FALSE(second.model().state().needsReload);
    EXPECT_EQ(second.model().state().name, QStringLiteral("Binh"));
    EXPECT_EQ(second.model().state().ratio, QStringLiteral("12.5"));
    ASSERT_TRUE(saved(second));
    // Lotus Capital, Chi and Binh. Binh was saved last and so stands last, with the typed 12.5
    // stored as 1'250 basis points.
    EXPECT_EQ(book().participants.size(), 3);
    EXPECT_EQ(book().participants.last().ratioBps, 1'250);

    // The list shows all three, the inactive one marked, with edit buttons for a manager.
    DividendSettingsView list(*store);
    EXPECT_TRUE(list.findChild<QWidget *>(QStringLiteral("dividendAddPerson")));
    // Covers the archived participant too, who must remain editable.
    for (const DividendParticipant &p : book().participants)
        EXPECT_TRUE(list.findChild<QWidget *>(QStringLiteral("dividendEdit-") + p.id));
}

// Follows open editors while the company changes around them: the list of members has to be
// rebuilt without altering the link already chosen in the model.
TEST_F(DividendSheetsServiceTest, TheMemberPickerFollowsTheCompanyAndKeepsTheChoiceMade)
{
    const QString maiID = ownerMemberID();
    ASSERT_FALSE(maiID.isEmpty());
    const QString select = DividendsCopy::text(QStringLiteral("choose"), QStringLiteral("en-US"));

    // Two editors adding participants: one links Budi, the other Mai.
    DividendParticipantEditor keeping(*store, std::nullopt);
    DividendParticipantEditor losing(*store, std::nullopt);
    // No link comes first, then the members not yet linked to a participant; here that is both.
    EXPECT_EQ(offeredIDs(keeping), ids({ QString(), maiID, budiID }));
    choose(keeping, budiID);
    choose(losing, maiID);

    // Meanwhile Chi joins, and another window links Mai to a participant of its own.
    const QString chiID = joinedMember(owner, QStringLiteral("chi@example.com"));
    auto elsewhere = signedInStore();
    DividendParticipantEditor other(*elsewhere, std::nullopt);
    other.model().state().name = QStringLiteral("Mai Holdings");
    other.model().state().memberID = maiID;
    ASSERT_TRUE(saved(other));
    // Both changes were made outside this store, so the open editors can show them only after a
    // refresh.
    refreshStore();

    // Chi is offered and Mai no longer; each choice made stays, a taken one as the extra entry.
    EXPECT_EQ(offeredIDs(keeping), ids({ QString(), budiID, chiID }));
    EXPECT_EQ(picker(keeping)->currentData().toString().toStdString(), budiID.toStdString());
    EXPECT_EQ(keeping.model().state().memberID, budiID);
    EXPECT_EQ(offeredIDs(losing), ids({ QString(), budiID, chiID, maiID }));
    // Mai is now linked elsewhere, so her extra entry reads as the prompt to choose, while the
    // model keeps her id and does not drop the link unnoticed.
    EXPECT_EQ(picker(losing)->currentText().toStdString(), select.toStdString());
    EXPECT_EQ(losing.model().state().memberID, maiID);

    // A save whose answer is lost holds its command: Dan joins and the picker follows, showing
    // the held link (now taken by the command itself), and the retry sends what it sent.
    DividendParticipantEditor held(*store, std::nullopt);
    held.model().state().name = QStringLiteral("Chi");
    choose(held, chiID);
    // The command takes effect and its answer is lost, so the refresh below already shows Chi
    // linked to the participant this editor is still trying to add.
    service().armFault("POST", QStringLiteral("v1/dividends/commands"), QStringLiteral("drop"));
    EXPECT_FALSE(saved(held));
    ASSERT_TRUE(held.model().state().pending);
    const QString danID = joinedMember(owner, QStringLiteral("dan@example.com"));
    refreshStore();
    // Mai is missing because Mai Holdings holds her link, Dan is new, and Chi moves to the end as
    // the extra entry for a member already taken.
    EXPECT_EQ(offeredIDs(held), ids({ QString(), budiID, danID, chiID }));
    EXPECT_EQ(picker(held)->currentData().toString().toStdString(), chiID.toStdString());
    EXPECT_EQ(held.model().state().memberID, chiID);
    ASSERT_TRUE(saved(held));
    const auto linkedToChi
        = std::count_if(book().participants.cbegin(), book().participants.cend(),
                        [&](const DividendParticipant &p) { return p.memberID == chiID; });
    // The retry is accepted although its link is already in use, because it repeats the held
    // command. A new command would have added a second participant or been refused.
    EXPECT_EQ(linkedToChi, 1);
}

} // namespace
