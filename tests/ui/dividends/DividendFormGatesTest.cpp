// What the dividend form offers and allows before anything is sent: rights, feature switch,
// defaults, option lists, limits, ratio shares and the allocation preview.
#include "DividendFormFixture.h"

#include "model/FinancialSettings.h"

using namespace DividendFormFixtureData;

// Builds the dividend form's model from a route over a snapshot kept in memory, sets its state by
// hand and reads what it would offer or send. The helper `form` returns a model whose defaults are
// already filled from the snapshot and language of that moment, so a test that changes either one
// builds a new form to see new defaults. Rights, grants and held commands are judged again at each
// call, so an open form follows later changes. Amounts are compared in minor units and ratios in
// hundredths of a percent, 60.00 being 6000.
TEST_F(DividendFormTest, GatesFollowTheActionTheRightAndTheHeldCommand)
{
    // The last three fields are the expected answers, and in every row `allowed` is true just when
    // `capability` and `feature` both are. The feature switch and the history view stop only
    // allocating and advancing: paying, returning and reversing pass with the switch off.
    // Allocating, applying and cancelling each fall with "settleDividends", advancing with
    // "postDividends", reversing with "correctDividends". Applying stays allowed when
    // "postDividends" is taken away.
    struct Case
    {
        const char *name;
        QString action;
        const char *removedRight; // "" keeps every right
        bool dividendsOff;
        bool history;
        bool held;
        bool capability;
        bool feature;
        bool allowed;
    } cases[] = {
        { "allocate", DividendAction::kAllocate, "", false, false, false, true, true, true },
        { "allocate without settle", DividendAction::kAllocate, "settleDividends", false, false,
          false, false, true, false },
        { "allocate switched off", DividendAction::kAllocate, "", true, false, false, true, false,
          false },
        { "allocate in history", DividendAction::kAllocate, "", false, true, false, true, false,
          false },
        { "allocate held, switched off", DividendAction::kAllocate, "", true, false, true, true,
          true, true },
        { "advance without post", DividendAction::kAdvance, "postDividends", false, false, false,
          false, true, false },
        { "advance in history", DividendAction::kAdvance, "", false, true, false, true, false,
          false },
        { "pay switched off", DividendAction::kPay, "", true, false, false, true, true, true },
        { "pay in history", DividendAction::kPay, "", false, true, false, true, true, true },
        { "apply needs settle", DividendAction::kApply, "settleDividends", false, false, false,
          false, true, false },
        { "apply with post only", DividendAction::kApply, "postDividends", false, false, false,
          true, true, true },
        { "return switched off", DividendAction::kReturn, "", true, false, false, true, true,
          true },
        { "cancel needs settle", DividendAction::kCancelBatch, "settleDividends", false, false,
          false, false, true, false },
        { "reverse switched off", DividendAction::kReverse, "", true, false, false, true, true,
          true },
        { "reverse without correct", DividendAction::kReverse, "correctDividends", false, false,
          false, false, true, false },
        { "no dividend view", DividendAction::kPay, "viewDividends", false, false, false, false,
          true, false },
        { "unknown action", QStringLiteral("setVisibility"), "", false, false, false, false, true,
          false },
    };
    for (const Case &c : cases) {
        // Each case starts from a new snapshot, or a right removed by one row would still be
        // missing in the next.
        setSnapshot(dividendSnapshot());
        changeSnapshot([&](LedgerSnapshot &s) {
            s.currentMember.permissions->removeAll(QLatin1String(c.removedRight));
            // "manageCompany" also opens the book; the view case takes both away.
            if (QLatin1String(c.removedRight) == QLatin1String("viewDividends"))
                s.currentMember.permissions->removeAll(QStringLiteral("manageCompany"));
            // The settings are replaced as a whole, so apart from the switch they hold their
            // default values.
            if (c.dividendsOff) {
                FinancialSettings settings;
                settings.dividendsEnabled = false;
                s.financialSettings = settings;
            }
        });
        auto model = form(dividendRoute(c.action, "p1"), c.history);
        // Account, batch and advance are filled in for every action, needed or not, so that a
        // refusal can only come from the right, the switch or the history view and not from an
        // empty choice.
        model->state().accountID = QStringLiteral("a1");
        model->state().batchID = QStringLiteral("b1");
        model->state().advanceID = QStringLiteral("v1");
        // A held command lifts the feature gate. Allocating with dividends switched off expects
        // `feature` false without one and true with one.
        if (c.held) {
            DividendCommand held{ c.action, 7, "2026-03-10", "K" };
            held.currency = QStringLiteral("USD");
            model->state().pending = held;
        }
        // The three answers are checked apart, so a failure tells whether the right or the switch
        // decided wrongly.
        EXPECT_EQ(model->capability(), c.capability) << c.name;
        EXPECT_EQ(model->featureAllowsSubmission(), c.feature) << c.name;
        EXPECT_EQ(model->allowed(), c.allowed) << c.name;
    }
}

