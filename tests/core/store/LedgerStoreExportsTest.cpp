// Export files through the store: private folders released with the session or a change of
// rights, decisions taken on a freshly read snapshot, and the order of the export checks.
#include "PermissionBits.h"
#include "ScriptedSession.h"
#include "support/StoreTesting.h"

#include "csv/LedgerExportRequest.h"
#include "csv/ReportExportAuthorization.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

using Reply = ScriptedServer::Reply;
using LedgerStoreExportsTest = ScriptedStoreTest;

// The export's own folder is what gets released, so the tests look at this path and not just at
// the file.
QString folderOf(const QString &file)
{
    return QFileInfo(file).absolutePath();
}

// This checks the whole shape of an export: a folder of its own directly in the temp folder,
// access for the owner only on folder and file, the expected start of the name, and the UTF-8 byte
// order mark at the head of the contents.
void expectPrivateExport(const QString &file, const QString &prefix)
{
    const QFileInfo folder(folderOf(file));
    // For a folder, absolutePath gives its parent.
    EXPECT_EQ(folder.absolutePath(), QDir::tempPath());
    EXPECT_TRUE(folder.fileName().startsWith(QStringLiteral("pelloran-")));
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(prefix)) << file.toStdString();
    EXPECT_EQ(QFile::permissions(folder.absoluteFilePath()) & kPosixBits,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QFile::permissions(file) & kPosixBits, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(fileContents(file).startsWith("\xEF\xBB\xBF"));
}

// An error that is not an APIError, or no error at all, gives no code, so a comparison with an
// expected code fails instead of reading a missing value.
std::optional<QString> codeOf(std::exception_ptr error)
{
    const auto api = apiErrorOf(error);
    return api ? std::optional(api->code()) : std::nullopt;
}

TEST_F(LedgerStoreExportsTest, LedgerExportsArePrivateFoldersReleasedOnSignOut)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);

    const auto first = settle(store->exportCSVAsync());
    const auto second = settle(store->exportCSVAsync());
    ASSERT_TRUE(first.value && second.value);
    // The synchronous form returns the path directly and throws on refusal, so it needs no settle.
    // Its folder has to be released at sign-out like those of the other two.
    const QString third = store->exportCSV();
    expectPrivateExport(*first.value, QStringLiteral("pelloran-"));
    expectPrivateExport(third, QStringLiteral("pelloran-"));
    EXPECT_NE(folderOf(*first.value), folderOf(*second.value));
    // Hidden files are counted as well, so the export is the only file in its folder; the owner
    // marker lies beside the folder, not in it.
    EXPECT_EQ(QDir(folderOf(*first.value)).entryList(QDir::Files | QDir::Hidden).size(), 1);

    ASSERT_EQ(settle(store->logout()), nullptr);
    for (const QString &file : { *first.value, *second.value, third })
        EXPECT_FALSE(QFileInfo::exists(folderOf(file))) << file.toStdString();
}

// A page done with one export file lets it go; the store removes only folders it made itself.
TEST_F(LedgerStoreExportsTest, ADiscardedExportTakesOnlyItsOwnFolder)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    const QString first = store->exportCSV();
    const QString second = store->exportCSV();
    // The marker is a hidden file next to the folder and named after it: a folder pelloran-ab has
    // the marker .pelloran-ab.owner in the same parent.
    const QString marker = QFileInfo(folderOf(first)).absolutePath() + QStringLiteral("/.")
        + QFileInfo(folderOf(first)).fileName() + QStringLiteral(".owner");
    ASSERT_TRUE(QFileInfo::exists(marker));
    // This folder was made by the test and not by the store, so a request to discard a file in it
    // must be ignored.
    QTemporaryDir foreign;
    const QString unrelated = foreign.filePath(QStringLiteral("notes.csv"));
    QFile file(unrelated);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // Folder and marker go together, and the other export of the same store stays.
    store->discardExportFile(first);
    EXPECT_FALSE(QFileInfo::exists(folderOf(first)));
    EXPECT_FALSE(QFileInfo::exists(marker));
    EXPECT_TRUE(QFileInfo::exists(second));
    store->discardExportFile(first); // already gone: nothing happens
    store->discardExportFile(unrelated);
    // The folder of this path is the temp folder itself. A store that removed the parent of
    // whatever path it was given would take everything in there.
    store->discardExportFile(QDir::tempPath() + QStringLiteral("/x.csv"));
    EXPECT_TRUE(QFileInfo::exists(unrelated));
    EXPECT_TRUE(QFileInfo::exists(QDir::tempPath()));

    // Discarding one file must not make the store forget the other, which is still released at
    // sign-out.
    ASSERT_EQ(settle(store->logout()), nullptr);
    EXPECT_FALSE(QFileInfo::exists(folderOf(second)));
}

