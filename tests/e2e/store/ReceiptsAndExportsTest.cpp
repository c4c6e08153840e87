// Receipts and exports through the store against the local service: upload, link, download
// byte-exact into the member's private cache, and a prepared ledger export of the sample
// company.
#include "e2e/ServiceSessionFixture.h"

#include "csv/CapitalCSV.h"
#include "csv/DividendCSV.h"
#include "csv/LedgerExportRequest.h"
#include "model/CapitalCommand.h"
#include "model/DividendCommand.h"
#include "model/JsonCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Takes a store signed in to the sample company as its finance member and follows files through
// it: receipts are uploaded, attached to an expense and downloaded, and a ledger export is written
// to disk. The bytes on disk are compared with what was sent or prepared, so a changed byte shows.
// The last test uses the plain service fixture instead, because it needs books that change without
// its store knowing. Three of the tests end by signing out and checking that the folders of the
// written files are gone.
class ReceiptsAndExportsTest : public ServiceSessionTest
{
protected:
    void SetUp() override
    {
        ServiceSessionTest::SetUp();
        store = demoStore(QStringLiteral("finance"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below may
        // dereference the snapshot without checking it again.
        ASSERT_TRUE(store->snapshot());
    }

    // An unreversed expense the signed-in member recorded.
    [[nodiscard]] QString ownExpense() const
    {
        for (const LedgerTransaction &t : store->snapshot()->transactions) {
            // Both links must be empty: an expense that was reversed is passed over, and so is one
            // that is itself a reversal.
            if (t.kind == u"expense" && t.memberID == store->snapshot()->currentMember.id
                && !t.reversedBy && !t.reversalOf)
                return t.id;
        }
        // A fatal assertion can't be used in a function that returns a value. This marks the test
        // as failed and lets it go on with an empty id.
        ADD_FAILURE() << "no expense of the member";
        return {};
    }

    // GoogleTest builds a new fixture object for each test, so no session carries over. As a
    // member of the derived class, the store is destroyed before the members of the base fixture.
    std::unique_ptr<LedgerStore> store;
};

// The order of the steps matters: the first download must come before the attach, to show that a
// receipt can be fetched while no entry names it, and the second after it, to show the cached copy
// being used again.
TEST_F(ReceiptsAndExportsTest, ReceiptRoundTripsThroughUploadLinkAndThePrivateCache)
{
    const QByteArray pdf("%PDF-1.7\n1 0 obj\n<<>>\nendobj\n%%EOF\n");
    // The name is given as a Windows path. The cached file is later expected to be called "march
    // bill.pdf", so the folders must be dropped even where a backslash is an ordinary character in
    // file names.
    const auto uploaded = settle(store->uploadAttachment(
        QStringLiteral("C:\\scans\\march bill.pdf"), QStringLiteral("application/pdf"), pdf));
    // The streamed text is evaluated only when the assertion fails, so the error is not
    // dereferenced after a successful upload.
    ASSERT_TRUE(uploaded.value) << apiErrorOf(uploaded.error)->code().toStdString();
    EXPECT_EQ(uploaded.value->byteCount, pdf.size());
    // Uploading alone does not change the snapshot; the receipt shows up there once an entry names
    // it.
    EXPECT_FALSE(store->snapshot()->attachments.contains(*uploaded.value));

    // Before any entry names it, the upload's own record names the cached file.
    const auto early = settle(store->downloadAttachment(uploaded.value->id));
    ASSERT_TRUE(early.value);
    EXPECT_EQ(QFileInfo(*early.value).fileName(), QStringLiteral("march bill.pdf"));
    EXPECT_EQ(fileContents(*early.value), pdf);

    const QString entry = ownExpense();
    ASSERT_EQ(settle(store->attach(entry, { uploaded.value->id })), nullptr)
        << store->errorMessage().value_or(QString()).toStdString();
    // The search goes by id, so it finds the record whatever linking has changed in its other
    // fields.
    const auto linked = std::find_if(
        store->snapshot()->attachments.cbegin(), store->snapshot()->attachments.cend(),
        [&](const Attachment &a) { return a.id == uploaded.value->id; });
    ASSERT_NE(linked, store->snapshot()->attachments.cend());
    EXPECT_EQ(linked->transactionID, entry);

    // Served from the cache now; the copy keeps the recorded size.
    const auto again = settle(store->downloadAttachment(uploaded.value->id));
    // The first path was asserted to exist, so equality also proves that the second download
    // succeeded.
    EXPECT_EQ(again.value, early.value);
    // The cache total equals the size of one PDF, so downloading twice left one copy and not two.
    EXPECT_EQ(store->attachmentCacheBytes(), pdf.size());

    // A type the service refuses comes back as its own error, published.
    const auto refused = settle(store->uploadAttachment(
        QStringLiteral("notes.txt"), QStringLiteral("application/pdf"), "plain text"));
    // The declared type is the same as for the accepted PDF above, so the refusal can't come from
    // that argument.
    EXPECT_EQ(apiErrorOf(refused.error)->code(), QStringLiteral("unsupported_attachment"));
    EXPECT_TRUE(store->errorMessage().has_value());

    // Signing out takes the member's cache with it.
    const QString root = QFileInfo(*early.value).absoluteDir().absolutePath();
    ASSERT_EQ(settle(store->logout()), nullptr);
    // The whole folder that held the receipt must be gone, not just the file in it.
    EXPECT_FALSE(QFileInfo::exists(root));
}

// A file's name is nobody's typing: the store sends it with what no name may hold replaced, so the
// service takes it and no member's receipt card shows turned text or a broken line, while the
// file's bytes go and come back as they were.
TEST_F(ReceiptsAndExportsTest, AFileNameIsSentWithWhatNoNameMayHoldReplacedAndItsBytesAsTheyAre)
{
    // The content holds an escape sequence and the UTF-8 bytes of U+202E, the same characters that
    // are replaced in the names below. Getting them back unchanged shows that the replacing stops
    // at the name.
    const QByteArray pdf("%PDF-1.7\n1 0 obj\n<<\x1b[2J\n\xe2\x80\xae>>\nendobj\n%%EOF\n");
    const QString r(QChar::ReplacementCharacter);
    struct Case
    {
        QString name;
        QString sent;
    };
    // One replacement character stands for one refused character: a direction override, a line
    // break, an escape and a null. The null case passes its length, 4 + 1 + 4 = 9, because the
    // conversion would otherwise stop at the null. The last name keeps its left-to-right mark and
    // its Vietnamese letters, so not every invisible character is replaced.
    const Case cases[] = {
        { QStringLiteral("invoice\u202efdp.exe"), QStringLiteral("invoice") + r + "fdp.exe" },
        { QStringLiteral("scan\nYour code is 000000.pdf"),
          QStringLiteral("scan") + r + "Your code is 000000.pdf" },
        { QStringLiteral("\x1b[2Jbill.pdf"), r + QStringLiteral("[2Jbill.pdf") },
        { QString::fromUtf8("bill\0.pdf", 9), QStringLiteral("bill") + r + ".pdf" },
        { QStringLiteral("Mai\u200e (H\u00e0 N\u1ed9i).pdf"),
          QStringLiteral("Mai\u200e (H\u00e0 N\u1ed9i).pdf") },
    };
    const QString entry = ownExpense();
    QList<QString> ids;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sent.toStdString());
        const auto uploaded
            = settle(store->uploadAttachment(c.name, QStringLiteral("application/pdf"), pdf));
        // A failed upload ends the test here, so ids gets one id per case in the same order, and
        // the loop below can use one index for both lists.
        ASSERT_TRUE(uploaded.value) << apiErrorOf(uploaded.error)->code().toStdString();
        EXPECT_EQ(uploaded.value->name, c.sent);
        EXPECT_EQ(uploaded.value->byteCount, pdf.size());
        ids.append(uploaded.value->id);
    }
    // The five receipts are attached to one expense in a single call.
    ASSERT_EQ(settle(store->attach(entry, ids)), nullptr)
        << store->errorMessage().value_or(QString()).toStdString();
    // The record every member who may see the entry reads holds the name as sent; the file comes
    // back as it was given.
    const LedgerSnapshot held = serviceSnapshot(*store);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const auto seen = std::find_if(held.attachments.cbegin(), held.attachments.cend(),
                                       [&](const Attachment &a) { return a.id == ids.at(i); });
        ASSERT_NE(seen, held.attachments.cend());
        EXPECT_EQ(seen->name, cases[i].sent);
        const auto download = settle(store->downloadAttachment(ids.at(i)));
        ASSERT_TRUE(download.value);
        EXPECT_EQ(fileContents(*download.value), pdf);
    }
}

