// Transactions: posting every entry kind, reversals, receipt links and idempotency keys.
#include "BookkeepingService.h"

#include "RequestChecks.h"
#include "ServiceError.h"

#include "model/JsonCodec.h"
#include "rules/LedgerEntryAccess.h"
#include "rules/LedgerRecordAccess.h"

namespace {

// Validates and books ledger entries, reverses them and ties uploaded receipts to them. Posting
// and reversing both run inside keyed(), which answers a repeated request without booking it
// again. Their callbacks check the request against the company and a snapshot of what the member
// may do, then build signed legs and hand the entry to bookEntry(). That method stamps the entry,
// records it and links its receipts through linkReceipts(), first as a trial and then for real.
// Linking receipts to an existing entry uses the same two passes but takes no idempotency key.
constexpr qsizetype kMaxReferenceLength = 200;
constexpr qsizetype kMaxReceiptsPerRecord = 10;

// These words are stored in LedgerTransaction::kind and also compared with Category::kind, so
// changing one here would stop matching entries and categories already held.
const QString kExpense = QStringLiteral("expense");
const QString kIncome = QStringLiteral("income");
const QString kTransfer = QStringLiteral("transfer");
const QString kExchange = QStringLiteral("exchange");
const QString kRefund = QStringLiteral("refund");
const QString kOpening = QStringLiteral("opening");
const QString kReversal = QStringLiteral("reversal");

ServiceError conflict(const char *code, const char *message)
{
    return { 409, QLatin1String(code), QLatin1String(message) };
}

ServiceError badInput(const char *code, const char *message)
{
    return { 400, QLatin1String(code), QLatin1String(message) };
}

// Adds up the legs of one currency that have the wanted sign and returns the size of the total, so
// outgoing money also comes back as a positive number. Legs of USD -500 and USD +200 give 500 when
// positive is false and 200 when it is true.
qint64 legSum(const LedgerTransaction &t, const QString &currency, bool positive)
{
    qint64 sum = 0;
    for (const LedgerLeg &leg : t.legs) {
        if (leg.currency != currency || (leg.amountMinor > 0) != positive)
            continue;
        // A negative leg is subtracted, which turns it into a positive share: 0 - (-500) = 500.
        // The builtins report an overflow instead of wrapping, and the sum is then refused with
        // 409.
        const bool overflow = positive ? __builtin_add_overflow(sum, leg.amountMinor, &sum)
                                       : __builtin_sub_overflow(sum, leg.amountMinor, &sum);
        if (overflow)
            throw ServiceError(409, QStringLiteral("balance_limit"),
                               QStringLiteral("The amount is out of range."));
    }
    return sum;
}

// The account an entry of `kind` uses as its own account, with the refusal that tells the
// member why not: unknown, archived, no right, or someone else's employee account.
const Account &usableAccount(const LedgerSnapshot &view, const std::optional<QString> &accountID,
                             const QString &kind, const QString &currency)
{
    // A missing account and an empty id are the same mistake here. The test must come first
    // because the loop below dereferences the optional.
    if (!accountID || accountID->isEmpty())
        throw ServiceError::invalidInput(QStringLiteral("The entry needs its account."));
    const Account *account = nullptr;
    for (const Account &candidate : view.accounts) {
        if (candidate.id == *accountID)
            account = &candidate;
    }
    if (!account)
        throw ServiceError::notFound(QStringLiteral("Account"));
    if (account->archived)
        throw ServiceError::invalidInput(QStringLiteral("The account is archived."));
    // Two rights are needed on the account: seeing it, and the action that belongs to this entry
    // kind. Holding one without the other is refused.
    const Member &member = view.currentMember;
    if (!member.can(QStringLiteral("view"), account->id)
        || !member.can(LedgerEntryAccess::action(kind), account->id))
        throw ServiceError::forbidden(QStringLiteral("This entry is not allowed on the account."));
    // On an employee account the rights above are not enough: the caller must also be its
    // responsible member. This comes before the general offer check so that the member gets the
    // more specific refusal.
    const bool reserved = account->isEmployeeAccount();
    if (reserved && account->responsibleMemberID() != member.id)
        throw ServiceError(403, QStringLiteral("exclusive_operator"),
                           QStringLiteral("Only the assigned operator can use this account."));
    // Having the right does not mean the kind fits the account. The rules list the accounts that
    // an entry of this kind may use, and the account must be among them.
    bool offered = false;
    for (const Account &candidate : LedgerEntryAccess::accounts(view, kind))
        offered = offered || candidate.id == account->id;
    if (!offered)
        throw ServiceError::forbidden(QStringLiteral("This entry kind is not allowed here."));
    if (!account->currencies.contains(currency))
        throw ServiceError::invalidInput(QStringLiteral("The account does not hold the currency."));
    // The reference points into view.accounts, so the caller must keep the snapshot alive and
    // unchanged for as long as it uses the account.
    return *account;
}

// The account a transfer or an exchange from `own` goes to, when the rules offer it as a
// destination; forbidden with `refusal` otherwise.
Account allowedTarget(const LedgerSnapshot &view, const QString &kind, const Account &own,
                      const TransactionInput &input, const QString &refusal)
{
    // Callers must have checked that a target id is present, since it is dereferenced here. The
    // destinations are asked for in the source currency, so an exchange has to check the target's
    // own currency separately.
    for (const Account &candidate :
         LedgerEntryAccess::destinations(view, kind, own.id, input.currency)) {
        if (candidate.id == *input.targetAccountID)
            return candidate;
    }
    throw ServiceError::forbidden(refusal);
}

} // namespace

