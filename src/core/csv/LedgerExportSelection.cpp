#include "csv/LedgerExportSelection.h"

#include "books/CapitalMath.h"
#include "model/SharedTextMemo.h"
#include "service/APIError.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <vector>

namespace {

[[noreturn]] void forbidden()
{
    throw APIError(403, LedgerExportCode::kForbidden, QString());
}

[[noreturn]] void scopeChanged()
{
    throw APIError(0, LedgerExportCode::kScopeChanged, QString());
}

bool approved(const Company &company)
{
    return !company.approvalStatus || *company.approvalStatus == QLatin1String("approved");
}

// The rule of Member::canExport, spelled out because activity is checked on its own first.
bool holdsExportRight(const Member &member)
{
    if (member.permissions)
        return member.permissions->contains(QLatin1String("exportData"));
    return member.role == QLatin1String("owner") || member.role == QLatin1String("admin");
}

// The pass over the records waits on memory, not on work: each record's day, kind and legs
// live in blocks of their own. Asking for those of a record some way ahead overlaps the loads.
constexpr qsizetype kLookahead = 12;

void prefetchRecord(const QList<LedgerTransaction> &records, qsizetype position)
{
    if (position >= records.size())
        return;
    const LedgerTransaction &ahead = records[position];
    __builtin_prefetch(ahead.date.constData());
    __builtin_prefetch(ahead.kind.constData());
    __builtin_prefetch(ahead.legs.constData());
}

} // namespace

bool LedgerExportSelection::validDay(const QString &value)
{
    // Days are compared as text to select records, which is calendar order only for the exact
    // "yyyy-MM-dd" form; the one strict day check of the books guarantees it.
    return CapitalMath::validDay(value);
}

LedgerExportSelection::LedgerExportSelection(const LedgerSnapshot &snapshot,
                                             const LedgerExportScope &scope)
    : LedgerExportSelection(snapshot, scope, true)
{
}

LedgerExportPreview LedgerExportSelection::previewOf(const LedgerSnapshot &snapshot,
                                                     const LedgerExportScope &scope)
{
    return LedgerExportSelection(snapshot, scope, false).m_preview;
}

LedgerExportSelection::LedgerExportSelection(const LedgerSnapshot &snapshot,
                                             const LedgerExportScope &scope, bool keepRecords)
{
    const Member &me = snapshot.currentMember;
    if (!approved(snapshot.company) || !me.active || !holdsExportRight(me))
        forbidden();

    if (!validDay(scope.startDate) || !validDay(scope.endDate) || scope.endDate < scope.startDate
        || scope.accountIDs.isEmpty() || scope.currencies.isEmpty() || scope.kinds.isEmpty())
        scopeChanged();

    QList<const Account *> visible;
    QSet<QString> visibleIDs;
    for (const Account &account : snapshot.accounts) {
        if (me.can(QStringLiteral("view"), account.id)) {
            visible.append(&account);
            visibleIDs.insert(account.id);
        }
    }
    if (!visibleIDs.contains(scope.accountIDs))
        forbidden();
    if (scope.includesAllVisibleAccounts && scope.accountIDs != visibleIDs)
        scopeChanged();

    QList<const Account *> chosen;
    QSet<QString> available;
    for (const Account *account : visible) {
        if (!scope.accountIDs.contains(account->id))
            continue;
        chosen.append(account);
        for (const QString &currency : account->currencies)
            available.insert(currency);
    }
    if (!available.contains(scope.currencies))
        scopeChanged();
    if (scope.includesAllVisibleCurrencies && scope.currencies != available)
        scopeChanged();

    // A ledger repeats a few account ids, currency codes and kinds over every record; a decoded
    // snapshot shares one text block between equal ones, so each is looked up once per block.
    SharedTextMemo<bool> chosenAccount;
    SharedTextMemo<bool> chosenCurrency;
    SharedTextMemo<bool> chosenKind;
    const auto lookUp = [](const QSet<QString> &set) {
        return [&set](const QString &text) {
            return set.contains(text);
        };
    };
    const auto inScope = [&](const LedgerLeg &leg) {
        return chosenAccount.get(leg.accountID, lookUp(scope.accountIDs))
            && chosenCurrency.get(leg.currency, lookUp(scope.currencies));
    };

    std::vector<qsizetype> selected; // positions in the snapshot's list
    QSet<QString> selectedIDs;
    QSet<QString> receiptIDs;
    qsizetype entryCount = 0;
    qsizetype transactionCount = 0;
    const QList<LedgerTransaction> &records = snapshot.transactions;
    if (keepRecords)
        selected.reserve(size_t(records.size()));
    for (qsizetype position = 0; position < records.size(); ++position) {
        prefetchRecord(records, position + kLookahead);
        const LedgerTransaction &t = records[position];
        if (t.date < scope.startDate || t.date > scope.endDate
            || !chosenKind.get(t.kind, lookUp(scope.kinds)))
            continue;
        const auto legsInScope = std::count_if(t.legs.cbegin(), t.legs.cend(), inScope);
        if (legsInScope == 0)
            continue;
        ++transactionCount;
        if (keepRecords)
            selected.push_back(position);
        if (scope.includesReceiptIndex)
            selectedIDs.insert(t.id);
        entryCount += legsInScope;
        // Only a record the file shows in full may list its receipts.
        if (legsInScope == t.legs.size()) {
            for (const QString &id : t.attachmentIDs)
                receiptIDs.insert(id);
        }
    }

    QList<Account> accounts;
    for (const Account *account : chosen) {
        Account reduced = *account;
        reduced.currencies.clear();
        for (const QString &currency : account->currencies) {
            if (scope.currencies.contains(currency))
                reduced.currencies.append(currency);
        }
        if (reduced.currencies.isEmpty())
            continue;
        reduced.balances.clear();
        for (auto it = account->balances.cbegin(); it != account->balances.cend(); ++it) {
            if (scope.currencies.contains(it.key()))
                reduced.balances.insert(it.key(), it.value());
        }
        accounts.append(std::move(reduced));
    }

    QList<Attachment> attachments;
    QSet<QString> countedReceipts;
    if (scope.includesReceiptIndex) {
        for (const Attachment &attachment : snapshot.attachments) {
            if (!receiptIDs.contains(attachment.id))
                continue;
            attachments.append(attachment);
            if (!attachment.transactionID || selectedIDs.contains(*attachment.transactionID))
                countedReceipts.insert(attachment.id);
        }
    }

    m_snapshot.company = snapshot.company;
    m_snapshot.currentMember = snapshot.currentMember;
    m_snapshot.members = snapshot.members;
    m_snapshot.categories = snapshot.categories;
    m_snapshot.transferDestinations = snapshot.transferDestinations;
    m_snapshot.financialSettings = snapshot.financialSettings;
    m_snapshot.accounts = std::move(accounts);
    // A scope that selects every record (a whole ledger) shares the snapshot's list: copying
    // each record would touch every string of the ledger.
    if (qsizetype(selected.size()) == records.size()) {
        m_snapshot.transactions = records;
    } else {
        m_snapshot.transactions.reserve(qsizetype(selected.size()));
        for (const qsizetype position : selected)
            m_snapshot.transactions.append(records[position]);
    }
    m_snapshot.attachments = std::move(attachments);

    m_preview.transactionCount = transactionCount;
    m_preview.entryCount = entryCount;
    m_preview.accountCount = m_snapshot.accounts.size();
    m_preview.currencies = QList<QString>(scope.currencies.cbegin(), scope.currencies.cend());
    std::sort(m_preview.currencies.begin(), m_preview.currencies.end());
    m_preview.receiptCount = countedReceipts.size();
}
