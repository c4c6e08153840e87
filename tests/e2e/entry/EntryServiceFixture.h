#pragma once

#include "e2e/ServiceSessionFixture.h"

#include "entry/TransactionFormModel.h"
#include "rules/LedgerEntryAccess.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// The entry form against the local service: stores signed in to the sample company or to a
// company of their own, and forms over them whose sending is waited for.
class EntryServiceTest : public ServiceSessionTest
{
protected:
    std::unique_ptr<TransactionFormModel> form(LedgerStore &store, const QString &kind,
                                               std::optional<QString> account = std::nullopt,
                                               std::optional<QString> currency = std::nullopt)
    {
        auto model = std::make_unique<TransactionFormModel>(
            store, *m_settings, kind, std::move(account), std::move(currency));
        model->initialize();
        return model;
    }

    // Presses save and waits for the answer; true when the form asked to close.
    static bool submitAndWait(TransactionFormModel &model)
    {
        QSignalSpy closed(&model, &TransactionFormModel::dismissRequested);
        model.submit();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model.submitting(); }, 20000));
        return closed.count() == 1;
    }

    static QList<LedgerTransaction> withNote(const LedgerStore &store, const QString &note)
    {
        QList<LedgerTransaction> found;
        for (const LedgerTransaction &t : store.snapshot()->transactions) {
            if (t.note == note)
                found.append(t);
        }
        return found;
    }

    // The first account the member may use for a kind, and one holding a given currency.
    static Account usable(const LedgerStore &store, const QString &kind)
    {
        const QList<Account> accounts = LedgerEntryAccess::accounts(*store.snapshot(), kind);
        EXPECT_FALSE(accounts.isEmpty()) << kind.toStdString();
        return accounts.value(0);
    }
    static Account holding(const LedgerStore &store, const QString &kind, const QString &currency)
    {
        for (const Account &account : LedgerEntryAccess::accounts(*store.snapshot(), kind)) {
            if (account.currencies.contains(currency))
                return account;
        }
        ADD_FAILURE() << "no account in " << currency.toStdString();
        return {};
    }
    static Account employeeFloat(const LedgerStore &store)
    {
        for (const Account &account : store.snapshot()->accounts) {
            if (account.purpose == QStringLiteral("employee"))
                return account;
        }
        ADD_FAILURE() << "no float";
        return {};
    }
};