// Runs apply at most once per key within a company. The first successful request books and stores
// its fingerprint; an identical repeat skips apply and gets a snapshot of the company as it is
// now, not as it was after the first call. A client that lost the reply to an expense of 1250 can
// therefore send it again and still have one expense.
LedgerSnapshot BookkeepingService::keyed(const Session &session, const QString &route,
                                         const QByteArray &body, const QString &key,
                                         const std::function<void(const Context &)> &apply)
{
    const Context ctx = context(session);
    // The fingerprint covers the route, the member and the encoded body. The same key sent by
    // another member, or with a changed amount, therefore counts as a different request and gets
    // 409.
    const QByteArray fingerprint = route.toUtf8() + '\n' + ctx.member.id.toUtf8() + '\n' + body;
    RequestChecks::requireKey(key);
    const auto it = ctx.company.idempotencyFingerprints.constFind(key);
    if (it != ctx.company.idempotencyFingerprints.cend()) {
        if (*it != fingerprint)
            throw ServiceError(409, QStringLiteral("idempotency_key_reused"),
                               QStringLiteral("This key was used for another request."));
        return ctx.company.snapshot(ctx.live());
    }
    apply(ctx);
    // The key is stored after apply has returned. If apply throws, the key stays free, and the
    // client can correct the request and send it again under the same key.
    ctx.company.idempotencyFingerprints.insert(key, fingerprint);
    return ctx.company.snapshot(ctx.live());
}

// Final step shared by posting and reversing: it gives the entry its id, creation time and member,
// overwriting whatever the caller put there. The returned reference points into the company's
// transaction list, so copy what you need from it before that list changes again.
LedgerTransaction &BookkeepingService::bookEntry(CompanyState &company, const Member &member,
                                                 LedgerTransaction entry)
{
    const QList<QString> receipts = entry.attachmentIDs;
    // A record holds at most ten receipts, however the posting arrives.
    if (receipts.size() > kMaxReceiptsPerRecord)
        throw ServiceError::invalidInput(QStringLiteral("At most 10 receipts per record."));
    // The id has to exist before the receipts are checked, because linkReceipts() compares it with
    // the entry a receipt already belongs to and later stores it in the receipt.
    entry.id = newID("txn");
    entry.createdAt = m_clock.nowText();
    entry.memberID = member.id;
    // Receipts are checked first so that a refused link leaves no half-booked entry behind.
    linkReceipts(company, member, receipts, entry.id, false);
    company.record(entry);
    linkReceipts(company, member, receipts, entry.id, true);
    return company.transactions.last();
}