TEST_F(LedgerStoreExportsTest, AStoreClosedWhileSignedInTakesItsExportsWithIt)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    const auto exported = settle(store->exportCSVAsync());
    ASSERT_TRUE(exported.value);
    const QString folder = folderOf(*exported.value);
    const QString marker = QFileInfo(folder).absolutePath() + QStringLiteral("/.")
        + QFileInfo(folder).fileName() + QStringLiteral(".owner");
    ASSERT_TRUE(QFileInfo::exists(folder));
    ASSERT_TRUE(QFileInfo::exists(marker));

    // A second store of the same process (a client still running) leaves it alone.
    (void)makeStore();
    // The second store was a temporary and is already destroyed here, so neither its start nor its
    // end may sweep away folders that belong to the first.
    EXPECT_TRUE(QFileInfo::exists(folder));

    // There is no sign-out before this: destroying the store must release folder and marker by
    // itself.
    store.reset();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST_F(LedgerStoreExportsTest, ExportOnNarrowedRightsReleasesEarlierFilesAndIsForbidden)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    // The owner acts through direct calls to the service, so the member's store hears nothing of
    // the change made below.
    const QString owner = tokenOf(kMai);
    const QString budi = joinedMember(
        owner, kBudi, QJsonArray{ QStringLiteral("viewCompany"), QStringLiteral("exportData") });
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(kBudi, kPassword)), nullptr);
    const auto earlier = settle(store->exportCSVAsync());
    ASSERT_TRUE(earlier.value);

    // The store's own snapshot still contains exportData after this. Only the export's fresh read
    // can reveal that the right is gone.
    const RawReply narrowed = call(
        "PATCH", QStringLiteral("v1/members/") + budi,
        QJsonObject{ { "permissions", QJsonArray{ QStringLiteral("viewCompany") } } }, owner);
    ASSERT_EQ(narrowed.status, 200) << narrowed.body.toStdString();

    const auto refused = settle(store->exportCSVAsync());
    const auto error = apiErrorOf(refused.error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->status(), 403);
    EXPECT_EQ(error->code(), QStringLiteral("forbidden"));
    // The fresh snapshot was published first, and with it the earlier file went.
    EXPECT_EQ(store->snapshot()->currentMember.permissions,
              QList<QString>{ QStringLiteral("viewCompany") });
    // The file was made while the right was held, yet it does not outlive the right.
    EXPECT_FALSE(QFileInfo::exists(folderOf(*earlier.value)));
    // The synchronous form decides on the current snapshot, without the service.
    EXPECT_THROW((void)store->exportCSV(), APIError);
}