// Walks one payment form through three stages in order: a fresh choice of account, a held command
// judged by its own account, and a fresh command stopped by a conflict. Later stages build on what
// earlier ones left, such as the grant taken from a2.
TEST_F(DividendFormTest, AccountActionsNeedAnOfferedAccountAndAHeldOneStillUsable)
{
    auto model = form(dividendRoute(DividendAction::kPay, "p1"));
    // Two usable USD accounts: none is chosen for the member, and nothing may be sent.
    EXPECT_EQ(model->usableAccounts().size(), 2);
    EXPECT_TRUE(model->state().accountID.isEmpty());
    EXPECT_FALSE(model->allowed());
    model->state().accountID = QStringLiteral("a3"); // the employee float is never offered
    EXPECT_FALSE(model->allowed());
    model->state().accountID = QStringLiteral("a2");
    EXPECT_TRUE(model->allowed());

    // A held payment from a2 stays sendable while a2 may still pay out in its currency.
    DividendCommand held{ "pay", 7, "2026-03-10", "K" };
    // The held command carries its own currency and account, and these are what is checked while
    // it waits.
    held.currency = QStringLiteral("USD");
    held.accountID = QStringLiteral("a2");
    model->state().pending = held;
    // With the form's own account empty, the form can only be allowed through the account named in
    // the held command.
    model->state().accountID.clear();
    EXPECT_TRUE(model->allowed());
    // The second grant is cut down to viewing. The member's permissions stay as they were, so it
    // is the account's grant alone that turns the same held command from sendable to refused.
    changeSnapshot(
        [](LedgerSnapshot &s) { (*s.currentMember.accountGrants)[1].actions = { "view" }; });
    EXPECT_FALSE(model->allowed());
    held.accountID = QStringLiteral("a3");
    model->state().pending = held;
    EXPECT_FALSE(model->allowed());

    // A conflict blocks a fresh command until the book is loaded again, not a held one.
    model->state().pending.reset();
    // The form returns to a1 because a2 has just lost its grant. With a usable account chosen and
    // nothing held, `needsReload` is the one reason left to refuse.
    model->state().accountID = QStringLiteral("a1");
    model->state().needsReload = true;
    EXPECT_FALSE(model->allowed());
}