TEST_F(ReceiptsAndExportsTest, PreparedLedgerExportOfTheSampleCompanyIsWrittenPrivately)
{
    // This refers to the store's own snapshot, which signing out takes away. It is last used when
    // the request is built, before the logout below.
    const LedgerSnapshot &snapshot = *store->snapshot();
    LedgerExportScope scope;
    scope.startDate = QStringLiteral("2000-01-01");
    scope.endDate = QStringLiteral("2099-12-31");
    for (const Account &account : snapshot.accounts) {
        // The scope takes in just the accounts this member may view, together with their
        // currencies. A currency shared by two accounts is simply inserted twice, which leaves it
        // in the set once.
        if (snapshot.currentMember.can(QStringLiteral("view"), account.id)) {
            scope.accountIDs.insert(account.id);
            for (const QString &currency : account.currencies)
                scope.currencies.insert(currency);
        }
    }
    scope.kinds = { QStringLiteral("expense"), QStringLiteral("income") };
    // The sample finance member holds "exportData".
    std::optional<LedgerExportRequest> request;
    // Building the request may throw. The optional lets it be constructed inside the assertion and
    // still be used after it.
    ASSERT_NO_THROW(request.emplace(snapshot, scope, QStringLiteral("en-US")));
    const auto written = settle(store->exportCSVAsync(*request, true));
    ASSERT_TRUE(written.value) << apiErrorOf(written.error)->code().toStdString();
    EXPECT_EQ(QFileInfo(*written.value).fileName(), request->filename());
    // The request already holds the file's name and bytes, so the test checks that the store
    // writes them unchanged and does not repeat the CSV format here.
    EXPECT_EQ(fileContents(*written.value), request->fileBytes());
    // The mask keeps the read and write bits of group and others, and none of them may be set. The
    // owner's bits are not part of the check.
    EXPECT_EQ(QFile::permissions(*written.value)
                  & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    ASSERT_EQ(settle(store->logout()), nullptr);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(*written.value).absolutePath()));
}

