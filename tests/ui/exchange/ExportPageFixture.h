/*
 * Builds a small company in memory and opens the real export page over it, so that tests can press
 * its controls and read back what is offered and chosen. The snapshot is installed before each
 * test, and a page opened afterwards takes its data from the store. The static helpers find a
 * selection group by object name and read its cells through their "valueID" property.
 */
#pragma once

#include "support/QStringPrinting.h"
#include "support/SnapshotBuilders.h"
#include "ui/OfflineStore.h"

#include "exchange/LedgerExportCopy.h"
#include "exchange/LedgerExportSelectionGroup.h"
#include "exchange/LedgerExportView.h"

#include <QAbstractButton>
#include <QApplication>

#include <memory>

// The export page over a store that holds a snapshot without a service: a member who may
// export and sees "Kas" (IDR), "Bank" (IDR, USD) and "Dollar" (USD) but not "Vault" (CNY);
// records of 2024 in all four.
class ExportPageTest : public OfflineStoreTest
{
protected:
    // Returned by value, so a derived fixture can extend its own copy and install that instead.
    static LedgerSnapshot exportPageCompany()
    {
        using namespace SnapshotBuilders;
        // Exports, but sees only the accounts granted to it.
        Member owner = member("m1", "member");
        owner.permissions = QList<QString>{ "exportData" };
        const QList<QString> all{ "view", "income", "expense", "transferOut", "transferIn" };
        // The vault is left out on purpose. It exists and has a record, but without a grant the
        // page must not offer it.
        owner.accountGrants
            = QList<AccountGrant>{ { "kas", all }, { "bank", all }, { "dollar", all } };
        LedgerSnapshot s = SnapshotBuilders::snapshot(owner);
        s.company.approvalStatus = "approved";
        Account kas = account("kas", { "IDR" }, { { "IDR", 0 } });
        kas.name = QStringLiteral("Kas");
        Account bank = account("bank", { "IDR", "USD" }, { { "IDR", 0 }, { "USD", 0 } });
        bank.name = QStringLiteral("Bank");
        Account dollar = account("dollar", { "USD" }, { { "USD", 0 } });
        dollar.name = QStringLiteral("Dollar");
        Account vault = account("vault", { "CNY" }, { { "CNY", 0 } });
        vault.name = QStringLiteral("Vault");
        // The order here is not the order of the grid, which the tests expect to be bank, dollar,
        // kas.
        s.accounts = { kas, bank, dollar, vault };
        s.transactions = {
            record("t1", "income", "2024-02-01", { leg("kas", "IDR", 5000) }),
            record("t2", "expense", "2024-03-15", { leg("bank", "USD", -700) }),
            record("t3", "expense", "2024-04-30", { leg("dollar", "USD", -100) }),
            record("t4", "income", "2024-05-02", { leg("vault", "CNY", 900) }),
        };
        return s;
    }

    void SetUp() override { setSnapshot(exportPageCompany()); }

    // The page is shown and pending events are processed before it is returned, so visibility,
    // focus and layout can be checked straight away. The caller owns the view.
    std::unique_ptr<LedgerExportView> openPage(std::optional<LedgerExportSeed> seed = {},
                                               bool embedded = false)
    {
        auto view = std::make_unique<LedgerExportView>(*m_store, std::move(seed), embedded,
                                                       [](const QString &) {});
        view->resize(720, 680);
        view->show();
        QApplication::processEvents();
        return view;
    }

    // Gives null when no group has that name, so assert on the result before using it where the
    // name may be wrong.
    static LedgerExportSelectionGroup *group(const LedgerExportView &view, const char *name)
    {
        return view.findChild<LedgerExportSelectionGroup *>(QLatin1String(name));
    }

    // The ids of the ticked cells of a group, in the grid's order.
    static QStringList ticked(const LedgerExportSelectionGroup &group)
    {
        QStringList ids;
        for (QAbstractButton *cell : group.cells()) {
            if (cell->isChecked())
                ids.append(cell->property("valueID").toString());
        }
        return ids;
    }

    // Lists the cells whether ticked or not, also in the grid's order.
    static QStringList offered(const LedgerExportSelectionGroup &group)
    {
        QStringList ids;
        for (QAbstractButton *cell : group.cells())
            ids.append(cell->property("valueID").toString());
        return ids;
    }

    QString exportWord(const char *key, const QString &count = {}) const
    {
        QString text = LedgerExportCopy::text(QString::fromLatin1(key), m_store->locale());
        // A null count leaves the text as it is. An empty but non-null string would still replace
        // the placeholder, with nothing.
        return count.isNull() ? text : text.replace(QStringLiteral("%@"), count);
    }
};