// Defaults depend on how much there is to choose from. A single candidate is filled in, as with
// the CNY account or a sole participant, while several leave the field empty, as with the
// recipient here.
TEST_F(DividendFormTest, InitializeFillsDefaultsOnce)
{
    // Two participants keep their default ratios; the archived one is neither listed nor chosen.
    auto model = form(dividendRoute(DividendAction::kAllocate, "", "EUR"));
    // This is a reference to the model's live state, so the checks below read the state itself.
    const DividendFormState &state = model->state();
    EXPECT_EQ(state.formRevision, 7);
    EXPECT_EQ(state.currency, QStringLiteral("CNY")); // EUR is not offered: the first code is
    EXPECT_EQ(state.period, QStringLiteral("2026-03"));
    EXPECT_EQ(state.selectedPeople, (QSet<QString>{ "p1", "p2" }));
    EXPECT_EQ(state.ratios.value("p1"), QStringLiteral("60.00"));
    EXPECT_EQ(state.ratios.value("p2"), QStringLiteral("40.00"));
    EXPECT_TRUE(state.participantID.isEmpty());
    EXPECT_EQ(state.accountID, QStringLiteral("a1")); // the only CNY account
    // Shares are read back from the ratio texts: "60.00" gives 6000 and "40.00" gives 4000,
    // together the full 10000.
    EXPECT_EQ(model->shares(), (QList<DividendShare>{ { "p1", 6000 }, { "p2", 4000 } }));

    // One participant takes the whole allocation and becomes the recipient, in either mark.
    struct Case
    {
        const char *language;
        const char *ratio;
    } cases[] = {
        { "en-US", "100.00" }, { "id-ID", "100,00" }, { "vi-VN", "100,00" }, { "zh-CN", "100.00" }
    };
    for (const Case &c : cases) {
        // The language is set before the form is made, because the ratio text is written with that
        // language's decimal mark when the defaults are filled.
        m_store->setAppLanguage(QLatin1String(c.language));
        changeSnapshot([](LedgerSnapshot &s) {
            // Ana's own 4000 gives way when she is alone: the text becomes 100.00 and the share
            // 10000, since a smaller split would leave part of the total with nobody.
            s.dividends->participants = { { "p1", "Ana", std::nullopt, 4000, false } };
        });
        auto single = form(dividendRoute(DividendAction::kAllocate));
        EXPECT_EQ(single->state().ratios.value("p1"), QLatin1String(c.ratio)) << c.language;
        EXPECT_EQ(single->state().participantID, QStringLiteral("p1")) << c.language;
        EXPECT_EQ(single->shares(), (QList<DividendShare>{ { "p1", 10000 } })) << c.language;
    }

    // No dividend currency at all leaves the currency empty; a second call changes nothing.
    changeSnapshot([](LedgerSnapshot &s) { s.dividends->currencies = QList<QString>{}; });
    auto bare = form(dividendRoute(DividendAction::kAdvance));
    EXPECT_TRUE(bare->state().currency.isEmpty());
    // No month is written this way, so a second filling of the defaults would show by replacing
    // the word.
    bare->state().period = QStringLiteral("typed");
    bare->initialize();
    EXPECT_EQ(bare->state().period, QStringLiteral("typed"));
}

// Limits are in minor units and come from what is still open. Paying is bound by the unpaid part
// of the participant's line, returning by what is left of the advance, applying by the smaller of
// the two, and a new advance has no limit.
TEST_F(DividendFormTest, EligibleRecordsAndLimits)
{
    auto pay = form(dividendRoute(DividendAction::kPay, "p1"));
    // The only open USD allocation and advance of Ana are chosen for her.
    EXPECT_EQ(pay->state().batchID, QStringLiteral("b1"));
    EXPECT_EQ(pay->state().advanceID, QStringLiteral("v1"));
    EXPECT_EQ(pay->limit(), 50000);

    auto apply = form(dividendRoute(DividendAction::kApply, "p1"));
    EXPECT_EQ(apply->limit(), 30000); // the lesser of 500.00 unpaid and 300.00 advanced
    auto back = form(dividendRoute(DividendAction::kReturn, "p1"));
    EXPECT_EQ(back->limit(), 30000);
    EXPECT_EQ(form(dividendRoute(DividendAction::kAdvance, "p1"))->limit(), std::nullopt);

    // An advance id that names another kind, or nothing, gives no limit.
    back->state().advanceID = QStringLiteral("b1");
    EXPECT_EQ(back->limit(), std::nullopt);

    // Budi has a line in b1 but no advance; CNY shows Ana's CNY allocation only.
    pay->setParticipant(QStringLiteral("p2"));
    EXPECT_EQ(pay->eligibleAdvances().size(), 0);
    EXPECT_EQ(pay->state().batchID, QStringLiteral("b1"));
    EXPECT_EQ(pay->limit(), 30000);
    // Going back to Ana first makes the currency the only thing that changes in the checks that
    // follow.
    pay->setParticipant(QStringLiteral("p1"));
    pay->state().amount = QStringLiteral("12");
    pay->setCurrency(QStringLiteral("CNY"));
    EXPECT_TRUE(pay->state().amount.isEmpty()); // a new currency asks for the amount again
    ASSERT_EQ(pay->eligibleBatches().size(), 1);
    EXPECT_EQ(pay->state().batchID, QStringLiteral("b2"));
    EXPECT_EQ(pay->state().accountID, QStringLiteral("a1"));
    EXPECT_TRUE(pay->eligibleAdvances().isEmpty());

    // A fully paid line and a reversed advance are no longer offered.
    changeSnapshot([](LedgerSnapshot &s) {
        // The payment is exactly the 50000 still unpaid on Ana's line in b1, which brings its rest
        // to zero. Its `batchID` is what ties it to that line.
        DividendMovement paid
            = BookBuilders::movement("m-pay", "payment", "p1", "USD", 50000, "2026-03-03");
        paid.batchID = "b1";
        // The copy is taken before v1 is marked as reversed, so the reversal does not carry a
        // `reversedBy` of its own. The two then name each other, v1 through `reversedBy` and v1r
        // through `reversalOf`.
        DividendMovement reversal = s.dividends->movements[0];
        reversal.id = "v1r";
        reversal.kind = "reversal";
        reversal.reversalOf = "v1";
        reversal.transactionID.reset();
        s.dividends->movements[0].reversedBy = "v1r";
        s.dividends->movements += { paid, reversal };
    });
    // A new form is needed here, as the empty batch must come from the defaults and not from a
    // choice made earlier.
    auto later = form(dividendRoute(DividendAction::kApply, "p1"));
    EXPECT_TRUE(later->eligibleBatches().isEmpty());
    EXPECT_TRUE(later->eligibleAdvances().isEmpty());
    EXPECT_TRUE(later->state().batchID.isEmpty());

    // An archived participant the route names is listed but not chosen for allocations.
    auto archived = form(dividendRoute(DividendAction::kPay, "p3"));
    // The three are the two active participants and p3, who is listed only because the route names
    // him or her.
    EXPECT_EQ(archived->people().size(), 3);
    EXPECT_FALSE(archived->state().selectedPeople.contains("p3"));
}

