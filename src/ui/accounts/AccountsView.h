#pragma once

#include "accounts/AccountForm.h"
#include "accounts/AccountSettingsForm.h"
#include "accounts/AccountsPageData.h"
#include "period/LedgerActivityRoute.h"
#include "shared/PendingReceiptsBinding.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <functional>

class LedgerStore;
class QAbstractButton;
class QLabel;

class QPushButton;
class QSettings;
class QToolButton;
class QVBoxLayout;

// The fund details of an account's currency, a sheet the reports area makes over this page:
// `onLedger` hears a ledger asked for from it. The host registers it once; without it the
// details do not open.
using AccountReportSheet = std::function<QDialog *(
    LedgerStore &store, const AccountReportRoute &route, bool offersLedger,
    const PendingReceiptsBinding &pendingReceipts,
    std::function<void(const LedgerActivityRoute &)> onLedger, QWidget *parent)>;

// The fund-accounts page: the accounts the member may see with their book balance per currency,
// the active ones first and the archived ones in a collapsible section. From a currency row the
// member starts an entry on that account and currency; a manager also creates accounts, opens an
// account's settings and archives an account whose balances are all known and zero. The page
// keeps only presentation state; archiving is the one store operation it calls itself.
class AccountsView : public QWidget
{
    Q_OBJECT

public:
    // In the workspace the header offers account creation, so the page leaves out its own
    // create row. `defaults` are the user settings the entry form remembers its choices in.
    AccountsView(LedgerStore &store, QSettings &defaults, bool embeddedInWorkspace,
                 QWidget *parent = nullptr);

    [[nodiscard]] const AccountsPage::Lists &lists() const { return m_lists; }
    [[nodiscard]] QPushButton *createButton() const { return m_create; }
    [[nodiscard]] QAbstractButton *archivedToggle() const { return m_archivedToggle; }
    [[nodiscard]] bool showsArchived() const { return m_showArchived; }
    // The account menu, settings button and add-currency button of an active account.
    [[nodiscard]] QToolButton *accountMenu(const QString &accountID) const;
    [[nodiscard]] QPushButton *settingsButton(const QString &accountID) const;
    [[nodiscard]] QPushButton *addCurrencyButton(const QString &accountID) const;
    // The entry menu of a currency row; null when the row has none.
    [[nodiscard]] QToolButton *entryMenu(const QString &accountID, const QString &currency) const;
    // The balance text of a currency row.
    [[nodiscard]] QLabel *balanceLabel(const QString &accountID, const QString &currency) const;

    // The sheets and the dialog the page has open.
    [[nodiscard]] AccountForm *creationSheet() const { return m_creating; }
    [[nodiscard]] AccountSettingsForm *settingsSheet() const { return m_editing; }
    [[nodiscard]] LedgerSheet *entrySheet() const { return m_entry; }
    [[nodiscard]] QMessageBox *archiveConfirmation() const { return m_archiveDialog; }
    [[nodiscard]] const std::optional<AccountEntryRoute> &entryRoute() const
    {
        return m_entryRoute;
    }

    // The workspace's receipts waiting to be linked, handed on to the fund details' records.
    // Without one the page keeps its own, so a receipt whose linking failed is still offered
    // when the member opens the record again.
    void setPendingReceipts(PendingReceiptsBinding pendingReceipts);
    // The fund details of an account's currency; only for an account the member may view.
    void openReport(const QString &accountID, const QString &currency);
    [[nodiscard]] QDialog *reportSheet() const { return m_report; }
    static void setReportSheet(AccountReportSheet sheet);

    void openCreation();
    void openSettings(const Account &account);
    void openEntry(const QString &kind, const Account &account, const QString &currency);
    void askToArchive(const Account &account);
    void setShowArchived(bool shown);

signals:
    // The ledger, asked for from the fund details once they have closed (workspace only).
    void ledgerRequested(const LedgerActivityRoute &route);

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void updateBusy();
    [[nodiscard]] QWidget *accountBlock(const Account &account);
    [[nodiscard]] QWidget *currencyRow(const Account &account, const QString &code);
    void presentSheet(LedgerSheet *sheet);

    LedgerStore &m_store;
    QSettings &m_defaults;
    bool m_embedded;
    AccountsPage::Lists m_lists;
    bool m_showArchived = false;
    QWidget *m_content;
    QVBoxLayout *m_column;
    QPushButton *m_create = nullptr;
    QAbstractButton *m_archivedToggle = nullptr;
    QList<QToolButton *> m_entryMenus;
    std::optional<AccountEntryRoute> m_entryRoute;
    QPointer<AccountForm> m_creating;
    QPointer<AccountSettingsForm> m_editing;
    QPointer<LedgerSheet> m_entry;
    QPointer<QMessageBox> m_archiveDialog;
    QPointer<QDialog> m_report;
    QHash<QString, QStringList> m_localPendingReceipts;
    PendingReceiptsBinding m_pendingReceipts;
    std::optional<LedgerActivityRoute> m_pendingLedgerRoute;
    bool m_building = false;
};