TEST_F(LedgerStoreExportsTest, BookExportsDecideOnTheFreshSnapshot)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    // The messages compared below are the English ones, so the language is set before the store is
    // made.
    m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    const QString owner = tokenOf(kMai);

    struct Case
    {
        const char *name;
        // Starting is put off until the loop calls it, so that the rename is in place before the
        // export reads the snapshot. The lambdas only hand on the store's task and may therefore
        // capture by reference.
        std::function<QCoro::Task<QString>()> start;
    };
    const Case cases[] = {
        { "capital",
          [&] {
              return store->exportCapitalCSVAsync();
          } },
        { "dividends",
          [&] {
              return store->exportDividendsCSVAsync();
          } },
    };
    int renames = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round uses a new name, so finding it in the store proves that this round's snapshot
        // was published and not one left from the round before.
        const QString name = QStringLiteral("Mai Trading %1").arg(++renames);
        call("PATCH", QStringLiteral("v1/settings"), QJsonObject{ { "name", name } }, owner);
        const auto outcome = settle(c.start());
        const auto error = apiErrorOf(outcome.error);
        ASSERT_TRUE(error);
        // Neither book nor the book's rights are there; the refusal comes after publishing.
        EXPECT_EQ(error->status(), 403);
        EXPECT_EQ(error->code(), QStringLiteral("forbidden"));
        EXPECT_EQ(store->snapshot()->company.name, name);
        EXPECT_EQ(store->errorMessage(), englishMessage(QStringLiteral("forbidden"), 403));
    }
}

TEST_F(LedgerStoreExportsTest, CapitalExportWhoseMemberChangedMeanwhileSaysSoNotSessionExpired)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    // The copy differs in the member id alone, which is enough to make the running export belong
    // to somebody else.
    LedgerSnapshot other = *store->snapshot();
    other.currentMember.id = QStringLiteral("mem_other");

    // The answer is held back so that the timer can swap the member while the export is waiting
    // for it. Without the delay the answer could arrive first and the change would go unseen.
    service().armFault("GET", QStringLiteral("v1/snapshot"), QStringLiteral("delay"), 1500);
    // The store is the timer's context object, so the callback cannot run once the store is gone.
    // The captured locals stay alive because settle waits further down in this same scope.
    QTimer::singleShot(20, store.get(), [&] { LedgerStoreTestAccess::setSnapshot(*store, other); });
    const auto outcome = settle(store->exportCapitalCSVAsync());
    const auto error = apiErrorOf(outcome.error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->status(), 0);
    EXPECT_EQ(error->code(), QStringLiteral("CAPITAL_EXPORT_SCOPE_CHANGED"));
    // The swapped-in snapshot must stay: the late answer was asked for by the earlier member and
    // may not overwrite it.
    EXPECT_EQ(store->snapshot(), other); // the fresh snapshot is not published
    EXPECT_EQ(store->errorMessage(),
              englishMessage(QStringLiteral("CAPITAL_EXPORT_SCOPE_CHANGED")));
    EXPECT_NE(store->errorMessage(), englishMessage(APIErrorCode::kNoSession));
}

TEST_F(LedgerStoreExportsTest, ExportWhileAnotherOperationRunsIsBusyAndPublishesNothing)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    service().armFault("GET", QStringLiteral("v1/snapshot"), QStringLiteral("delay"), 300);
    store->setErrorMessage(QStringLiteral("earlier"));
    // A QCoro task starts running when it is called, so the store is already busy although nobody
    // has waited for the refresh yet.
    QCoro::Task<void> running = store->refresh(true);
    EXPECT_TRUE(store->isBusy());
    const auto refused = settle(store->exportDividendsCSVAsync());
    // The second operation is turned away and not queued behind the first.
    EXPECT_EQ(codeOf(refused.error), APIErrorCode::kBusy);
    EXPECT_EQ(store->errorMessage(), std::nullopt); // cleared by the refresh, not set by BUSY
    // The refresh is waited for so that it does not outlive the test's store, and to show that the
    // refused export did not disturb it.
    EXPECT_EQ(settle(std::move(running)), nullptr);
}

LedgerExportScope marchCash()
{
    LedgerExportScope scope;
    scope.startDate = QStringLiteral("2026-03-01");
    scope.endDate = QStringLiteral("2026-03-31");
    scope.accountIDs = { QStringLiteral("acc_1") };
    scope.currencies = { QStringLiteral("USD") };
    scope.kinds = { QStringLiteral("expense") };
    return scope;
}

