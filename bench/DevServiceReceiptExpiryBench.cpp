// What every request to the local service pays to let expired receipts go
// (`BookkeepingService::dropStaleReceipts`, called before each request is carried out), in a
// sample company holding 20,000 receipts of which 100 no entry names yet. Built in-process;
// receipts are linked ten to an income, as many as an entry carries.
#include "BenchHarness.h"
#include "BookkeepingService.h"

#include "model/SessionRequests.h"
#include "model/TransactionInput.h"
#include "model/TransactionRequests.h"

#include <algorithm>
#include <memory>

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

} // namespace

int main(int argc, char **argv)
{
    return Bench::run<QCoreApplication>(argc, argv);
}