// Checks each receipt and, when apply is set, ties it to the entry. A refusal in the middle of an
// applying pass would leave the earlier receipts linked, so callers first run the whole list with
// apply off and then repeat it with apply on.
void BookkeepingService::linkReceipts(CompanyState &company, const Member &member,
                                      const QList<QString> &ids, const QString &transactionID,
                                      bool apply)
{
    // Catches an id named twice in one request. Without it both mentions would pass the trial run,
    // as nothing is linked yet at that point.
    QSet<QString> seen;
    for (const QString &id : ids) {
        Attachment *attachment = company.attachment(id);
        if (!attachment || seen.contains(id))
            throw ServiceError::invalidInput(QStringLiteral("Unknown or repeated receipt."));
        seen.insert(id);
        // A receipt already on this same entry is skipped before the uploader test. Linking
        // removes it from unlinkedReceipts, so there is no longer an uploader entry to compare
        // with, and naming it again must not fail.
        if (attachment->transactionID) {
            if (*attachment->transactionID == transactionID)
                continue;
            throw ServiceError::invalidInput(
                QStringLiteral("The receipt belongs to another entry."));
        }
        if (company.unlinkedReceipts.uploader(id) != member.id)
            throw ServiceError::forbidden(
                QStringLiteral("The receipt was uploaded by someone else."));
        // Taking the receipt out of unlinkedReceipts also ends its count against the uploader's
        // waiting limit and keeps dropStaleReceipts() from expiring it.
        if (apply) {
            attachment->transactionID = transactionID;
            company.unlinkedReceipts.remove(id);
        }
    }
}

