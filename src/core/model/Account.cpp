/*
 * Derives an account's role and responsible member from optional fields, falling back to the
 * owner.
 */
#include "model/Account.h"

bool Account::isEmployeeAccount() const
{
    if (purpose && (*purpose == u"employee" || *purpose == u"refund"))
        return true;
    // An owned account with purpose "operating" counts here, although effectivePurpose() still
    // returns "operating".
    return ownerMemberID.has_value();
}

std::optional<QString> Account::responsibleMemberID() const
{
    return operatorMemberID ? operatorMemberID : ownerMemberID;
}

QString Account::effectivePurpose() const
{
    if (purpose)
        return *purpose;
    return ownerMemberID ? QStringLiteral("employee") : QStringLiteral("operating");
}

qint64 Account::balance(const QString &currency) const
{
    return balances.value(currency, 0);
}