// What the fresh snapshot looks like, what the export reports, and whether the store adopted
// the fresh snapshot.
struct FreshCase
{
    const char *name;
    // Left empty when the fresh snapshot equals the prepared one.
    std::function<void(LedgerSnapshot &)> change;
    std::optional<const char *> code; // none: the export succeeds
    // Compared only when a code is given; the successful cases fill in 0.
    qint64 status;
    // True also for some refusals: the store may adopt the fresh snapshot first and then refuse.
    // When false, the store keeps the prepared snapshot unless the session ends.
    bool published;
    // Takes precedence over published: the store must then have no snapshot at all.
    bool sessionEnds;
};

void applyChange(const FreshCase &c, LedgerSnapshot &s)
{
    // Calling an empty std::function throws, so the unchanged case needs this check.
    if (c.change)
        c.change(s);
}

TEST_F(LedgerStoreExportsTest, PreparedLedgerExportChecksScopeThenGateThenRightsThenData)
{
    // Cases that change several things at once fix the order of the checks. The other member also
    // comes with a new company name and the lost right does too, and in both the earlier check
    // must supply the code.
    const FreshCase cases[] = {
        { "unchanged", {}, std::nullopt, 0, true, false },
        // Identity first, even when the rights and data changed as well.
        { "other member",
          [](LedgerSnapshot &s) {
              s.currentMember.id = QStringLiteral("mem_2");
              s.company.name = QStringLiteral("Renamed");
          },
          "LEDGER_EXPORT_SCOPE_CHANGED", 0, false, false },
        { "other user", [](LedgerSnapshot &s) { s.currentMember.userID = QStringLiteral("usr_2"); },
          "LEDGER_EXPORT_SCOPE_CHANGED", 0, false, false },
        { "company pending",
          [](LedgerSnapshot &s) { s.company.approvalStatus = QStringLiteral("pending"); },
          "company_pending", 403, false, true },
        { "right lost",
          [](LedgerSnapshot &s) {
              // The rename alone would give LEDGER_EXPORT_CHANGED; with the right gone as well,
              // forbidden must win.
              s.currentMember.permissions = QList<QString>{ QStringLiteral("viewCompany") };
              s.company.name = QStringLiteral("Renamed");
          },
          "forbidden", 403, true, false },
        { "data changed", [](LedgerSnapshot &s) { s.transactions[0].note = QStringLiteral("Ink"); },
          "LEDGER_EXPORT_CHANGED", 0, true, false },
    };
    for (const FreshCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own server and store, because some end the session and all of them
        // replace or test the store's snapshot.
        ScriptedServer server;
        const LedgerSnapshot prepared = ownerCompany();
        auto store = signedIn(server, prepared);
        // The request is built on the prepared snapshot, so the case's change is the only
        // difference the store can find when it reads afresh.
        const LedgerExportRequest request(prepared, marchCash(), QStringLiteral("en-US"));
        LedgerSnapshot fresh = prepared;
        applyChange(c, fresh);
        server.enqueue(snapshotReply(fresh));

        const auto outcome = settle(store->exportCSVAsync(request, false));
        EXPECT_EQ(store->errorMessage(), std::nullopt); // publishing was not asked for
        if (c.sessionEnds) {
            EXPECT_EQ(store->snapshot(), std::nullopt);
        } else {
            // For "right lost" the fresh snapshot is expected here although the export fails; for
            // "other member" the prepared one is.
            EXPECT_EQ(store->snapshot(), c.published ? fresh : prepared);
        }
        if (!c.code) {
            ASSERT_TRUE(outcome.value);
            expectPrivateExport(*outcome.value, request.filename());
            EXPECT_EQ(QFileInfo(*outcome.value).fileName(), request.filename());
            // The file must hold exactly the bytes of the request the caller prepared.
            EXPECT_EQ(fileContents(*outcome.value), request.fileBytes());
            continue;
        }
        const auto error = apiErrorOf(outcome.error);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), QLatin1String(*c.code));
        EXPECT_EQ(error->status(), c.status);
    }
}

