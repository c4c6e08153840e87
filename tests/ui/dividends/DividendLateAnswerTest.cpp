// An answer to a save or a reload that arrives after the company, the member or the dividend
// view right changed belongs to nobody on screen: both dividend sheets' models let it go.
#include "DividendFormFixture.h"

#include <functional>

using namespace DividendFormFixtureData;

namespace {

// Runs the payment or allocation form and the participant editor side by side through a save or a
// reload, and changes the snapshot between the start and the answer. Each change is paired with
// each kind of answer to a save, while a reload is tried with a successful one. The order matters:
// the save or reload must begin under the old company, member or right, and finish under the new
// one. In the end only the busy flag may differ.
struct Change
{
    const char *name;
    std::function<void(LedgerSnapshot &)> apply;
};

const Change kChanges[] = {
    { "company switched",
      [](LedgerSnapshot &s) {
          s.company.id = QStringLiteral("c2");
      } },
    { "member switched",
      [](LedgerSnapshot &s) {
          s.currentMember.id = QStringLiteral("m2");
      } },
    { "view right lost",
      [](LedgerSnapshot &s) {
          // The whole list is replaced, so the dividend view right goes along with all the others.
          s.currentMember.permissions = QList<QString>{ QStringLiteral("viewCompany") };
      } },
};

// A null `failure` stands for success. The other two are an answer that never came and a refusal
// because the book's revision had moved on.
const struct Answer
{
    const char *name;
    std::exception_ptr failure;
} kAnswers[] = {
    { "confirmed", nullptr },
    { "unconfirmed", std::make_exception_ptr(APIError(0, QStringLiteral("NETWORK"))) },
    { "conflict",
      std::make_exception_ptr(APIError(409, QStringLiteral("dividend_revision_conflict"))) },
};

} // namespace

TEST_F(DividendFormTest, ASendAnsweredForAnotherCompanyOnlyEndsTheSave)
{
    for (const Change &change : kChanges) {
        for (const Answer &answer : kAnswers) {
            SCOPED_TRACE(std::string(change.name) + ", " + answer.name);
            // Every pair starts from the original company, member and rights, because the change
            // of the previous pair is still in the store.
            setSnapshot(dividendSnapshot());
            auto payment = form(dividendRoute(DividendAction::kPay, "p1"));
            payment->state().accountID = QStringLiteral("a1");
            payment->state().amount = QStringLiteral("120");
            const auto sent = payment->prepareSubmission();
            auto person = editor(std::nullopt);
            person->state().name = QStringLiteral("Lotus");
            const auto saved = person->prepareSave();
            // Both results are dereferenced below, so the test stops here if either model refused
            // to start.
            ASSERT_TRUE(sent && saved);

            changeSnapshot(change.apply);
            // Even a confirmed save returns false here.
            EXPECT_FALSE(payment->finishSubmission(*sent, answer.failure));
            EXPECT_FALSE(person->finishSave(*saved, answer.failure));
            EXPECT_FALSE(payment->state().submitting);
            EXPECT_FALSE(person->state().saving);
            // None of the three answers may leave a held command, a request to reload or a message
            // behind.
            EXPECT_FALSE(payment->state().pending);
            EXPECT_FALSE(person->state().pending);
            EXPECT_FALSE(payment->state().needsReload);
            EXPECT_FALSE(person->state().needsReload);
            EXPECT_FALSE(payment->state().errorMessage);
            EXPECT_FALSE(person->state().errorMessage);
        }
    }
}

TEST_F(DividendFormTest, AReloadAnsweredForAnotherCompanyKeepsTheReviewedBook)
{
    for (const Change &change : kChanges) {
        SCOPED_TRACE(change.name);
        setSnapshot(dividendSnapshot());
        auto allocation = form(dividendRoute(DividendAction::kAllocate));
        auto person = editor(QStringLiteral("p1"));
        person->state().name = QStringLiteral("typed over");
        // Both models are put by hand into the state where a reload is asked for.
        for (auto *state : { &allocation->state().needsReload, &person->state().needsReload })
            *state = true;
        ASSERT_TRUE(allocation->beginReload());
        ASSERT_TRUE(person->beginReload());

        changeSnapshot([&change](LedgerSnapshot &s) {
            // The revision moves from 7 to 9 together with the change, so a model that took the
            // answer would show 9 below.
            s.dividends->revision = 9;
            change.apply(s);
        });
        allocation->finishReload(nullptr);
        person->finishReload(nullptr);
        EXPECT_FALSE(allocation->state().submitting);
        EXPECT_FALSE(person->state().saving);
        EXPECT_EQ(allocation->state().formRevision, 7);
        EXPECT_EQ(person->state().formRevision, 7);
        EXPECT_EQ(allocation->reloadCount(), 0u);
        EXPECT_EQ(person->reloadCount(), 0u);
        // The request to reload stays, since the book under review was not renewed, and the typed
        // name is not overwritten.
        EXPECT_TRUE(allocation->state().needsReload);
        EXPECT_TRUE(person->state().needsReload);
        EXPECT_EQ(person->state().name, QStringLiteral("typed over"));
    }
}
