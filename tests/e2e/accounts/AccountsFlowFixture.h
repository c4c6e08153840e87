#pragma once

#include "e2e/ServiceSessionFixture.h"

#include <QComboBox>
#include <QSettings>

#include <gtest/gtest.h>

// The accounts page and forms against the local service: stores signed in to a fresh sample
// company, and ways to look at the service's side over plain HTTP.
class AccountsFlowTest : public ServiceSessionTest
{
protected:
    static QString memberWithRole(const LedgerSnapshot &snapshot, const QString &role)
    {
        for (const Member &member : snapshot.members) {
            if (member.role == role && member.active)
                return member.id;
        }
        return {};
    }

    // The first account of the snapshot with this purpose ("operating" or "employee").
    static Account accountWithPurpose(const LedgerSnapshot &snapshot, const QString &purpose,
                                      int index = 0)
    {
        int seen = 0;
        for (const Account &account : snapshot.accounts) {
            if (account.effectivePurpose() == purpose && seen++ == index)
                return account;
        }
        ADD_FAILURE() << "no " << purpose.toStdString() << " account";
        return {};
    }

    static QList<Account> accountsNamed(const LedgerSnapshot &snapshot, const QString &name)
    {
        QList<Account> found;
        for (const Account &account : snapshot.accounts) {
            if (account.name == name)
                found.append(account);
        }
        return found;
    }

    // Chooses the entry carrying `value` in a picker as the user would.
    static void pick(QComboBox *picker, const QString &value)
    {
        const int index = picker->findData(value);
        ASSERT_GE(index, 0) << value.toStdString();
        picker->setCurrentIndex(index);
        emit picker->activated(index);
    }

    QSettings &defaults() { return *m_settings; }
};
