/*
 * Keeps the draft of one change to the capital book and turns it into a command for the store.
 * Seeding copies the book's revision, people, baseline amounts and ownership ratios into m_state;
 * the member edits that copy, and makeCommand checks it and builds the command around the captured
 * revision. Submitting runs prepareSubmission, the store call and finishSubmission in that order.
 * A pending command locks the draft, and a further submit sends that same command instead of
 * building a new one. A reload seeds again from the current book while keeping the member's choice
 * of currency, participant and account.
 */
#include "capital/CapitalActionFormModel.h"

#include "language/AppLanguage.h"
#include "model/CapitalError.h"
#include "model/LedgerDay.h"
#include "money/Money.h"
#include "money/MoneyError.h"
#include "period/LedgerClock.h"
#include "period/LedgerDatePresentation.h"
#include "period/LedgerPeriod.h"
#include "rules/CapitalAccess.h"
#include "shared/CapitalCopy.h"
#include "shared/CommandTextLimit.h"
#include "shared/DividendsCopy.h"
#include "shared/NameFieldRule.h"
#include "store/LedgerStore.h"

#include <algorithm>

CapitalActionFormModel::CapitalActionFormModel(LedgerStore &store, CapitalFormRoute route,
                                               bool historyMode, QObject *parent)
    : CommandSheetModel(store,
                        { [](const LedgerStore &s) { return s.canViewCapital(); },
                          QStringLiteral("capital_revision_conflict") },
                        parent),
      m_route(std::move(route)), m_historyMode(historyMode)
{
    // Fixed once for the life of the draft: numbers are written into the fields and parsed back
    // with this one locale, so a later change of the store's language cannot alter how a typed
    // separator is read. Titles and messages use locale() instead.
    m_state.numericLocale = AppLanguage::resolve({ store.locale() });
    // The day is taken in the ledger's time zone, not the computer's. If it is already 2 May there
    // and still 1 May here, the historical date starts at 1 May.
    const QDateTime now = LedgerClock::now().toTimeZone(LedgerClock::timeZone());
    const QDateTime yesterday = now.addDays(-1);
    m_state.historicalDate = (yesterday.isValid() ? yesterday : now).date();
}

// Points into the store's snapshot, so use it at once and do not keep it across anything that may
// replace the snapshot. Null when the viewing right, the snapshot or its capital part is absent;
// every caller has to handle that.
const CapitalState *CapitalActionFormModel::book() const
{
    const auto &snapshot = store().snapshot();
    if (!store().canViewCapital() || !snapshot || !snapshot->capital)
        return nullptr;
    return &*snapshot->capital;
}

// An empty participant id in the route means a new person. An action not tested here gets the
// contribution title.
QString CapitalActionFormModel::title() const
{
    const QString &action = m_route.action;
    const QString loc = locale();
    if (action == CapitalAction::kSetParticipant)
        return DividendsCopy::text(m_route.participantID.isEmpty() ? QStringLiteral("addPerson")
                                                                   : QStringLiteral("editPerson"),
                                   loc);
    if (action == CapitalAction::kSetBaseline)
        return CapitalCopy::text(QStringLiteral("historyBasis"), loc);
    if (action == CapitalAction::kSetOwnership)
        return CapitalCopy::text(QStringLiteral("ownership"), loc);
    if (action == CapitalAction::kCopyOwnership)
        return CapitalCopy::text(QStringLiteral("copyOwnership"), loc);
    if (action == CapitalAction::kReverse)
        return DividendsCopy::text(QStringLiteral("reverse"), loc);
    return CapitalCopy::text(QStringLiteral("recordContribution"), loc);
}

// Each action rests on its own store right. The last return covers reversals, and also any action
// not named above it.
bool CapitalActionFormModel::capability() const
{
    const QString &action = m_route.action;
    if (action == CapitalAction::kSetParticipant || action == CapitalAction::kSetBaseline
        || action == CapitalAction::kSetOwnership)
        return store().canManageCapital();
    if (action == CapitalAction::kCopyOwnership)
        return store().canCopyOwnershipToDividends();
    if (action == CapitalAction::kContribute)
        return store().canPostCapital();
    return store().canCorrectCapital();
}

