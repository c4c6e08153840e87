#pragma once

#include "model/Account.h"
#include "model/Member.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

class LedgerStore;
class PermissionToggleRow;
class QCheckBox;
class QComboBox;
class QLabel;
class QVBoxLayout;

// The purpose, operator and return-account pickers that both account forms embed. The section
// keeps no state of its own: the form hands it its choices (setValues) and hears back what the
// user picks. Candidates come from the store's current snapshot whenever it refills; a bound
// choice that is no candidate stays shown as a stale entry, and refilling never writes it back.
class AccountAssignmentFields : public QWidget
{
    Q_OBJECT

public:
    AccountAssignmentFields(LedgerStore &store, std::optional<QString> accountID,
                            QWidget *parent = nullptr);

    void setValues(const QSet<QString> &currencies, const QString &purpose,
                   const QString &operatorID, const QString &returnAccountID);
    // Refills the pickers from the current snapshot and texts from the current locale.
    void refill();

    [[nodiscard]] QList<Member> members() const;
    [[nodiscard]] QList<Account> returnAccounts() const;

    [[nodiscard]] QComboBox *purposePicker() const { return m_purpose; }
    [[nodiscard]] QComboBox *operatorPicker() const { return m_operator; }
    [[nodiscard]] QComboBox *returnPicker() const { return m_return; }

signals:
    void purposeChosen(const QString &purpose);
    void operatorChosen(const QString &memberID);
    void returnAccountChosen(const QString &accountID);

private:
    LedgerStore &m_store;
    std::optional<QString> m_accountID;
    QSet<QString> m_currencies;
    QString m_purposeValue;
    QString m_operatorValue;
    QString m_returnValue;
    QLabel *m_purposeTitle;
    QComboBox *m_purpose;
    QLabel *m_operatorTitle;
    QComboBox *m_operator;
    QLabel *m_operatorHint;
    QWidget *m_returnBlock;
    QLabel *m_returnTitle;
    QComboBox *m_return;
    QLabel *m_returnHint;
};

// The funding members of an employee account: a switch per eligible member, and per chosen
// member who no longer is (marked as unavailable, so the choice can be seen and removed); a red
// notice when nobody is listed. Like the assignment section it only reports what is switched.
class AccountFundingFields : public QWidget
{
    Q_OBJECT

public:
    AccountFundingFields(LedgerStore &store, std::optional<QString> excludingAccountID,
                         QWidget *parent = nullptr);

    void setValues(const QSet<QString> &currencies, const QSet<QString> &selected);
    void refill();

    [[nodiscard]] QSet<QString> eligibleIDs() const;
    [[nodiscard]] QList<Member> displayedMembers() const;
    // The switch of a member, or null when the member is not listed.
    [[nodiscard]] QCheckBox *memberSwitch(const QString &memberID) const;
    [[nodiscard]] QLabel *emptyNotice() const { return m_empty; }

signals:
    void selectionChanged(const QSet<QString> &selected);

private:
    LedgerStore &m_store;
    std::optional<QString> m_excluding;
    QSet<QString> m_currencies;
    QSet<QString> m_selected;
    QLabel *m_title;
    QWidget *m_rows;
    QVBoxLayout *m_rowLayout;
    QHash<QString, PermissionToggleRow *> m_switches;
    QLabel *m_empty;
    QLabel *m_hint;
};