TEST_F(LedgerStoreExportsTest, ReportValidationChecksScopeThenGateThenRightsThenData)
{
    const FreshCase cases[] = {
        { "unchanged", {}, std::nullopt, 0, true, false },
        { "other company",
          [](LedgerSnapshot &s) {
              // The member is made inactive as well, which alone would be forbidden. The scope
              // error has to come first, and the foreign snapshot is not adopted.
              s.company.id = QStringLiteral("cmp_2");
              s.currentMember.active = false;
          },
          "REPORT_EXPORT_SCOPE_CHANGED", 0, false, false },
        { "other user", [](LedgerSnapshot &s) { s.currentMember.userID = QStringLiteral("usr_2"); },
          "REPORT_EXPORT_SCOPE_CHANGED", 0, false, false },
        { "company rejected",
          [](LedgerSnapshot &s) { s.company.approvalStatus = QStringLiteral("rejected"); },
          "company_rejected", 403, false, true },
        { "inactive",
          [](LedgerSnapshot &s) {
              // The rename would count as changed data, but the check of the rights comes before
              // it.
              s.currentMember.active = false;
              s.company.name = QStringLiteral("Renamed");
          },
          "forbidden", 403, true, false },
        { "company renamed", [](LedgerSnapshot &s) { s.company.name = QStringLiteral("Renamed"); },
          "REPORT_EXPORT_CHANGED", 0, true, false },
    };
    for (const FreshCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server;
        const LedgerSnapshot prepared = ownerCompany();
        auto store = signedIn(server, prepared);
        const ReportExportAuthorization authorization(prepared, { QStringLiteral("acc_1") },
                                                      QStringLiteral("USD"), true);
        LedgerSnapshot fresh = prepared;
        applyChange(c, fresh);
        server.enqueue(snapshotReply(fresh));

        // Validation writes no file and returns no value; its whole result is whether it throws,
        // so success shows as the absence of an error.
        const auto error = apiErrorOf(settle(store->validateReportExport(authorization, true)));
        if (c.sessionEnds) {
            EXPECT_EQ(store->snapshot(), std::nullopt);
        } else {
            EXPECT_EQ(store->snapshot(), c.published ? fresh : prepared);
        }
        if (!c.code) {
            EXPECT_FALSE(error.has_value());
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), QLatin1String(*c.code));
        EXPECT_EQ(error->status(), c.status);
        // Publishing was asked for with the second argument, so every refusal must also leave a
        // message in the store, unlike in the ledger cases above.
        EXPECT_TRUE(store->errorMessage().has_value());
    }
}

TEST_F(LedgerStoreExportsTest, PreparedExportsAreCheckedAgainstTheCurrentSnapshotFirst)
{
    ScriptedServer server;
    const LedgerSnapshot prepared = ownerCompany();
    auto store = signedIn(server, prepared);
    const LedgerExportRequest request(prepared, marchCash(), QStringLiteral("en-US"));
    const ReportExportAuthorization report(prepared, { QStringLiteral("acc_1") },
                                           QStringLiteral("USD"), false);
    LedgerSnapshot edited = prepared;
    // The edit is put into the store's own snapshot, so both prepared exports are out of date
    // before the service is asked.
    edited.transactions[0].note = QStringLiteral("Ink");
    LedgerStoreTestAccess::setSnapshot(*store, edited);

    // No reply is queued for either call: the difference must be found locally, and the request
    // count below confirms it.
    EXPECT_EQ(codeOf(settle(store->exportCSVAsync(request, true)).error),
              QStringLiteral("LEDGER_EXPORT_CHANGED"));
    EXPECT_EQ(codeOf(settle(store->validateReportExport(report, true))),
              QStringLiteral("REPORT_EXPORT_CHANGED"));
    EXPECT_EQ(server.requests().size(), 1); // the sign-in only: nothing was read afresh
    EXPECT_EQ(store->snapshot(), edited);
}

} // namespace