bool CapitalActionFormModel::featureAllowsSubmission() const
{
    // A held command may be sent again even after contributions were switched off or in history
    // mode, because it was formed while sending was allowed.
    if (m_state.pending)
        return true;
    if (m_route.action == CapitalAction::kContribute)
        return store().contributionsEnabled() && !m_historyMode;
    return true;
}

bool CapitalActionFormModel::busy() const
{
    return m_state.saving || m_state.receiptBusy || store().isBusy();
}

// Stricter than busy(): a held command also freezes the draft, so the fields cannot drift away
// from what will be sent again. allowed() tests busy() instead, since a held command must stay
// sendable.
bool CapitalActionFormModel::locked() const
{
    return busy() || m_state.pending.has_value();
}

// Decides whether the form may send now, judged against the current book and rights rather than
// the captured ones. prepareSubmission asks again, so a right lost after the button was drawn
// still stops the send.
bool CapitalActionFormModel::allowed() const
{
    if (!capability() || !featureAllowsSubmission() || busy())
        return false;
    const CapitalState *capital = book();
    if (!capital)
        return false;
    // A draft known to be stale must be reloaded first; a held command is exempt because it is
    // sent unchanged.
    if (!m_state.pending && m_state.needsReload)
        return false;
    // The held command's own account counts here, not the one selected in the draft, and the list
    // from accounts() is not consulted.
    if (m_state.pending && m_state.pending->action == CapitalAction::kContribute)
        return replayAccount(*m_state.pending).has_value();
    if (m_route.action == CapitalAction::kContribute) {
        const QList<Account> usable = accounts();
        const bool accountOffered = std::any_of(usable.cbegin(), usable.cend(), [&](const auto &a) {
            return a.id == m_state.accountID;
        });
        // Looks in the live book, so a person archived since the draft was seeded blocks the
        // contribution.
        const bool participantActive
            = std::any_of(capital->participants.cbegin(), capital->participants.cend(),
                          [&](const CapitalParticipant &p) {
                              return p.id == m_state.participantID && !p.archived;
                          });
        return accountOffered && participantActive;
    }
    if (m_route.action == CapitalAction::kReverse)
        return correctionAllowed();
    if (m_route.action == CapitalAction::kSetParticipant && !m_state.pending)
        return !nameRefusal();
    // Baselines, ownership and copies get this far without their contents being checked.
    // makeCommand refuses bad amounts or ratios, so the member learns of them as a message after
    // pressing save.
    return true;
}

// No value means the name is acceptable, or that this action has no name to check.
std::optional<QString> CapitalActionFormModel::nameRefusal() const
{
    if (m_route.action != CapitalAction::kSetParticipant)
        return std::nullopt;
    return NameFieldRule::refusal(m_state.name, ShownName::kParticipantName, locale());
}

QList<Account> CapitalActionFormModel::accounts() const
{
    const auto &snapshot = store().snapshot();
    if (!snapshot)
        return {};
    // While no currency is chosen the filter is passed as absent, not as an empty currency code.
    return CapitalAccess::accounts(
        *snapshot,
        m_state.currency.isEmpty() ? std::nullopt : std::optional<QString>(m_state.currency));
}

std::optional<CapitalParticipant> CapitalActionFormModel::existing() const
{
    const CapitalState *capital = book();
    if (!capital)
        return std::nullopt;
    for (const CapitalParticipant &participant : capital->participants) {
        if (participant.id == m_route.participantID)
            return participant;
    }
    return std::nullopt;
}

std::optional<CapitalContribution> CapitalActionFormModel::original() const
{
    const CapitalState *capital = book();
    if (!capital)
        return std::nullopt;
    for (const CapitalContribution &contribution : capital->contributions) {
        if (contribution.id == m_route.contributionID)
            return contribution;
    }
    return std::nullopt;
}