// Books a new entry of one of the six kinds a client may post. The callback goes from plain field
// checks to category, account and legs, then to the rules for refunds and openings, and changes
// the company only in its last step.
LedgerSnapshot BookkeepingService::postTransaction(const Session &session,
                                                   const TransactionInput &input)
{
    const QString route = QStringLiteral("POST v1/transactions");
    const QByteArray body = Json::encode(input);
    return keyed(session, route, body, input.idempotencyKey, [&](const Context &ctx) {
        CompanyState &company = ctx.company;
        const QString &kind = input.kind;
        // Reversal is left out on purpose of this set: such entries come from
        // reverseTransaction(), which also marks the original.
        static const QSet<QString> kinds{
            kExpense, kIncome, kTransfer, kExchange, kRefund, kOpening
        };
        if (!kinds.contains(kind))
            throw ServiceError::invalidInput(QStringLiteral("Unknown entry kind."));
        RequestChecks::requireDay(input.date);
        RequestChecks::requireNote(input.note);
        if (!RequestChecks::knownCurrency(input.currency))
            throw ServiceError::invalidInput(QStringLiteral("Unsupported currency."));
        // Clients send a positive amount for each kind. The direction is decided below by the sign
        // of the leg.
        if (input.amountMinor <= 0)
            throw ServiceError::invalidInput(QStringLiteral("The amount must be positive."));

        // An opening balance must fall exactly on the start date when one is set; without a start
        // date the day is not restricted here. The other kinds go through requireAfterStart()
        // instead.
        if (kind == kOpening) {
            const auto &settings = company.financialSettings;
            if (settings && settings->bookkeepingStartDate
                && input.date != *settings->bookkeepingStartDate)
                throw conflict("financial_opening_date_mismatch",
                               "An opening balance is dated on the bookkeeping start date.");
        } else {
            company.requireAfterStart(input.date);
        }

        LedgerTransaction entry;
        entry.kind = kind;
        entry.date = input.date;
        entry.note = input.note;
        entry.attachmentIDs = input.attachmentIDs;

        if (input.categoryID) {
            const Category *category = company.category(*input.categoryID);
            if (!category)
                throw ServiceError::invalidInput(QStringLiteral("Unknown category."));
            // Only expenses and incomes must match their category's kind. An income category on an
            // expense is refused, while the same category on a refund passes.
            if ((kind == kExpense || kind == kIncome) && category->kind != kind)
                throw ServiceError::invalidInput(
                    QStringLiteral("The category is of another kind."));
            if (category->archived)
                throw conflict("CATEGORY_ARCHIVED", "The category is archived.");
            entry.categoryID = category->id;
        }

        // One snapshot, seen with this member's rights, serves the account, target and refund
        // rules below, so they all judge the same state.
        LedgerSnapshot view = company.snapshot(ctx.member);
        // Incomes and openings bring money in, so their own account is the target of the request.
        // The other four kinds take money out of the source account.
        const bool fromSource = kind != kIncome && kind != kOpening;
        const Account &own = usableAccount(
            view, fromSource ? input.sourceAccountID : input.targetAccountID, kind, input.currency);
        const qint64 amount = input.amountMinor;

        if (kind == kExpense || kind == kRefund) {
            // A refund gives back income and therefore leaves the account just like an expense: an
            // amount of 1250 becomes one leg of -1250.
            entry.legs = { { own.id, input.currency, -amount } };
        } else if (kind == kIncome || kind == kOpening) {
            entry.legs = { { own.id, input.currency, amount } };
        } else if (kind == kTransfer) {
            if (!input.targetAccountID)
                throw ServiceError::invalidInput(QStringLiteral("A transfer needs a target."));
            const Account target = allowedTarget(
                view, kind, own, input, QStringLiteral("The transfer target is not allowed."));
            entry.transferPurpose = LedgerEntryAccess::transferPurpose(own, target);
            // The stored purpose is worked out from the two accounts. A purpose sent by the client
            // is merely compared with it, and leaving it out is accepted.
            if (input.transferPurpose && input.transferPurpose != entry.transferPurpose)
                throw ServiceError::invalidInput(QStringLiteral("Wrong transfer purpose."));
            // Both legs use one currency and cancel out: moving 5000 gives -5000 and +5000, so the
            // company's total does not change.
            entry.legs
                = { { own.id, input.currency, -amount }, { target.id, input.currency, amount } };
        } else if (kind == kExchange) {
            // The order matters: presence is tested before each value is dereferenced. Equal
            // currencies are refused because that would be a transfer.
            if (!input.targetAccountID || !input.targetCurrency || !input.targetAmountMinor
                || *input.targetAmountMinor <= 0 || *input.targetCurrency == input.currency
                || !RequestChecks::knownCurrency(*input.targetCurrency))
                throw ServiceError::invalidInput(
                    QStringLiteral("An exchange needs a target, another currency and an amount."));
            const Account target = allowedTarget(
                view, kind, own, input, QStringLiteral("The exchange target is not allowed."));
            if (!target.currencies.contains(*input.targetCurrency))
                throw ServiceError::invalidInput(QStringLiteral("The target lacks the currency."));
            // Each leg keeps its own currency and amount, for example USD -10000 and EUR +9200. No
            // rate is stored on the entry, so the two amounts are the record of the deal.
            entry.legs = { { own.id, input.currency, -amount },
                           { target.id, *input.targetCurrency, *input.targetAmountMinor } };
        }

        if (kind == kRefund) {
            // A refund either names the income it gives back, which caps its amount, or carries an
            // outside reference, which must be unique among live refunds. An empty original id
            // counts as not given.
            if (input.originalTransactionID && !input.originalTransactionID->isEmpty()) {
                const QString &originalID = *input.originalTransactionID;
                const LedgerTransaction *original = company.transaction(originalID);
                if (!original || original->kind != kIncome)
                    throw badInput("invalid_refund_original", "The original is not an income.");
                bool refundable = false;
                for (const LedgerTransaction &t :
                     LedgerEntryAccess::refundableIncomes(view, input.currency))
                    refundable = refundable || t.id == originalID;
                if (!refundable)
                    throw conflict("refund_original_unavailable",
                                   "The original income cannot be refunded in this currency.");
                // Starts with the new amount and adds earlier refunds of the same income that are
                // not reversed. With an income of 10000 and 6000 already refunded, a further 4000
                // reaches exactly 10000 and passes, while 5000 makes 11000 and is refused.
                qint64 refunded = amount;
                for (const LedgerTransaction &t : company.transactions) {
                    // The addition is a side effect of the last operand, so it runs only for
                    // refunds that passed the tests before it. Reordering this condition would add
                    // unrelated entries to the total.
                    if (t.kind == kRefund && !t.reversedBy && t.originalTransactionID == originalID
                        && __builtin_add_overflow(refunded, legSum(t, input.currency, false),
                                                  &refunded))
                        throw conflict("refund_limit", "Refunds exceed the original income.");
                }
                if (refunded > legSum(*original, input.currency, true))
                    throw conflict("refund_limit", "Refunds exceed the original income.");
                entry.originalTransactionID = originalID;
            } else {
                const QString reference = input.externalReference.value_or(QString()).trimmed();
                if (reference.isEmpty())
                    throw badInput("refund_reference_required",
                                   "A refund names its original income or a reference.");
                if (reference.size() > kMaxReferenceLength)
                    throw ServiceError::invalidInput(QStringLiteral("The reference is too long."));
                // The trimmed reference is compared exactly, so spaces around it make no
                // difference but letter case does. Reversing a refund frees its reference for a
                // new one.
                for (const LedgerTransaction &t : company.transactions) {
                    if (t.kind == kRefund && !t.reversedBy && t.externalReference == reference)
                        throw conflict("duplicate_refund", "This refund reference is recorded.");
                }
                entry.externalReference = reference;
            }
        }

        // An account can have one live opening per currency. A second one in USD is refused, one
        // in EUR beside it is allowed, and a reversed opening no longer stands in the way.
        if (kind == kOpening) {
            for (const LedgerTransaction &t : company.transactions) {
                if (t.kind != kOpening || t.reversedBy)
                    continue;
                for (const LedgerLeg &leg : t.legs) {
                    if (leg.accountID == own.id && leg.currency == input.currency)
                        throw conflict("financial_opening_exists",
                                       "The account already has an opening balance.");
                }
            }
        }

        // The view shares the company's transaction list: let go of it first, so that the
        // append below does not copy the whole list.
        view = LedgerSnapshot{};
        // From here on `own` must not be used, as the account it referred to went away with the
        // view.
        bookEntry(company, ctx.member, entry);
    });
}