// Reading the ratios and previewing the split are separate steps with separate rules. Shares need
// each selected ratio to be a number from 0 to 100 with at most two decimals. The preview also
// needs the shares to add up to 10000 and a total above zero, so 33.33 twice gives shares of 3333
// but, at 6666 in all, no preview.
TEST_F(DividendFormTest, SharesAndPreviewFollowTheTypedRatiosAndTotal)
{
    struct Case
    {
        const char *name;
        const char *ana;
        const char *budi;
        bool budiSelected;
        const char *total;
        std::optional<qint64> anaShare; // none: no shares
        bool preview;
    } cases[] = {
        { "sixty forty", "60", "40", true, "100", 6000, true },
        { "one decimal", "12.5", "87.5", true, "8", 1250, true },
        { "comma is not a decimal mark in English", "12,5", "87.5", true, "8", std::nullopt,
          false },
        { "three decimals", "33.333", "66.667", true, "8", std::nullopt, false },
        { "above a hundred", "100.01", "0", true, "8", std::nullopt, false },
        { "negative", "-1", "101", true, "8", std::nullopt, false },
        { "letters", "abc", "40", true, "8", std::nullopt, false },
        { "empty ratio", "", "40", true, "8", std::nullopt, false },
        { "bad ratio of an unselected participant", "100", "abc", false, "8", 10000, true },
        { "not a full split", "33.33", "33.33", true, "8", 3333, false },
        { "total zero", "60", "40", true, "0", 6000, false },
        { "total empty", "60", "40", true, "", 6000, false },
    };
    for (const Case &c : cases) {
        auto model = form(dividendRoute(DividendAction::kAllocate));
        DividendFormState &state = model->state();
        state.ratios = { { "p1", QLatin1String(c.ana) }, { "p2", QLatin1String(c.budi) } };
        // The unselected participant's text stays in `ratios`, which shows that only selected
        // people are read: "abc" does no harm there.
        if (!c.budiSelected)
            state.selectedPeople.remove("p2");
        state.amount = QLatin1String(c.total);
        const auto shares = model->shares();
        EXPECT_EQ(shares.has_value(), c.anaShare.has_value()) << c.name;
        // The guard keeps a failed case from reading an absent or empty list, so the remaining
        // rows still run.
        if (shares && c.anaShare && !shares->isEmpty()) {
            EXPECT_EQ(shares->first().ratioBps, *c.anaShare) << c.name;
        }
        EXPECT_EQ(model->preview().has_value(), c.preview) << c.name;
    }

    // A decimal comma reads where the language writes one.
    m_store->setAppLanguage(QStringLiteral("id-ID"));
    auto model = form(dividendRoute(DividendAction::kAllocate));
    // The same "12,5" that gives no shares in English now reads as 1250.
    model->state().ratios = { { "p1", "12,5" }, { "p2", "87,5" } };
    model->state().amount = QStringLiteral("1000");
    ASSERT_TRUE(model->shares());
    EXPECT_EQ(model->shares()->first().ratioBps, 1250);
    // A total of 1000 is 100000 minor units, so 12.5 percent is 12500 and 87.5 percent is 87500,
    // with nothing left over to round.
    const auto lines = model->preview();
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2);
    EXPECT_EQ((*lines)[0].amountMinor, 12500);
    EXPECT_EQ((*lines)[1].amountMinor, 87500);

    // No participant selected: an empty split and no preview.
    model->state().selectedPeople.clear();
    // The comparison holds only for a list that is present and empty, which differs from the
    // missing value an unreadable ratio gives.
    EXPECT_EQ(model->shares(), QList<DividendShare>{});
    EXPECT_FALSE(model->preview());
}

