#pragma once

#include "e2e/ServiceSessionFixture.h"

#include "model/FinancialSettingsCommand.h"
#include "model/JsonCodec.h"
#include "reports/FinancialReportsView.h"
#include "reports/ReportsPageModel.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

// The reports page against the local service: a store signed in to a fresh sample company whose
// bookkeeping start is confirmed, so figures compare and exports carry complete coverage.
class ReportsFlowTest : public ServiceSessionTest
{
protected:
    std::unique_ptr<LedgerStore> confirmedStore(const QString &profile = QStringLiteral("owner"))
    {
        auto store = demoStore(profile);
        if (!store->snapshot())
            return store;
        QString first = QStringLiteral("9999-12-31");
        for (const LedgerTransaction &record : store->snapshot()->transactions)
            first = std::min(first, record.date);
        FinancialSettingsCommand command;
        command.action = QStringLiteral("initialize");
        command.expectedRevision = store->snapshot()->financialSettings
            ? store->snapshot()->financialSettings->revision
            : 0;
        command.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        command.bookkeepingStartDate = first;
        command.initializationMode = QStringLiteral("fromBeginning");
        EXPECT_EQ(apiErrorOf(settle(store->submitFinancialSettings(command, false))), std::nullopt);
        return store;
    }

    // Renames `accountID` over plain HTTP with the member's own token, behind the store's back:
    // the company changes under an export the store has not seen yet.
    static void renameBehindTheStore(LedgerStore &store, const QString &accountID)
    {
        const RawReply reply
            = rawRequest(service().baseUrl(), "PATCH", QStringLiteral("v1/accounts/") + accountID,
                         R"({"name":"Renamed meanwhile"})", tokenOf(store));
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    }

    // A browse state on the current month, all accounts, in `currency`.
    static ReportBrowseState browsingIn(const QString &currency, FinancialReportKind kind)
    {
        ReportBrowseState browsing;
        browsing.currency = currency;
        browsing.kind = kind;
        return browsing;
    }

    // The first active account the member sees.
    static Account firstAccount(const LedgerSnapshot &snapshot)
    {
        for (const Account &account : snapshot.accounts) {
            if (!account.archived && snapshot.currentMember.can(QStringLiteral("view"), account.id))
                return account;
        }
        ADD_FAILURE() << "no account";
        return {};
    }

    // The first currency of the first account the store's member sees.
    static QString firstCurrency(const LedgerStore &store)
    {
        if (!store.snapshot()) {
            ADD_FAILURE() << "no snapshot";
            return {};
        }
        return firstAccount(*store.snapshot()).currencies.value(0);
    }

    static void showAtDeskSize(QWidget &page)
    {
        page.resize(1000, 800);
        page.show();
    }

    template <class Predicate> static bool waitUntil(Predicate done, int milliseconds = 15000)
    {
        return QTest::qWaitFor(done, milliseconds);
    }

    // Python's csv module reads the file back: header, 44 cells a row, JSON cells.
    static QString pythonReadBack(const QString &path)
    {
        QProcess python;
        python.start(
            QStringLiteral("python3"),
            { QStringLiteral(BRINVALE_FIXTURES_DIR "/../ui/reports/read_report_csv.py"), path });
        if (!python.waitForFinished(30000))
            return QStringLiteral("python did not finish");
        if (python.exitCode() != 0)
            return QString::fromUtf8(python.readAllStandardOutput()
                                     + python.readAllStandardError());
        return {};
    }
};
