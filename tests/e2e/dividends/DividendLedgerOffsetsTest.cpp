// What the ledger shows of the dividend book after real movements through the local service:
// the records that moved money with their titles and colours, the offsets that moved none as
// settlement lines, and in a record's detail the offsets tied to its allocation or advance.
#include "support/StoreTesting.h"

#include "ledger/DistributionSettlementSection.h"
#include "ledger/LedgerPageData.h"
#include "ledger/TransactionDetailView.h"
#include "model/LedgerDay.h"
#include "model/TransactionInput.h"
#include "period/LedgerClock.h"
#include "period/LedgerDatePresentation.h"
#include "shared/LedgerRowText.h"

#include <QJsonArray>
#include <QUuid>

namespace {

QString ledgerOffsetsKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

class DividendLedgerOffsetsTest : public StoreServiceTest
{
protected:
    void SetUp() override
    {
        StoreServiceTest::SetUp();
        m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
        approvedOwner(kMai, QStringLiteral("Mai Trading"));
        const QString owner = tokenOf(kMai);
        const QJsonObject created = json(
            call("POST", QStringLiteral("v1/accounts"),
                 QJsonObject{ { "name", "Main" }, { "currencies", QJsonArray{ "USD" } } }, owner));
        mainID = created.value("accounts").toArray().last().toObject().value("id").toString();
        ASSERT_FALSE(mainID.isEmpty());
        const QString budiID
            = joinedMember(owner, kBudi,
                           QJsonArray{ "viewCompany", "manageCompany", "viewDividends",
                                       "settleDividends", "postDividends", "correctDividends" });
        const QJsonArray actions{ "view", "income", "opening", "correct", "distribution" };
        ASSERT_EQ(call("PATCH", QStringLiteral("v1/members/") + budiID,
                       QJsonObject{ { "accountGrants",
                                      QJsonArray{ QJsonObject{ { "accountID", mainID },
                                                               { "actions", actions } } } } },
                       owner)
                      .status,
                  200);
        store = makeStore();
        ASSERT_EQ(apiErrorOf(settle(store->login(kBudi, kPassword))), std::nullopt);
        store->setAppLanguage(QStringLiteral("en-US"));
        FinancialSettingsCommand on;
        on.action = QStringLiteral("configure");
        on.idempotencyKey = ledgerOffsetsKey();
        on.contributionsEnabled = true;
        on.dividendsEnabled = true;
        on.expectedRevision = store->snapshot()->financialSettings
            ? store->snapshot()->financialSettings->revision
            : 0;
        ASSERT_EQ(apiErrorOf(settle(store->submitFinancialSettings(on, false))), std::nullopt);

        TransactionInput opening;
        opening.kind = "opening";
        opening.date = today().left(4) + QStringLiteral("-01-01");
        opening.currency = "USD";
        opening.amountMinor = 1'000'000;
        opening.targetAccountID = mainID;
        opening.idempotencyKey = ledgerOffsetsKey();
        ASSERT_EQ(rawRequest(service().baseUrl(), "POST", QStringLiteral("v1/transactions"),
                             Json::encode(opening), *LedgerStoreTestAccess::token(*store))
                      .status,
                  200);
        for (const char *name : { "An", "Binh" }) {
            DividendCommand person = command(QStringLiteral("setParticipant"));
            person.name = QString::fromLatin1(name);
            person.ratioBps = 5000;
            send(person);
        }
        an = book().participants.at(0).id;
        binh = book().participants.at(1).id;
        DividendCommand allocate = command(QStringLiteral("allocate"));
        allocate.period = today().left(7);
        allocate.amountMinor = 10'000;
        allocate.shares = QList<DividendShare>{ { an, 6000 }, { binh, 4000 } };
        send(allocate);
        batchID = book().batches.last().id;
    }

    static QString today()
    {
        return LedgerDay::localGregorian(LedgerClock::now(), LedgerClock::timeZone());
    }

    const DividendState &book() const { return *store->snapshot()->dividends; }

