#pragma once

#include "e2e/ServiceSessionFixture.h"

#include "members/MemberFormModel.h"

#include <gtest/gtest.h>

// The member pages against the local service: stores signed in to a fresh sample company, and
// ways to look at the service's side of things over plain HTTP.
class MembersFlowTest : public ServiceSessionTest
{
protected:
    static std::optional<Member> memberOf(const LedgerSnapshot &snapshot, const QString &role)
    {
        for (const Member &member : snapshot.members) {
            if (member.role == role && member.active)
                return member;
        }
        return std::nullopt;
    }

    static std::optional<Member> byID(const LedgerSnapshot &snapshot, const QString &id)
    {
        for (const Member &member : snapshot.members) {
            if (member.id == id)
                return member;
        }
        return std::nullopt;
    }

    static QString accountNamed(const LedgerSnapshot &snapshot, bool employeeAccount, int index = 0)
    {
        int seen = 0;
        for (const Account &account : snapshot.accounts) {
            if (account.isEmployeeAccount() == employeeAccount && seen++ == index)
                return account.id;
        }
        return {};
    }
};