// Cancels an entry by booking its mirror image and pointing the two at each other. The original
// keeps its legs, and only its reversedBy mark changes.
LedgerSnapshot BookkeepingService::reverseTransaction(const Session &session,
                                                      const QString &transactionID,
                                                      const Reversal &request)
{
    // The transaction id is part of the route and so of the fingerprint. Using one key to reverse
    // two different entries is therefore refused even when date and reason are equal.
    const QString route
        = QStringLiteral("POST v1/transactions/") + transactionID + QStringLiteral("/reverse");
    const QByteArray body = Json::encode(request);
    return keyed(session, route, body, request.idempotencyKey, [&](const Context &ctx) {
        CompanyState &company = ctx.company;
        const LedgerTransaction *found = company.transaction(transactionID);
        if (!found)
            throw ServiceError::notFound(QStringLiteral("Transaction"));
        // A copy is needed because booking the reversal adds to the transaction list, which may
        // move its elements and leave `found` dangling.
        const LedgerTransaction original = *found;
        RequestChecks::requireDay(request.date);
        const QString reason = request.reason.trimmed();
        if (reason.isEmpty() || reason.size() > CommandTextLimits::kEntryReversalReason)
            throw ServiceError::invalidInput(QStringLiteral("A reversal needs a reason."));
        if (original.kind == kReversal)
            throw conflict("transaction_reversed", "A reversal cannot be reversed.");
        if (original.reversedBy)
            throw conflict("already_reversed", "The entry is already reversed.");
        if (!LedgerEntryAccess::canReverse(original, company.snapshot(ctx.member)))
            throw ServiceError::forbidden(QStringLiteral("Reversing this entry is not allowed."));
        // Book settlements are undone in their book, which reverses the ledger entry with them.
        if (original.capitalContributionID)
            throw conflict("capital_correction_required", "Correct it in the capital book.");
        if (original.dividendMovementID)
            throw conflict("dividend_correction_required", "Correct it in the dividend book.");
        // Refunds of an income must be reversed before the income itself; otherwise they would
        // give back money that no longer counts as received. Refunds already reversed do not block
        // it.
        for (const LedgerTransaction &t : company.transactions) {
            if (t.kind == kRefund && !t.reversedBy && t.originalTransactionID == original.id)
                throw conflict("refunds_exist", "The income has refunds.");
        }
        // The same day is allowed; only an earlier one is refused.
        if (request.date < original.date)
            throw ServiceError::invalidInput(
                QStringLiteral("A reversal cannot predate its entry."));
        company.requireAfterStart(request.date);

        LedgerTransaction reversal;
        reversal.kind = kReversal;
        reversal.date = request.date;
        reversal.note = reason;
        reversal.categoryID = original.categoryID;
        reversal.reversalOf = original.id;
        // Each leg is repeated with the opposite sign, so -1250 is answered by +1250 on the same
        // account. The lowest qint64 has no positive counterpart, which is why the negation is
        // checked for overflow.
        for (const LedgerLeg &leg : original.legs) {
            qint64 negated = 0;
            if (__builtin_sub_overflow(qint64(0), leg.amountMinor, &negated))
                throw ServiceError(409, QStringLiteral("balance_limit"),
                                   QStringLiteral("The amount is out of range."));
            reversal.legs.append({ leg.accountID, leg.currency, negated });
        }
        // The id is copied out and the original is looked up afresh, since pointers taken before
        // the booking may no longer be valid. Setting reversedBy is what makes the refund and
        // opening checks ignore the entry from now on.
        const QString reversalID = bookEntry(company, ctx.member, reversal).id;
        company.transaction(original.id)->reversedBy = reversalID;
    });
}