    DividendCommand command(const QString &action) const
    {
        DividendCommand c;
        c.action = action;
        c.expectedRevision
            = store->snapshot()->dividends ? store->snapshot()->dividends->revision : 0;
        c.date = today();
        c.idempotencyKey = ledgerOffsetsKey();
        c.currency = QStringLiteral("USD");
        return c;
    }

    // Sends a movement for a participant and answers the movement the book then holds last.
    DividendMovement move(const QString &action, const QString &participant, qint64 amount,
                          bool paid, std::optional<QString> advance = std::nullopt)
    {
        DividendCommand c = command(action);
        c.participantID = participant;
        c.amountMinor = amount;
        if (action == u"pay" || action == u"apply")
            c.batchID = batchID;
        if (paid)
            c.accountID = mainID;
        c.advanceID = std::move(advance);
        send(c);
        return book().movements.last();
    }

    void send(const DividendCommand &c)
    {
        const auto failure = apiErrorOf(settle(store->submitDividend(c, false)));
        ASSERT_EQ(failure, std::nullopt) << failure->code().toStdString();
    }

    void reverse(const QString &movementID)
    {
        DividendCommand c = command(QStringLiteral("reverse"));
        c.movementID = movementID;
        c.note = QStringLiteral("Entered in error");
        send(c);
    }

    const LedgerTransaction *record(const QString &id) const
    {
        for (const LedgerTransaction &t : store->snapshot()->transactions) {
            if (t.id == id)
                return &t;
        }
        return nullptr;
    }

    // The texts of the offsets section in the detail pane of a record; empty when it has none.
    QStringList detailOffsets(const QString &transactionID)
    {
        const LedgerTransaction *t = record(transactionID);
        if (!t)
            return { QStringLiteral("no such record") };
        TransactionDetailView pane(*store, *t, {});
        const auto *section = pane.findChild<DistributionSettlementSection *>();
        if (!section)
            return { QStringLiteral("no section") };
        return section->showsSection() ? section->texts() : QStringList{};
    }

    qint64 mainBalance() const
    {
        for (const Account &a : store->snapshot()->accounts) {
            if (a.id == mainID)
                return a.balance("USD");
        }
        return -1;
    }

