// Commands of the company's three books besides the ledger: financial settings, capital and
// dividends. Each is checked against the member's rights, sent once exactly as the page built
// it, and taken only for the company and member it was made for.
#include "store/LedgerStoreOperation.h"

#include "model/JsonCodec.h"
#include "service/APIError.h"

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

bool is(const QString &action, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        if (action == QLatin1String(word))
            return true;
    }
    return false;
}

// An account that money of a book command may move through: the named one, an ordinary
// operating account without an owner, holding the command's currency, which the member may see
// and use for `right`. Archiving is the service's business here.
bool hasUsableAccount(const LedgerSnapshot &snapshot, const std::optional<QString> &accountID,
                      const std::optional<QString> &currency, const QString &right)
{
    if (!accountID || !currency)
        return false;
    const Member &member = snapshot.currentMember;
    for (const Account &account : snapshot.accounts) {
        if (account.id != *accountID)
            continue;
        if (account.purpose && *account.purpose != QLatin1String("operating"))
            continue;
        if (account.ownerMemberID || !account.currencies.contains(*currency))
            continue;
        if (member.can(QStringLiteral("view"), account.id) && member.can(right, account.id))
            return true;
    }
    return false;
}

void checkFinancialSettings(const FinancialSettingsCommand &command, const Member &member)
{
    if (!member.canManage())
        throw APIError::forbidden();
    if (!is(command.action, { "configure", "initialize" }) || command.expectedRevision < 0
        || command.idempotencyKey.isEmpty())
        throw APIError::invalidInput();
}

void checkCapital(const CapitalCommand &command, const LedgerSnapshot &snapshot)
{
    const Member &member = snapshot.currentMember;
    // No role stands in for the permission list here: an owner needs the words too.
    if (!member.canViewCapital())
        throw APIError::forbidden();
    const QString &action = command.action;
    if (is(action, { "setParticipant", "setVisibility", "setBaseline", "setOwnership" })) {
        if (!member.canManageCapital())
            throw APIError::forbidden();
    } else if (action == QLatin1String("copyOwnershipToDividends")) {
        if (!member.canCopyOwnershipToDividends())
            throw APIError::forbidden();
    } else if (action == QLatin1String("contribute")) {
        if (!member.canPostCapital()
            || !hasUsableAccount(snapshot, command.accountID, command.currency,
                                 QStringLiteral("capitalContribution")))
            throw APIError::forbidden();
    } else if (action == QLatin1String("reverse")) {
        if (!member.canCorrectCapital())
            throw APIError::forbidden();
    } else {
        throw APIError::invalidInput();
    }
}

void checkDividend(const DividendCommand &command, const LedgerSnapshot &snapshot)
{
    const Member &member = snapshot.currentMember;
    // Without the book in sight every action word is refused alike, known or not.
    if (!member.canViewDividends())
        throw APIError::forbidden();
    const QString &action = command.action;
    if (is(action, { "setParticipant", "setVisibility" })) {
        if (!member.canManage())
            throw APIError::forbidden();
    } else if (is(action, { "allocate", "apply", "cancelBatch" })) {
        if (!member.canSettleDividends())
            throw APIError::forbidden();
    } else if (is(action, { "advance", "pay", "return" })) {
        if (!member.canPostDividends()
            || !hasUsableAccount(snapshot, command.accountID, command.currency,
                                 QStringLiteral("distribution")))
            throw APIError::forbidden();
    } else if (action == QLatin1String("reverse")) {
        if (!member.canCorrectDividends())
            throw APIError::forbidden();
    } else {
        throw APIError::invalidInput();
    }
}

// Refusals after which the page must see the book as the service now holds it.
std::function<bool(const APIError &)> rereadOn(QStringList codes)
{
    return [codes = std::move(codes)](const APIError &error) {
        return error.status() == 403 || codes.contains(error.code());
    };
}

} // namespace

QCoro::Task<void> LedgerStore::submitFinancialSettings(FinancialSettingsCommand command,
                                                       bool publishError)
{
    return operation(publishError, [this, command]() -> QCoro::Task<void> {
        if (!m_snapshot)
            throw APIError::forbidden();
        const SessionIdentity identity = identityOf(*m_snapshot);
        checkFinancialSettings(command, m_snapshot->currentMember);
        const QByteArray body = Json::encode(command);
        auto reread = rereadOn({ QStringLiteral("financial_settings_revision_conflict") });
        co_await sendCommand(QStringLiteral("v1/financial-settings/commands"), body, identity,
                             std::move(reread));
    });
}

QCoro::Task<void> LedgerStore::submitCapital(CapitalCommand command, bool publishError)
{
    return operation(publishError, [this, command]() -> QCoro::Task<void> {
        if (!m_snapshot)
            throw APIError::forbidden();
        const SessionIdentity identity = identityOf(*m_snapshot);
        checkCapital(command, *m_snapshot);
        const QByteArray body = Json::encode(command);
        // The answer must name the same company and member as for the other two books: a
        // capital book of someone else's session is never shown.
        auto reread = rereadOn({ QStringLiteral("capital_revision_conflict"),
                                 QStringLiteral("contributions_disabled"),
                                 QStringLiteral("financial_before_start_date") });
        co_await sendCommand(QStringLiteral("v1/capital/commands"), body, identity,
                             std::move(reread));
    });
}

QCoro::Task<void> LedgerStore::submitDividend(DividendCommand command, bool publishError)
{
    return operation(publishError, [this, command]() -> QCoro::Task<void> {
        if (!m_snapshot)
            throw APIError::forbidden();
        const SessionIdentity identity = identityOf(*m_snapshot);
        checkDividend(command, *m_snapshot);
        const QByteArray body = Json::encode(command);
        auto reread = rereadOn({ QStringLiteral("dividend_revision_conflict"),
                                 QStringLiteral("dividends_disabled"),
                                 QStringLiteral("financial_before_start_date") });
        co_await sendCommand(QStringLiteral("v1/dividends/commands"), body, identity,
                             std::move(reread));
    });
}