// Adds receipts to an entry already booked. It needs no idempotency key, because repeating the
// call finds the receipts linked to this entry and changes nothing.
LedgerSnapshot BookkeepingService::linkAttachments(const Session &session,
                                                   const QString &transactionID,
                                                   const AttachmentLink &request)
{
    const Context ctx = context(session);
    CompanyState &company = ctx.company;
    LedgerTransaction *transaction = company.transaction(transactionID);
    if (!transaction)
        throw ServiceError::notFound(QStringLiteral("Transaction"));
    // A reversed record and a reversal are history: nothing more is linked to them.
    if (transaction->reversedBy || transaction->reversalOf
        || transaction->kind == QLatin1String("reversal"))
        throw conflict("transaction_reversed", "The entry is reversed.");
    // The client's record detail offers linking by the same rule.
    if (!LedgerRecordAccess::canAttach(*transaction, company.snapshot(ctx.member)))
        throw ServiceError::forbidden(QStringLiteral("Changing this entry is not allowed."));
    // The limit applies to the union of held and requested receipts. With nine held, a request
    // naming one of those and one new receipt makes ten and passes.
    QSet<QString> receipts(transaction->attachmentIDs.cbegin(), transaction->attachmentIDs.cend());
    for (const QString &id : request.attachmentIDs)
        receipts.insert(id);
    if (receipts.size() > LedgerRecordAccess::kMaxReceipts)
        throw ServiceError::invalidInput(QStringLiteral("A record carries at most 10 receipts."));
    // The trial pass refuses the whole request before the second pass touches the first receipt.
    linkReceipts(company, ctx.member, request.attachmentIDs, transactionID, false);
    linkReceipts(company, ctx.member, request.attachmentIDs, transactionID, true);
    // Receipts the entry already had pass linkReceipts() without complaint, so this test keeps
    // them from being listed twice.
    for (const QString &id : request.attachmentIDs) {
        if (!transaction->attachmentIDs.contains(id))
            transaction->attachmentIDs.append(id);
    }
    return company.snapshot(ctx.live());
}