using BookExportsTest = StoreServiceTest;

TEST_F(BookExportsTest, CapitalAndDividendBooksAreWrittenFromTheFreshSnapshotPrivately)
{
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    const QString owner = tokenOf(QStringLiteral("mai@example.com"));
    // Posting rights are needed for the two raw commands below, viewing rights for the books to
    // appear in the snapshot, and export rights for the two files.
    joinedMember(owner, QStringLiteral("budi@example.com"),
                 QJsonArray{ QStringLiteral("viewCompany"), QStringLiteral("manageCompany"),
                             QStringLiteral("viewCapital"), QStringLiteral("postCapital"),
                             QStringLiteral("exportCapital"), QStringLiteral("viewDividends"),
                             QStringLiteral("postDividends"), QStringLiteral("exportDividends") });
    const QString budi = tokenOf(QStringLiteral("budi@example.com"));
    // The dividends file is compared with an en-US rendering at the end, so the language is set
    // before the store is made.
    m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(QStringLiteral("budi@example.com"), kPassword)), nullptr);

    // The books come into being after the store's snapshot was taken.
    CapitalCommand investor{ QStringLiteral("setParticipant"), 0, QStringLiteral("2026-12-01"),
                             QStringLiteral("key-capital-1") };
    investor.name = QStringLiteral("Lotus Fund");
    investor.archived = false;
    // The command goes straight to the service with the member's token, past the store, so the
    // store's snapshot can't learn of it.
    ASSERT_EQ(rawRequest(service().baseUrl(), "POST", QStringLiteral("v1/capital/commands"),
                         Json::encode(investor), budi)
                  .status,
              200);
    DividendCommand partner{ QStringLiteral("setParticipant"), 0, QStringLiteral("2026-12-01"),
                             QStringLiteral("key-dividend-1") };
    partner.name = QStringLiteral("An");
    partner.ratioBps = 0;
    partner.archived = false;
    ASSERT_EQ(rawRequest(service().baseUrl(), "POST", QStringLiteral("v1/dividends/commands"),
                         Json::encode(partner), budi)
                  .status,
              200);
    // The store still holds the book as it was before: present for a reader, but empty.
    ASSERT_TRUE(store->snapshot()->capital);
    // Without this check the test could pass on a snapshot that was already up to date, and would
    // prove nothing about the export fetching a new one.
    ASSERT_TRUE(store->snapshot()->capital->participants.isEmpty());

    const auto capital = settle(store->exportCapitalCSVAsync());
    ASSERT_TRUE(capital.value) << apiErrorOf(capital.error)->code().toStdString();
    // The book went from no participant to one with no refresh called in between, so the export
    // itself brought in the new snapshot.
    ASSERT_EQ(store->snapshot()->capital->participants.size(), 1);
    EXPECT_TRUE(
        QFileInfo(*capital.value).fileName().startsWith(QStringLiteral("pelloran-capital-")));
    // This comparison relies on the participant count above: an old file would also match an old
    // snapshot.
    EXPECT_EQ(fileContents(*capital.value),
              CapitalCSV::render(*store->snapshot()->capital).toUtf8());

    const auto dividends = settle(store->exportDividendsCSVAsync());
    ASSERT_TRUE(dividends.value) << apiErrorOf(dividends.error)->code().toStdString();
    EXPECT_TRUE(
        QFileInfo(*dividends.value).fileName().startsWith(QStringLiteral("pelloran-dividends-")));
    EXPECT_EQ(fileContents(*dividends.value),
              DividendCSV::render(*store->snapshot()->dividends, QStringLiteral("en-US")).toUtf8());
    for (const QString &file : { *capital.value, *dividends.value })
        EXPECT_EQ(
            QFile::permissions(file)
                & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions());
    // The two exports lie in separate folders, so the sign-out has to remove both, and each is
    // checked below.
    EXPECT_NE(QFileInfo(*capital.value).absolutePath(), QFileInfo(*dividends.value).absolutePath());

    ASSERT_EQ(settle(store->logout()), nullptr);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(*capital.value).absolutePath()));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(*dividends.value).absolutePath()));
}

} // namespace
