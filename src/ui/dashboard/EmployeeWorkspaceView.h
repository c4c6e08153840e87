#pragma once

#include "dashboard/EmployeeWorkspaceData.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class LedgerStore;
class QAbstractButton;
class QDialog;
class QScrollArea;
class QSettings;
class QVBoxLayout;

// The first page of a member who may not view the whole company: the balances of the accounts
// the member may view, one row per currency opening the ledger there, the entries the member may
// record on each, the way to the whole ledger and the five newest records. Everything is drawn
// from the store's snapshot, narrowed to what the member may see, again on every change.
class EmployeeWorkspaceView : public QWidget
{
    Q_OBJECT

public:
    // Opens the ledger at an account and a currency (empty: all), on one day when given.
    using OpenLedger = std::function<void(const QString &accountID, const QString &currency,
                                          const std::optional<QString> &day)>;

    EmployeeWorkspaceView(LedgerStore &store, QSettings &defaults, OpenLedger openLedger,
                          QWidget *parent = nullptr);

    // The entry form shown for the route an action chose; none while no form is open.
    [[nodiscard]] const std::optional<EmployeeEntryRoute> &entry() const { return m_entry; }
    [[nodiscard]] QDialog *entrySheet() const { return m_sheet; }
    // Shows the entry form of a route, replacing nothing: a form already open stays.
    void openEntry(const QString &kind, const QString &accountID, const QString &currency);

    // The parts, for tests and the gallery.
    [[nodiscard]] QList<QAbstractButton *> currencyRows() const;
    [[nodiscard]] QList<QAbstractButton *> actionButtons() const;
    [[nodiscard]] QList<QAbstractButton *> recentRows() const;
    [[nodiscard]] QAbstractButton *viewLedgerButton() const;

protected:
    void changeEvent(QEvent *event) override;
    // Return presses the row or button reached with Tab.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();
    void updateBusy();
    // Once the entry is over and the store idle, the keyboard returns to the control that
    // opened it (rebuilt under the sheet, and disabled while the entry was saved).
    void returnFocusAfterEntry();
    [[nodiscard]] QWidget *accountBlock(const Account &account);
    [[nodiscard]] QWidget *currencyRow(const Account &account, const QString &currency);
    [[nodiscard]] QWidget *actionRow(const Account &account, const QString &currency);
    [[nodiscard]] QWidget *recentSection(const LedgerSnapshot &visible);
    [[nodiscard]] QList<QAbstractButton *>
    buttonsWhere(const std::function<bool(const QAbstractButton *)> &pick) const;

    LedgerStore &m_store;
    QSettings &m_defaults;
    OpenLedger m_openLedger;
    std::optional<EmployeeEntryRoute> m_entry;
    QPointer<QDialog> m_sheet;
    QString m_entryOrigin;
    QScrollArea *m_scroll;
    QPointer<QWidget> m_content;
};