// Finds the account of an already formed command and tests it against today's rights. Returns
// nothing when the command has no account, the account is gone or the member may no longer
// contribute to it. Whether the account is archived is not tested, which is why heldSummary can
// mark one as archived.
std::optional<Account> CapitalActionFormModel::replayAccount(const CapitalCommand &command) const
{
    const auto &snapshot = store().snapshot();
    if (!store().canViewCapital() || !store().canPostCapital() || !command.accountID || !snapshot)
        return std::nullopt;
    for (const Account &account : snapshot->accounts) {
        if (account.id != *command.accountID)
            continue;
        // An account without a purpose counts as an operating one.
        const bool operating = !account.purpose || *account.purpose == QLatin1String("operating");
        const bool holdsCurrency
            = command.currency && account.currencies.contains(*command.currency);
        if (!account.isEmployeeAccount() && operating && holdsCurrency
            && store().can(QStringLiteral("view"), account.id)
            && store().can(QStringLiteral("capitalContribution"), account.id))
            return account;
        // The id was found but the account does not qualify, so the search ends here.
        return std::nullopt;
    }
    return std::nullopt;
}

// Tells whether the route's contribution can be reversed by this member. It needs the
// contribution, its transaction and rights on every account that transaction touched, since the
// reversal affects them all.
bool CapitalActionFormModel::correctionAllowed() const
{
    const std::optional<CapitalContribution> contribution = original();
    // A reversal cannot itself be reversed.
    if (!contribution || contribution->reversalOf)
        return false;
    // An already reversed contribution refuses a new reversal but not a held one: the held command
    // may be the very one that reversed it, with its answer lost.
    if (contribution->reversedBy && !m_state.pending)
        return false;
    const auto &snapshot = store().snapshot();
    if (!contribution->transactionID || !snapshot)
        return false;
    const auto transaction = std::find_if(
        snapshot->transactions.cbegin(), snapshot->transactions.cend(),
        [&](const LedgerTransaction &t) { return t.id == *contribution->transactionID; });
    // Without legs the loop below would check no right at all and let the reversal through, so an
    // empty transaction is refused here.
    if (transaction == snapshot->transactions.cend() || transaction->legs.isEmpty())
        return false;
    for (const LedgerLeg &leg : transaction->legs) {
        for (const char *action : { "view", "correct", "capitalContribution" }) {
            if (!store().can(QString::fromLatin1(action), leg.accountID))
                return false;
        }
    }
    return true;
}

QList<QString> CapitalActionFormModel::currencyChoices() const
{
    const CapitalState *capital = book();
    return capital ? capital->currencies : QList<QString>{};
}

// Lists the members a participant may be linked to: active ones not linked to another participant.
// Archived participants still occupy their member.
QList<Member> CapitalActionFormModel::linkableMembers() const
{
    QList<QString> taken;
    if (const CapitalState *capital = book()) {
        for (const CapitalParticipant &participant : capital->participants) {
            if (participant.id != m_route.participantID && participant.memberID)
                taken.append(*participant.memberID);
        }
    }
    const std::optional<CapitalParticipant> edited = existing();
    QList<Member> members;
    const auto &snapshot = store().snapshot();
    if (!snapshot)
        return members;
    for (const Member &member : snapshot->members) {
        if (!member.active || taken.contains(member.id))
            continue;
        // A person who already has a link is offered that member only, so the link cannot be moved
        // to someone else. If that member is inactive the list is empty.
        if (edited && edited->memberID && *edited->memberID != member.id)
            continue;
        members.append(member);
    }
    return members;
}