// The third argument of `form` opens the sheet for creating, where the member may switch between
// allocating and advancing. The typed amount survives the switch, and the earlier error does not.
TEST_F(DividendFormTest, CreationSwitchKeepsEntriesAndRespectsRights)
{
    auto model = form(dividendRoute(DividendAction::kAllocate), false, true);
    // The creating sheet has one size for both actions, so switching does not resize it. Opened by
    // itself, the allocation is 600 by 580, as the table at the end expects.
    EXPECT_EQ(model->sheetSize(), QSize(560, 560));
    EXPECT_EQ(model->title(), QStringLiteral("New dividend"));
    model->state().amount = QStringLiteral("50");
    model->state().errorMessage = QStringLiteral("earlier");
    ASSERT_TRUE(model->switchCreation(DividendAction::kAdvance));
    EXPECT_EQ(model->action(), DividendAction::kAdvance);
    EXPECT_EQ(model->state().amount, QStringLiteral("50"));
    EXPECT_FALSE(model->state().errorMessage);
    EXPECT_EQ(model->sheetSize(), QSize(560, 560));
    EXPECT_FALSE(model->canSwitchCreation(DividendAction::kPay));

    // The right is lost while the sheet is open on the advance. Switching back to allocating is
    // then refused, and the advance, which needs another right, stays open.
    changeSnapshot(
        [](LedgerSnapshot &s) { s.currentMember.permissions->removeAll("settleDividends"); });
    EXPECT_FALSE(model->canSwitchCreation(DividendAction::kAllocate));
    EXPECT_TRUE(model->canSwitchCreation(DividendAction::kAdvance));
    auto history = form(dividendRoute(DividendAction::kAdvance), true, true);
    EXPECT_FALSE(history->canSwitchCreation(DividendAction::kAdvance));
    // While a command is held no switch is allowed, not even to the action already shown, which
    // was allowed just before.
    model->state().pending = DividendCommand{ "advance", 7, "2026-03-10", "K" };
    EXPECT_FALSE(model->canSwitchCreation(DividendAction::kAdvance));

    struct Size
    {
        QString action;
        QSize size;
    } sizes[] = { { DividendAction::kAllocate, { 600, 580 } },
                  { DividendAction::kReverse, { 520, 340 } },
                  { DividendAction::kCancelBatch, { 520, 340 } },
                  { DividendAction::kPay, { 520, 520 } } };
    // The "settleDividends" right is still missing here, so the sizes are also shown not to depend
    // on it.
    for (const Size &s : sizes)
        EXPECT_EQ(form(dividendRoute(s.action))->sheetSize(), s.size) << s.action.toStdString();
}

TEST_F(DividendFormTest, DirtyAndRightsNotice)
{
    auto pay = form(dividendRoute(DividendAction::kPay, "p1"));
    EXPECT_FALSE(pay->dirty());
    // The note counts as it was typed, so a single space is already a change.
    pay->state().note = QStringLiteral(" ");
    EXPECT_TRUE(pay->dirty());
    // An allocation is dirty as soon as it opens, unlike the payment above.
    EXPECT_TRUE(form(dividendRoute(DividendAction::kAllocate))->dirty());
    EXPECT_TRUE(pay->rightsNotice().isEmpty());

    // A currency without a usable account reads "noAccount", with or without the right.
    pay->setCurrency(QStringLiteral("IDR"));
    EXPECT_EQ(pay->rightsNotice(), QStringLiteral("noAccount"));
    changeSnapshot(
        [](LedgerSnapshot &s) { s.currentMember.permissions->removeAll("settleDividends"); });
    // This form is made after the right was removed and names no currency, so its notice is about
    // the right and not about an account.
    EXPECT_EQ(form(dividendRoute(DividendAction::kApply))->rightsNotice(),
              QStringLiteral("writeRestricted"));
}
