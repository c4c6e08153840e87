// Every name a member gives that other members see follows one rule on every route that stores
// one: an account's, a category's in each of its languages, a capital or dividend participant's.
// A name holding a control character, a separator or a bidi control, one with nothing a reader
// can see, or one that stores far more than its characters is refused with invalid_input, and
// nothing of the request is kept.
#include "BooksFixture.h"
#include "support/ShownNameCases.h"

#include <functional>

namespace {

using NameRuleTest = BooksTest;

// Runs one set of good and bad names through eight routes, which add and rename accounts,
// categories, and capital and dividend participants. It first creates a category and two
// participants for the renaming routes to work on. For each route the good names are sent first,
// then the snapshots are taken, then the bad names are sent. The snapshots must still match
// afterwards, so a refused name that left a trace shows up even if its reply was right.
TEST_F(NameRuleTest, EveryRouteThatStoresANameOthersSeeFollowsTheOneRule)
{
    // Starts with a Chinese name only, so the renaming route below adds a language to it.
    const QString categoryID
        = snapshotOf(call("POST", "v1/categories",
                          QJsonObject{ { "kind", "expense" },
                                       { "names", QJsonObject{ { "zh-CN", "办公" } } },
                                       { "symbol", "tag" } },
                          owner.token))
              .categories.last()
              .id;
    // The lambda is called on the spot; it yields the id of the participant just added, which is
    // last in the list.
    const QString capitalID = [&] {
        CapitalCommand person = capitalCommand("setParticipant");
        person.name = "Lotus Fund";
        person.archived = false;
        return accepted(capital(person)).capital->participants.last().id;
    }();
    const QString dividendID = [&] {
        DividendCommand person = dividendCommand("setParticipant");
        person.name = "Lotus Fund";
        person.ratioBps = 0;
        person.archived = false;
        return accepted(dividend(person)).dividends->participants.last().id;
    }();

    struct Route
    {
        // Also read by the loop below: a route with "participant" in its name is held to the
        // longer limit.
        const char *name;
        // Takes the name to try and returns the raw reply, so accepted and refused names go the
        // same way.
        std::function<RawReply(const QString &)> send;
    };
    const Route routes[] = {
        { "new account",
          [&](const QString &name) {
              return call("POST", "v1/accounts",
                          QJsonObject{ { "name", name }, { "currencies", QJsonArray{ "USD" } } },
                          owner.token);
          } },
        { "account renamed",
          [&](const QString &name) {
              // Renames the fixture's own main account.
              return call("PATCH", "v1/accounts/" + mainID, QJsonObject{ { "name", name } },
                          owner.token);
          } },
        { "new category",
          [&](const QString &name) {
              return call(
                  "POST", "v1/categories",
                  QJsonObject{ { "kind", "income" },
                               { "names", QJsonObject{ { "zh-CN", "销售" }, { "vi-VN", name } } },
                               { "symbol", "tag" } },
                  owner.token);
          } },
        { "category renamed",
          [&](const QString &name) {
              return call("PATCH", "v1/categories/" + categoryID,
                          QJsonObject{ { "names", QJsonObject{ { "en-US", name } } } },
                          owner.token);
          } },
        { "new capital participant",
          [&](const QString &name) {
              CapitalCommand person = capitalCommand("setParticipant");
              person.name = name;
              person.archived = false;
              return capital(person);
          } },
        { "capital participant renamed",
          [&](const QString &name) {
              CapitalCommand person = capitalCommand("setParticipant");
              // The id is all that turns the adding command into a renaming one.
              person.participantID = capitalID;
              person.name = name;
              person.archived = false;
              return capital(person);
          } },
        { "new dividend participant",
          [&](const QString &name) {
              DividendCommand person = dividendCommand("setParticipant");
              person.name = name;
              person.ratioBps = 0;
              person.archived = false;
              return dividend(person);
          } },
        { "dividend participant renamed",
          [&](const QString &name) {
              DividendCommand person = dividendCommand("setParticipant");
              // As with capital, the same action renames once an id is given.
              person.participantID = dividendID;
              person.name = name;
              person.ratioBps = 0;
              person.archived = false;
              return dividend(person);
          } },
    };
    // The shared refused names are copied into the type of the accepted ones so that two more can
    // be added.
    QList<ShownNameCase> refused;
    for (const RefusedShownName &c : refusedShownNames())
        refused.append({ c.label, c.name });
    // A reader sees a single letter, but 20,001 code points would be stored.
    refused.append({ "one letter and 20,000 combining marks", heapedLetter() });
    // Too long for an account or category, but within the 200 characters a participant may have.
    refused.append({ "an account's or category's 101 letters", QString(101, QLatin1Char('a')) });

    for (const Route &route : routes) {
        SCOPED_TRACE(route.name);
        for (const ShownNameCase &c : acceptedShownNames()) {
            // On the adding routes each accepted name leaves a record behind, which is why the
            // snapshots are taken only after this loop.
            const RawReply reply = route.send(c.name);
            EXPECT_EQ(reply.status, 200) << c.label << " " << reply.body.toStdString();
        }
        // The last name taken, which every refusal below must leave as it is.
        ASSERT_EQ(route.send(QStringLiteral("Lotus \u200dFund")).status, 200);
        // Two views are kept: the owner's for accounts and categories, the director's for the
        // capital and dividend books.
        const LedgerSnapshot company = current(owner.token);
        const LedgerSnapshot books = current(director);
        for (const ShownNameCase &c : refused) {
            // A participant's name may hold 200 characters.
            const bool participant = QLatin1String(route.name).contains(u"participant");
            // This name is valid for a participant. Sending it would be accepted and would also
            // change the book compared below.
            if (participant && c.name == QString(101, QLatin1Char('a')))
                continue;
            const RawReply reply = route.send(c.name);
            EXPECT_EQ(reply.status, 400) << c.label << " " << reply.body.toStdString();
            EXPECT_EQ(errorCode(reply), "invalid_input") << c.label;
        }
        // Compared once after all the refusals of a route. Whole lists and books are compared, so
        // both an added record and a changed name would show.
        EXPECT_EQ(current(owner.token).accounts, company.accounts);
        EXPECT_EQ(current(owner.token).categories, company.categories);
        EXPECT_EQ(current(director).capital, books.capital);
        EXPECT_EQ(current(director).dividends, books.dividends);
    }
}

} // namespace