// Sums the ratios as typed, in basis points, where 10000 is 100 %. Unreadable or out-of-range
// fields are left out, so the total can follow the typing without failing: 50, 25 and 120 give
// 7500. makeCommand is stricter and rejects such a field.
qint64 CapitalActionFormModel::ratioTotal() const
{
    qint64 total = 0;
    for (const CapitalParticipant &participant : m_state.capturedPeople) {
        if (participant.archived)
            continue;
        try {
            const qint64 bps
                = parsePercent(m_state.ratios.value(participant.id), m_state.numericLocale);
            if (bps >= 0 && bps <= 10000)
                total += bps;
        } catch (const MoneyError &) {
        }
    }
    return total;
}

QString CapitalActionFormModel::decimalText(qint64 minor, const QString &currency) const
{
    return editableDecimal(minor, currency, m_state.numericLocale);
}

// Seeds the draft from the current book, and does nothing without one. The form passes false when
// first shown; finishReload passes true, which keeps the chosen participant and account. Name,
// ratios and baseline amounts are taken from the book either way.
void CapitalActionFormModel::initialize(bool preserveDraft)
{
    const CapitalState *capital = book();
    if (!capital)
        return;
    // The form compares this count with the one its fields were built from and rebuilds them when
    // it differs, so it has to rise before changed() is emitted. A baseline form counts twice, as
    // loadBaseline adds its own.
    ++m_seedCount;
    // Revision and people are captured together: the command will claim this revision, so it must
    // describe the people who belonged to it.
    m_state.revision = capital->revision;
    m_state.capturedPeople = capital->participants;
    // Only an empty currency is filled, so a reload keeps the member's choice. The route's
    // currency wins if the book has it, otherwise the book's first is taken. This comes before the
    // accounts, which are filtered by it.
    if (m_state.currency.isEmpty()) {
        if (capital->currencies.contains(m_route.currency))
            m_state.currency = m_route.currency;
        else if (!capital->currencies.isEmpty())
            m_state.currency = capital->currencies.first();
    }
    if (!preserveDraft) {
        m_state.participantID = m_route.participantID;
        if (m_state.participantID.isEmpty()) {
            for (const CapitalParticipant &participant : m_state.capturedPeople) {
                if (!participant.archived) {
                    m_state.participantID = participant.id;
                    break;
                }
            }
        }
        const QList<Account> usable = accounts();
        m_state.accountID = usable.isEmpty() ? QString() : usable.first().id;
    }
    // An existing person's typed changes give way to the book's values, on a reload too. For a new
    // person nothing is found and the typed name stays.
    if (m_route.action == CapitalAction::kSetParticipant) {
        if (const auto participant = existing()) {
            m_state.name = participant->name;
            m_state.memberID = participant->memberID.value_or(QString());
            m_state.archived = participant->archived;
        }
    }
    if (m_route.action == CapitalAction::kSetBaseline)
        loadBaseline();
    // Kept beyond this method: makeCommand compares it with the book before a copy is sent, and
    // heldSummary lists its lines.
    m_state.ownershipPreview = CapitalPreviewSelection::ownership(*capital, today());
    QMap<QString, QString> ratios;
    for (const CapitalParticipant &participant : m_state.capturedPeople) {
        // Someone without an ownership line gets an empty field rather than a zero.
        QString text;
        if (m_state.ownershipPreview) {
            for (const CapitalOwnershipLine &line : m_state.ownershipPreview->entries) {
                if (line.participantID == participant.id) {
                    text = editablePercent(line.ownershipBps, m_state.numericLocale);
                    break;
                }
            }
        }
        // A participant id the book repeats keeps its first text.
        if (!ratios.contains(participant.id))
            ratios.insert(participant.id, text);
    }
    m_state.ratios = ratios;
    emit changed();
}

