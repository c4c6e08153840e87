// What the local service pays for receipts that no entry names yet, built in-process:
// - every request lets expired receipts go (`BookkeepingService::dropStaleReceipts`, called
//   before each request is carried out), in a sample company holding 20,000 receipts of which 100
//   no entry names yet; receipts are linked ten to an income, as many as an entry carries;
// - an upload (`BookkeepingService::uploadAttachment`) into a company whose other members already
//   hold 0 or 20,000 unlinked receipts, 1,000 each, as many as a member may hold.
#include "BenchHarness.h"
#include "BookkeepingService.h"

#include "model/SessionRequests.h"
#include "model/TransactionInput.h"
#include "model/TransactionRequests.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr int kReceipts = 20000;
constexpr int kUnlinked = 100;
constexpr int kPerEntry = 10;

struct ReceiptCompany
{
    BookkeepingService service;
    BookkeepingService::Session session;

    QString upload()
    {
        Upload request;
        request.name = QStringLiteral("scan.pdf");
        request.mime = QStringLiteral("application/pdf");
        request.dataBase64 = QString::fromLatin1(QByteArray("%PDF-1.4\n").toBase64());
        return service.uploadAttachment(session, request).id;
    }
};

// The company is made once per process; that takes about a minute, as every entry is answered
// with a snapshot listing each linked receipt.
ReceiptCompany &company()
{
    static const std::unique_ptr<ReceiptCompany> made = [] {
        auto made = std::make_unique<ReceiptCompany>();
        DemoRequest request;
        request.locale = QStringLiteral("en-US");
        request.profile = QStringLiteral("finance");
        const AuthResponse finance = made->service.startDemo(request);
        made->session = *made->service.sessions().find(finance.token);
        const Member &me = finance.snapshot.currentMember;
        const auto target
            = std::find_if(finance.snapshot.accounts.cbegin(), finance.snapshot.accounts.cend(),
                           [&](const Account &a) {
                               return !a.archived && me.can(QStringLiteral("income"), a.id);
                           });
        TransactionInput income;
        income.kind = QStringLiteral("income");
        income.date = QDate::currentDate().toString(Qt::ISODate);
        income.targetAccountID = target->id;
        income.currency = target->currencies.first();
        income.amountMinor = 100;
        for (int entry = 0; entry < (kReceipts - kUnlinked) / kPerEntry; ++entry) {
            income.idempotencyKey = QStringLiteral("income-%1").arg(entry);
            income.attachmentIDs.clear();
            for (int i = 0; i < kPerEntry; ++i)
                income.attachmentIDs.append(made->upload());
            (void)made->service.postTransaction(made->session, income);
        }
        for (int i = 0; i < kUnlinked; ++i)
            (void)made->upload();
        return made;
    }();
    return *made;
}

// A request at which no receipt has expired: what nearly every request pays.
void BM_DropStaleReceipts(benchmark::State &state)
{
    ReceiptCompany &receipts = company();
    for (auto _ : state)
        receipts.service.dropStaleReceipts();
    state.counters["receipts"] = kReceipts;
}
BENCHMARK(BM_DropStaleReceipts)->Unit(benchmark::kMicrosecond);

// A request at which one receipt has just expired: it goes, with its bytes. (The first
// iteration also lets the company's other unlinked receipts go; they are uploaded again after.)
void BM_DropOneExpiredReceipt(benchmark::State &state)
{
    ReceiptCompany &receipts = company();
    for (auto _ : state) {
        state.PauseTiming();
        (void)receipts.upload();
        receipts.service.clock().advance(24 * 3600);
        state.ResumeTiming();
        receipts.service.dropStaleReceipts();
    }
    for (int i = 0; i < kUnlinked; ++i)
        (void)receipts.upload();
}
BENCHMARK(BM_DropOneExpiredReceipt)->Unit(benchmark::kMicrosecond)->Iterations(200);

// A company of `holders` members holding `perHolder` unlinked receipts each, and one more
// member who uploads.
struct UploadCompany
{
    BookkeepingService service;
    BookkeepingService::Session uploader;

    UploadCompany(int holders, int perHolder)
    {
        CompanyState &company = service.createCompany(
            QStringLiteral("Upload bench"), { QStringLiteral("ID") }, QStringLiteral("en-US"));
        for (int holder = 0; holder <= holders; ++holder) {
            const UserDirectory::User &user
                = service.users().create(QStringLiteral("Member %1").arg(holder),
                                         QStringLiteral("member%1@upload.bench").arg(holder),
                                         std::nullopt, QStringLiteral("en-US"));
            (void)service.addMember(company, user, QStringLiteral("employee"),
                                    QStringLiteral("en-US"));
            const QString token = service.sessions().issue(user.id, company.company.id);
            const BookkeepingService::Session session = *service.sessions().find(token);
            if (holder == holders) {
                uploader = session;
                break;
            }
            for (int i = 0; i < perHolder; ++i)
                (void)upload(session);
        }
    }

    QString upload(const BookkeepingService::Session &session)
    {
        Upload request;
        request.name = QStringLiteral("scan.pdf");
        request.mime = QStringLiteral("application/pdf");
        request.dataBase64 = QString::fromLatin1(QByteArray("%PDF-1.4\n").toBase64());
        return service.uploadAttachment(session, request).id;
    }
};

constexpr int kPerHolder = 1000;
constexpr int kUploads = 500; // fewer than a member may hold, so none is refused

// One upload, with state.range(0) receipts of the company's other members waiting for an entry.
// The company is made afresh for each run, outside the timing; the run's own uploads stay, so
// the last one finds kUploads - 1 more receipts than the first.
void BM_UploadReceipt(benchmark::State &state)
{
    const int waiting = int(state.range(0));
    UploadCompany company(waiting / kPerHolder, kPerHolder);
    for (auto _ : state)
        benchmark::DoNotOptimize(company.upload(company.uploader));
    state.counters["waiting"] = waiting;
}
BENCHMARK(BM_UploadReceipt)
    ->Arg(0)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kUploads);

} // namespace

int main(int argc, char **argv)
{
    return Bench::run<QCoreApplication>(argc, argv);
}