    QString mainID;
    QString an;
    QString binh;
    QString batchID;
    std::unique_ptr<LedgerStore> store;
};

TEST_F(DividendLedgerOffsetsTest, RecordsShowTheirTitlesAndTheOffsetsOfTheirAllocationOrAdvance)
{
    const DividendMovement advance = move(QStringLiteral("advance"), an, 2'000, true);
    const DividendMovement offset = move(QStringLiteral("apply"), an, 1'500, false, advance.id);
    const DividendMovement payment = move(QStringLiteral("pay"), an, 3'000, true);
    const DividendMovement giveBack = move(QStringLiteral("return"), an, 500, true, advance.id);
    const DividendMovement other = move(QStringLiteral("pay"), binh, 1'000, true);
    ASSERT_TRUE(advance.transactionID && payment.transactionID && giveBack.transactionID
                && other.transactionID);
    EXPECT_FALSE(offset.transactionID) << "an offset moves no money";
    // Only the movements of money reached the account.
    EXPECT_EQ(mainBalance(), 1'000'000 - 2'000 - 3'000 + 500 - 1'000);

    // The ledger rows of the month: each record titled and coloured by its direction.
    struct Row
    {
        QString transactionID;
        const char *title;
        const char *colour;
    };
    const Row rows[] = {
        { *advance.transactionID, "Dividend advance · An", "expense" },
        { *payment.transactionID, "Dividend paid · An", "expense" },
        { *giveBack.transactionID, "Dividend advance return · An", "income" },
        { *other.transactionID, "Dividend paid · Binh", "expense" },
    };
    for (const Row &row : rows) {
        const LedgerTransaction *t = record(row.transactionID);
        ASSERT_TRUE(t);
        const LedgerRowText text(*t, *store->snapshot(), "en-US", {}, {}, LedgerFlowDirection::all);
        EXPECT_EQ(text.title, QString::fromUtf8(row.title));
        EXPECT_EQ(text.colorKind(), QString::fromLatin1(row.colour)) << row.title;
    }

    // The offset is a line of its own among them, with its allocation and its advance.
    const LedgerPageSource source(store->snapshot());
    const LedgerPageData page = LedgerPageData::derive(source, LedgerBrowseState{}, "en-US", true);
    ASSERT_EQ(page.settlements.size(), 1);
    const LedgerSettlementRecord &line = page.settlements.first();
    EXPECT_EQ(line.movementID, offset.id);
    EXPECT_EQ(line.participantName, QStringLiteral("An"));
    EXPECT_EQ(line.amountMinor, 1'500);
    EXPECT_EQ(line.batchPeriod, std::optional(today().left(7)));
    EXPECT_EQ(line.advanceDate, std::optional(today()));
    qsizetype listed = 0;
    for (const LedgerDisplayEntry &entry : page.entries)
        listed += entry.id() == line.id() ? 1 : 0;
    EXPECT_EQ(listed, 1);

    // In the detail: the payment shows the offsets of its allocation for An only, the advance
    // and its return the offsets that applied that advance; Binh's payment has none.
    const QString period = QStringLiteral("Allocation period · ")
        + LedgerDatePresentation::month(today().left(7), "en-US");
    const QString advanceDay = QStringLiteral("Original advance date · ")
        + LedgerDatePresentation::day(today(), "en-US");
    struct Detail
    {
        QString transactionID;
        const char *heading;
        bool listsOffset;
    };
    const Detail details[] = {
        { *payment.transactionID, "Advance offsets in this allocation", true },
        { *advance.transactionID, "Related advance offsets", true },
        { *giveBack.transactionID, "Related advance offsets", true },
        { *other.transactionID, "Advance offsets in this allocation", false },
    };
    for (const Detail &d : details) {
        SCOPED_TRACE(d.heading);
        const QStringList texts = detailOffsets(d.transactionID);
        ASSERT_GE(texts.size(), 3);
        EXPECT_EQ(texts.first(), QString::fromLatin1(d.heading));
        EXPECT_EQ(texts.contains(QStringLiteral("USD 15.00")), d.listsOffset);
        EXPECT_EQ(texts.contains(period), d.listsOffset);
        EXPECT_EQ(texts.contains(advanceDay), d.listsOffset);
        EXPECT_EQ(texts.contains(QStringLiteral("No related offsets")), !d.listsOffset);
    }

    // A reversed offset stays listed, marked; the payment's reversal shows the payment's offsets.
    reverse(offset.id);
    reverse(payment.id);
    const DividendMovement paymentReversal = book().movements.last();
    ASSERT_TRUE(paymentReversal.transactionID);
    const LedgerTransaction *undo = record(*paymentReversal.transactionID);
    ASSERT_TRUE(undo);
    const LedgerRowText undoText(*undo, *store->snapshot(), "en-US", {}, {},
                                 LedgerFlowDirection::all);
    EXPECT_TRUE(undoText.title.endsWith(QStringLiteral(" · Dividend paid · An")))
        << undoText.title.toStdString();
    EXPECT_EQ(undoText.colorKind(), QStringLiteral("income"));
    for (const QString &id : { *payment.transactionID, *paymentReversal.transactionID }) {
        const QStringList texts = detailOffsets(id);
        EXPECT_TRUE(texts.contains(QStringLiteral("USD 15.00")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Reversed")));
    }
    const LedgerPageSource after(store->snapshot());
    const LedgerPageData reversedPage
        = LedgerPageData::derive(after, LedgerBrowseState{}, "en-US", true);
    ASSERT_EQ(reversedPage.settlements.size(), 2);
    int reversals = 0;
    for (const LedgerSettlementRecord &r : reversedPage.settlements) {
        reversals += r.isReversal ? 1 : 0;
        EXPECT_EQ(r.originalApplicationID, offset.id);
        EXPECT_EQ(r.wasReversed, !r.isReversal);
    }
    EXPECT_EQ(reversals, 1);
    EXPECT_EQ(mainBalance(), 1'000'000 - 2'000 + 500 - 1'000);
}

} // namespace