// Fills the baseline fields from the latest baseline in the draft's currency. Runs at seeding and
// whenever the currency changes, and replaces amounts typed so far, which belonged to the previous
// currency.
void CapitalActionFormModel::loadBaseline()
{
    std::optional<CapitalBaseline> latest;
    if (const CapitalState *capital = book()) {
        for (const CapitalBaseline &baseline : capital->baselines) {
            // Strictly later only, so of equal recording times the earlier in the book wins.
            if (baseline.currency == m_state.currency
                && (!latest || baseline.createdAt > latest->createdAt))
                latest = baseline;
        }
    }
    // makeCommand sends this id as the baseline being replaced; without one the new baseline
    // replaces nothing.
    m_state.baselineID = latest ? std::optional<QString>(latest->id) : std::nullopt;
    if (latest) {
        const QDate through = QDate::fromString(latest->throughDate, Qt::ISODate);
        // The length test admits a plain day such as 2024-05-01 but not a date followed by a time.
        // Otherwise the date already in the draft stays.
        if (through.isValid() && latest->throughDate.size() == 10)
            m_state.historicalDate = through;
    }
    QMap<QString, QString> amounts;
    for (const CapitalParticipant &participant : m_state.capturedPeople) {
        // A person missing from the baseline starts at zero, and so does everyone when there is no
        // baseline yet.
        qint64 minor = 0;
        if (latest) {
            for (const CapitalAmountLine &line : latest->entries) {
                if (line.participantID == participant.id) {
                    minor = line.amountMinor;
                    break;
                }
            }
        }
        if (!amounts.contains(participant.id))
            amounts.insert(participant.id, decimalText(minor, m_state.currency));
    }
    m_state.amounts = amounts;
    // The confirmation was given for the previous amounts, so a zero baseline must be confirmed
    // anew.
    m_state.zeroConfirmed = false;
    ++m_seedCount;
    emit changed();
}

void CapitalActionFormModel::clearDrafts()
{
    // The held command goes together with the drafts, which also ends the lock it puts on the
    // form.
    m_state.pending.reset();
    m_state.correctionPreview.reset();
    m_state.ownershipPreview.reset();
    m_state.capturedPeople.clear();
    m_state.receiptIDs.clear();
    m_state.amounts.clear();
    m_state.ratios.clear();
    m_state.note.clear();
    m_state.name.clear();
    emit changed();
}

// Brings account and baseline in line after m_state.currency was changed; call it afterwards, not
// before. It does nothing before the first seeding, or while a command is held, whose draft must
// not move.
void CapitalActionFormModel::currencyChanged()
{
    if (!m_state.initialized || m_state.pending)
        return;
    const QList<Account> usable = accounts();
    const bool stillOffered = std::any_of(usable.cbegin(), usable.cend(), [&](const Account &a) {
        return a.id == m_state.accountID;
    });
    // The chosen account is kept if it is still offered in the new currency; otherwise the first
    // offered one takes its place, or none.
    if (!stillOffered)
        m_state.accountID = usable.isEmpty() ? QString() : usable.first().id;
    if (m_route.action == CapitalAction::kSetBaseline)
        loadBaseline();
    emit changed();
}

// Builds a new command from the draft or throws: MoneyError for an unreadable amount,
// CapitalPreviewError for an outdated ownership preview, CapitalError for the rest.
// prepareSubmission turns each into a message. It needs a seeded draft, as the revision comes from
// there.
CapitalCommand CapitalActionFormModel::makeCommand()
{
    if (!m_state.revision)
        throw CapitalError(CapitalError::Kind::invalidState);
    CapitalCommand command;
    command.action = m_route.action;
    // The revision the member was looking at, not the book's present one, so a change made in
    // between can be noticed as a conflict.
    command.expectedRevision = *m_state.revision;
    command.date = today();
    // The key stays with the command. A held command is sent again as it is, and therefore under
    // the same key.
    command.idempotencyKey = idempotencyKey();

    const QString &action = m_route.action;
    if (action == CapitalAction::kContribute) {
        const qint64 amount = Money::parse(m_state.amount, m_state.currency, m_state.numericLocale);
        if (amount <= 0)
            throw CapitalError(CapitalError::Kind::invalidAmount);
        command.participantID = m_state.participantID;
        command.currency = m_state.currency;
        command.amountMinor = amount;
        command.accountID = m_state.accountID;
        command.note = m_state.note;
        command.attachmentIDs = m_state.receiptIDs;
    } else if (action == CapitalAction::kReverse) {
        // A reversal needs a reason. Spaces alone do not count, yet the note is sent as typed.
        if (m_state.note.trimmed().isEmpty())
            throw CapitalError(CapitalError::Kind::invalidState);
        command.contributionID = m_route.contributionID;
        command.note = m_state.note;
    } else if (action == CapitalAction::kSetParticipant) {
        const QString trimmed = m_state.name.trimmed();
        if (NameFieldRule::isBlank(trimmed))
            throw CapitalError(CapitalError::Kind::invalidState);
        // Set only when editing; a new person's command carries no id.
        if (!m_route.participantID.isEmpty())
            command.participantID = m_route.participantID;
        command.name = trimmed;
        if (!m_state.memberID.isEmpty())
            command.memberID = m_state.memberID;
        command.archived = m_state.archived;
    } else if (action == CapitalAction::kSetBaseline) {
        QList<CapitalAmountLine> lines;
        qint64 total = 0;
        // Archived people are included, unlike in the ownership branch below, because their past
        // contributions still belong in the baseline.
        for (const CapitalParticipant &participant : m_state.capturedPeople) {
            const qint64 minor
                = Money::parse(m_state.amounts.value(participant.id, QStringLiteral("0")),
                               m_state.currency, m_state.numericLocale);
            if (minor < 0)
                throw CapitalError(CapitalError::Kind::invalidAmount);
            // The built-in returns true when the sum does not fit into 64 bits. A wrapped total
            // could otherwise pass for a valid one or land on zero.
            if (__builtin_add_overflow(total, minor, &total))
                throw CapitalError(CapitalError::Kind::invalidAmount);
            lines.append({ participant.id, participant.name, minor });
        }
        // A baseline of nothing but zeros is accepted only after an explicit confirmation, as it
        // could just as well be a form left unfilled.
        if (total == 0 && !m_state.zeroConfirmed)
            throw CapitalError(CapitalError::Kind::invalidAmount);
        command.entries = lines;
        command.currency = m_state.currency;
        command.throughDate = ledgerDayID(m_state.historicalDate);
        command.replacesID = m_state.baselineID;
    } else if (action == CapitalAction::kSetOwnership) {
        QList<CapitalOwnershipLine> lines;
        qint64 total = 0;
        for (const CapitalParticipant &participant : m_state.capturedPeople) {
            if (participant.archived)
                continue;
            qint64 bps = 0;
            try {
                bps = parsePercent(m_state.ratios.value(participant.id), m_state.numericLocale);
            } catch (const MoneyError &) {
                // Rethrown as a CapitalError so that prepareSubmission shows the ratio message
                // instead of the one for money amounts.
                throw CapitalError(CapitalError::Kind::invalidState);
            }
            if (bps < 0 || bps > 10000)
                throw CapitalError(CapitalError::Kind::invalidState);
            total += bps;
            lines.append({ participant.id, participant.name, bps });
        }
        // The shares must make exactly 100 %, with no rounding allowance: three times 33.33 gives
        // 9999 and is refused, while 33.34, 33.33 and 33.33 give 10000.
        if (total != 10000)
            throw CapitalError(CapitalError::Kind::invalidState);
        command.ownership = lines;
    } else if (action == CapitalAction::kCopyOwnership) {
        const CapitalState *capital = book();
        // The copy command carries no shares of its own, so the split the member saw must still be
        // the book's split on the command's date.
        if (!capital
            || !CapitalPreviewSelection::stillMatches(m_state.ownershipPreview, *capital,
                                                      command.date)) {
            // Set before throwing, so allowed() refuses further attempts with this draft until it
            // has been reloaded.
            m_state.needsReload = true;
            emit changed();
            throw CapitalPreviewError();
        }
        if (ratioTotal() != 10000)
            throw CapitalError(CapitalError::Kind::invalidState);
    } else {
        throw CapitalError(CapitalError::Kind::invalidState);
    }
    return command;
}

// Returns the command to send and marks the form as saving, or returns nothing. When the draft is
// refused the reason is left in errorMessage; when allowed() says no there is no message.
std::optional<CapitalCommand> CapitalActionFormModel::prepareSubmission()
{
    if (!allowed())
        return std::nullopt;
    CapitalCommand command;
    try {
        if (m_state.pending) {
            // Sent again untouched: neither the draft checks nor the text limits apply a second
            // time, and the reversal preview made for it stays.
            command = *m_state.pending;
        } else {
            command = makeCommand();
            // A reversal's note is also its reason, so it is held to the limits of both.
            const bool reversal = command.action == CapitalAction::kReverse;
            // A participant's name is held to the name rule before the form may send at all.
            const CommandTexts texts{ command.note,
                                      reversal ? command.note : std::optional<QString>() };
            if (const auto tooLong = CommandTextLimit::refusal(texts, locale())) {
                m_state.errorMessage = *tooLong;
                emit changed();
                return std::nullopt;
            }
            if (reversal) {
                // Keeps a copy of the contribution as it is now, so heldSummary can still describe
                // it if the book changes while the command is held.
                if (const auto contribution = original())
                    m_state.correctionPreview = CapitalCorrectionPreview(command, *contribution);
            }
        }
    } catch (const CapitalPreviewError &) {
        m_state.errorMessage = DividendsCopy::text(QStringLiteral("reloadHint"), locale());
        emit changed();
        return std::nullopt;
    } catch (const MoneyError &) {
        m_state.errorMessage = failureMessage(std::current_exception());
        emit changed();
        return std::nullopt;
    } catch (...) {
        // What arrives here is mostly a CapitalError, and the message follows the action rather
        // than the error's kind. A reversal without a reason falls to requiredInput; an ownership
        // total of 9999 gives ratioInvalid, whose text lives in the dividends copy.
        const QString &action = m_route.action;
        QString key = QStringLiteral("requiredInput");
        if (action == CapitalAction::kSetOwnership || action == CapitalAction::kCopyOwnership)
            key = QStringLiteral("ratioInvalid");
        else if (action == CapitalAction::kSetBaseline)
            key = QStringLiteral("baselineInvalid");
        else if (action == CapitalAction::kContribute)
            key = QStringLiteral("positiveAmount");
        m_state.errorMessage = key == QLatin1String("ratioInvalid")
            ? DividendsCopy::text(key, locale())
            : CapitalCopy::text(key, locale());
        emit changed();
        return std::nullopt;
    }
    // Comes after every check, so a refused draft never leaves the form marked as saving.
    startOperation(m_state.saving);
    emit changed();
    return command;
}

// Settles the operation prepareSubmission started. True only when the change was saved; a held or
// released command gives false.
bool CapitalActionFormModel::finishSubmission(const CapitalCommand &command,
                                              const std::exception_ptr &failure)
{
    // A reversal let go for a reload no longer shows what it reversed.
    return endSend(m_state, m_state.saving, command, failure,
                   [this](Answer answer) {
                       // After other answers the preview stays, since the summary of a held
                       // reversal is drawn from it.
                       if (answer == Answer::released)
                           m_state.correctionPreview.reset();
                   })
        == Answer::saved;
}

// The command is fixed before the store is called, so the store gets that copy and not the live
// draft. The result becomes true once finishSubmission reports a save, which the form uses to
// close itself.
QCoro::Task<bool> CapitalActionFormModel::submit()
{
    return send(
        prepareSubmission(),
        [](LedgerStore &store, const CapitalCommand &command) {
            return store.submitCapital(command, false);
        },
        [this](const CapitalCommand &command, const std::exception_ptr &failure) {
            return finishSubmission(command, failure);
        });
}

bool CapitalActionFormModel::beginReload()
{
    // Refused while anything is running or a command is held: seeding anew would replace the
    // captured people and previews that the held command's summary relies on.
    return startReload(m_state, m_state.saving, !locked());
}

void CapitalActionFormModel::finishReload(const std::exception_ptr &failure)
{
    endReload(m_state, m_state.saving, failure, [this] {
        // The book may be gone after the reload, for instance with the viewing right. initialize
        // would then return silently, so the failure is reported from here.
        if (!book())
            return false;
        initialize(true);
        return true;
    });
}

// Describes a held command in rows of label and value. Values come from the command or from what
// was captured with it, so they show what will be sent even if the book has moved on. Each row
// depends on its field being set, which lets one method serve all actions.
QList<CapitalSummaryRow> CapitalActionFormModel::heldSummary(const CapitalCommand &command) const
{
    const QString loc = locale();
    const auto capital = [&](const char *key) {
        return CapitalCopy::text(QString::fromLatin1(key), loc);
    };
    const auto dividends = [&](const char *key) {
        return DividendsCopy::text(QString::fromLatin1(key), loc);
    };
    const auto day = [&](const QString &id) {
        return LedgerDatePresentation::day(id, loc);
    };
    const QString currency = command.currency.value_or(QString());
    QList<CapitalSummaryRow> rows;

    if (command.participantID) {
        // The draft's name stands in when the captured people do not include the participant.
        QString value = m_state.name;
        for (const CapitalParticipant &participant : m_state.capturedPeople) {
            if (participant.id == *command.participantID) {
                value = participant.name;
                break;
            }
        }
        rows.append({ capital("name"), value });
    }
    if (command.currency)
        rows.append({ capital("currency"), *command.currency });
    if (command.amountMinor)
        rows.append({ capital("amount"), Money::format(*command.amountMinor, currency, loc) });
    if (command.accountID) {
        const std::optional<Account> account = replayAccount(command);
        // An account the member may no longer book into is not named.
        QString value = dividends("accountHidden");
        if (account) {
            value = account->name;
            if (account->archived)
                value += QStringLiteral(" · ") + dividends("archived");
        }
        rows.append({ capital("account"), value });
    }
    if (command.throughDate)
        rows.append({ capital("scope"), day(*command.throughDate) });
    if (command.entries) {
        for (const CapitalAmountLine &line : *command.entries)
            rows.append({ line.participantName, Money::format(line.amountMinor, currency, loc) });
    }
    if (command.ownership) {
        for (const CapitalOwnershipLine &line : *command.ownership)
            rows.append({ line.participantName, percentText(line.ownershipBps) });
    }
    // The command itself holds no shares for a copy, so they are taken from the preview it was
    // checked against.
    if (command.action == CapitalAction::kCopyOwnership && m_state.ownershipPreview) {
        for (const CapitalOwnershipLine &line : m_state.ownershipPreview->entries)
            rows.append({ line.participantName, percentText(line.ownershipBps) });
        rows.append({ capital("effectiveDate"), day(m_state.ownershipPreview->date) });
    }
    // A reversal names only the contribution's id; person, amount and date come from the copy kept
    // in the preview.
    if (command.action == CapitalAction::kReverse && m_state.correctionPreview) {
        const CapitalContribution &c = m_state.correctionPreview->contribution;
        rows.append({ capital("name"), c.participantName });
        rows.append({ capital("currency"), c.currency });
        rows.append({ capital("amount"), Money::format(c.amountMinor, c.currency, loc) });
        rows.append({ capital("date"), day(c.date) });
        rows.append({ dividends("reason"),
                      m_state.correctionPreview->command.note.value_or(QStringLiteral("—")) });
    }
    // For an edited person this follows the captured name above, so a renaming shows both the old
    // name and the new one.
    if (command.name)
        rows.append({ capital("name"), *command.name });
    // The day the command was formed. Sending it again does not change it, so it can lie before
    // today.
    rows.append({ dividends("originalDate"), day(command.date) });
    return rows;
}
