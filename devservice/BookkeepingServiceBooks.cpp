// The three books: financial settings, capital and dividends. Every command is applied to a
// copy of the company and checked with the client's own book verification before it counts, so
// no command leaves a book the client would refuse to read.
#include "BookkeepingService.h"

#include "RequestChecks.h"
#include "ServiceError.h"

#include "books/CapitalSummary.h"
#include "books/DividendAllocationCalculator.h"
#include "books/DividendBook.h"
#include "books/DividendError.h"
#include "books/DividendSummary.h"
#include "model/CapitalError.h"
#include "model/JsonCodec.h"
#include "money/Money.h"
#include "rules/DividendAccess.h"
#include "rules/OpeningBalancePolicy.h"

#include <algorithm>

namespace {

// Revisions stay within the integers a double holds exactly.
constexpr qint64 kMaxRevision = 9'007'199'254'740'991;
// This cap travels through trimmedText, so in this code it bounds reversal reasons and the period
// of an allocation. Participant names pass through checkedName, which does not receive it.
constexpr qsizetype kMaxText = CommandTextLimits::kShortText;

// Builds the error without throwing it, so each caller writes the throw itself and the compiler
// sees where control ends. The code and message go through QLatin1String, so the literals must
// stay within Latin-1 or they would reach the client garbled.
ServiceError refused(int status, const char *code, const char *message)
{
    return { status, QLatin1String(code), QLatin1String(message) };
}

// With required set, the callers count on getting usable text back: a reversal must state its
// reason and an allocation its period.
QString trimmedText(const std::optional<QString> &text, bool required)
{
    return RequestChecks::trimmed(text, required, kMaxText);
}

// A participant's name, which every member who reads the book sees.
QString participantName(const std::optional<QString> &name)
{
    // A missing name is turned into an empty one first, so both cases meet the same check and the
    // same message.
    return RequestChecks::checkedName(name.value_or(QString()), ShownName::kParticipantName,
                                      QStringLiteral("A participant needs a name."));
}

// Returns the revision that follows the given one and leaves storing it to the caller. The limit
// code comes from the caller: the settings have a code of their own, while the capital and
// dividend books reuse their revision conflict code.
qint64 nextRevision(qint64 revision, const char *limitCode)
{
    // The test comes before the addition, so the limit itself can still be reached:
    // 9007199254740990 moves on to 9007199254740991, and the next command after that is refused.
    if (revision >= kMaxRevision)
        throw refused(409, limitCode, "The book has reached its last revision.");
    return revision + 1;
}

// Without financial settings both features count as on, as the client reads them.
bool contributionsOn(const CompanyState &company)
{
    return !company.financialSettings || company.financialSettings->contributionsEnabled;
}

// Gates new allocations, new advances and the copying of ownership into the dividend book.
// Payments, returns, offsets and reversals do not ask for it.
bool dividendsOn(const CompanyState &company)
{
    return !company.financialSettings || company.financialSettings->dividendsEnabled;
}

// A recording time later than every one the capital book holds, so the latest recording of a
// currency is the one the book's chain names, even for two commands within one millisecond.
QString risingStamp(const QString &now, const CapitalState &book)
{
    // Starts empty, and an empty string sorts before every stamp, so a book without records hands
    // back the current time unchanged. Comparing the stamps as text gives time order only while
    // all of them share one fixed-width ISO form.
    QString latest;
    for (const CapitalContribution &c : book.contributions)
        latest = std::max(latest, c.createdAt);
    for (const CapitalBaseline &b : book.baselines)
        latest = std::max(latest, b.createdAt);
    for (const CapitalOwnershipVersion &v : book.ownershipVersions)
        latest = std::max(latest, v.createdAt);
    // The comparison is strict, so a stamp equal to the latest one is moved on as well. A tie
    // would leave two recordings without an order.
    if (now > latest)
        return now;
    // The stamp is read with its milliseconds because the step added is a single one: with a
    // latest stamp ending in 10:00:00.500, a clock at .500 or earlier yields .501.
    const QDateTime last = QDateTime::fromString(latest, Qt::ISODateWithMs);
    // A stamp that cannot be parsed has nothing to add to, so the clock's own time is returned as
    // it is.
    return last.isValid() ? ServiceClock::timestamp(last.addMSecs(1)) : now;
}

// The currencies the company's accounts hold, in account order.
QList<QString> companyCurrencies(const CompanyState &company)
{
    // The first appearance fixes a currency's place: accounts holding EUR, USD and then USD, GBP
    // give EUR, USD, GBP. Archived accounts count too, since no account is filtered out.
    QList<QString> out;
    for (const Account &account : company.accounts) {
        for (const QString &code : account.currencies) {
            if (!out.contains(code))
                out.append(code);
        }
    }
    return out;
}

// Checks the book by building the summary of every currency in it and throwing the result away;
// only the exceptions from the construction matter. The state is never changed, so it can run on a
// working copy just before that copy is stored.
void verifyCapital(const CapitalState &state)
{
    // The stored list alone may not be enough: a baseline can use a currency that no account
    // holds, so the currencies of the records themselves are added before checking.
    QList<QString> currencies = state.currencies;
    for (const CapitalContribution &c : state.contributions)
        currencies.append(c.currency);
    for (const CapitalBaseline &b : state.baselines)
        currencies.append(b.currency);
    // Contributions repeat the same currency many times; without this step the same summary would
    // be built once for every record.
    currencies.removeDuplicates();
    try {
        for (const QString &currency : currencies)
            (void)CapitalSummary(state, currency);
    } catch (const CapitalError &error) {
        // An overflow gets its own code because the amount just sent can cause it and the member
        // can choose a smaller one. Any other capital error means the records contradict each
        // other.
        if (error.kind() == CapitalError::Kind::amountOverflow)
            throw refused(409, "capital_amount_limit", "A capital total is out of range.");
        throw refused(409, "capital_integrity", "The capital book would not hold together.");
    }
}

// The dividend counterpart of verifyCapital. Its currencies come only from batches and movements,
// so a book that holds nothing but participants builds nothing and passes. Both the book and the
// summary are built, because each does its own calculation and either may throw.
void verifyDividends(const DividendState &state)
{
    QList<QString> currencies;
    for (const DividendBatch &b : state.batches)
        currencies.append(b.currency);
    for (const DividendMovement &m : state.movements)
        currencies.append(m.currency);
    currencies.removeDuplicates();
    try {
        for (const QString &currency : currencies) {
            (void)DividendBook(state, currency, std::nullopt);
            (void)DividendSummary(state, currency, std::nullopt, std::nullopt);
        }
    } catch (const DividendError &error) {
        // Same split as in the capital book: totals out of range are told apart from records that
        // do not fit together.
        if (error.code() == DividendError::Code::amountOverflow)
            throw refused(409, "dividend_amount_limit", "A dividend total is out of range.");
        throw refused(409, "dividend_integrity", "The dividend book would not hold together.");
    }
}

// Once this returns, the caller may dereference the amount without testing it again. Zero and
// negative values are refused, because the direction of money follows from the action and never
// from the sign a client sends.
void checkAmount(const std::optional<qint64> &amount, const char *limitCode)
{
    if (!amount)
        throw ServiceError::invalidInput(QStringLiteral("An amount is required."));
    // The bounds are inclusive: one minor unit and Money::maximumMinor both pass.
    if (*amount < 1 || *amount > Money::maximumMinor)
        throw refused(409, limitCode, "The amount is out of range.");
}

// Runs a change on the company and puts everything back when it is refused halfway.
template <class Change> void atomically(CompanyState &company, Change change)
{
    // The full copy is taken before the change runs, because the change writes into the company
    // through a reference and may have booked ledger entries by the time a later check throws.
    CompanyState before = company;
    try {
        change();
    } catch (...) {
        // The old state is moved back into the same object, so references to the company stay
        // valid, while pointers to its accounts or entries taken during the change do not. Every
        // kind of exception is caught and passed on, not only ServiceError.
        company = std::move(before);
        throw;
    }
}

} // namespace

// --- Financial settings ---

LedgerSnapshot BookkeepingService::submitFinancialSettings(const Session &session,
                                                           const FinancialSettingsCommand &command)
{
    const QString route = QStringLiteral("POST v1/financial-settings/commands");
    // The body handed to keyed is the parsed command encoded again, not the text the client sent,
    // so it depends only on the fields the command type knows.
    const QByteArray body = Json::encode(command);
    return keyed(session, route, body, command.idempotencyKey, [&](const Context &ctx) {
        if (!ctx.member.canManage())
            throw ServiceError::forbidden(QStringLiteral("Managing the company is not allowed."));

        // This command needs no atomically: it works on a copy of the settings, and the one write
        // to the company is its last step, so a refusal anywhere before that leaves nothing to
        // undo.
        CompanyState &company = ctx.company;
        FinancialSettings settings = company.financialSettings.value_or(FinancialSettings{});
        if (!company.financialSettings) {
            // Without settings both features count as on; starting the books keeps it that way.
            settings.contributionsEnabled = true;
            settings.dividendsEnabled = true;
            // The features are on here only by default. The flag turns true once a configure
            // command has made the choice explicitly, and starting the books does not count as
            // that choice.
            settings.featuresConfigured = false;
        }
        // For a company without settings, the expected revision must match that of a default
        // FinancialSettings. The test needs equality, so a client that is ahead is refused just
        // like one that is behind.
        if (command.expectedRevision != settings.revision)
            throw refused(409, "financial_settings_revision_conflict",
                          "The settings changed meanwhile.");
        // Only the local copy is raised, so a command refused further down does not use up a
        // revision.
        settings.revision = nextRevision(settings.revision, "financial_settings_revision_limit");

        // Both switches must be sent even when only one changes; there is no partial update that
        // would leave the other to be guessed.
        if (command.action == u"configure") {
            if (!command.contributionsEnabled || !command.dividendsEnabled)
                throw ServiceError::invalidInput(QStringLiteral("Both switches are required."));
            settings.contributionsEnabled = *command.contributionsEnabled;
            settings.dividendsEnabled = *command.dividendsEnabled;
            settings.featuresConfigured = true;
        } else if (command.action == u"initialize") {
            // A missing start date is passed on as an empty string, so requireDay judges it like
            // any other text.
            const QString start = command.bookkeepingStartDate.value_or(QString());
            RequestChecks::requireDay(start);
            const QString mode = command.initializationMode.value_or(QString());
            if (mode != u"fromBeginning" && mode != u"fromExisting")
                throw ServiceError::invalidInput(QStringLiteral("Unknown start mode."));
            // The start can be set once. No branch here clears initializedAt, and configure leaves
            // it alone, so the start date and mode stay fixed after the first success.
            if (settings.initializedAt)
                throw refused(409, "financial_settings_initialized",
                              "Bookkeeping has already been started.");
            // Today is the latest calendar day anywhere (UTC+14), so a member whose clock runs
            // ahead of UTC may still start the books on their own today.
            const QString latestToday
                = m_clock.now().toUTC().addSecs(14 * 3600).date().toString(Qt::ISODate);
            // ISO days compare correctly as text. At 11:00 UTC on the 5th, adding 14 hours gives
            // 01:00 on the 6th, so a start on the 6th is accepted and one on the 7th is refused.
            if (start > latestToday)
                throw refused(409, "financial_start_date_conflict",
                              "The start date lies after today.");
            // The books count from the start: no entry may lie before it.
            for (const LedgerTransaction &t : company.transactions) {
                // An entry dated on the start day itself passes; a single earlier one is enough to
                // refuse the start.
                if (t.date < start)
                    throw refused(409, "financial_start_date_conflict",
                                  "The start date is later than a recorded entry.");
            }
            // The opening balances are the balances on the start date. Ones on a later day (an
            // opening entered before the start was set is dated the day it was entered) hold the
            // start to their day until they are reversed.
            if (!OpeningBalancePolicy::openingDaysApartFrom(company.transactions, start).isEmpty())
                throw refused(409, "financial_opening_date_mismatch",
                              "Opening balances are recorded on another day than this start.");
            settings.bookkeepingStartDate = start;
            settings.initializationMode = mode;
            // This is the mark that the test for an earlier start looks at, so it is set together
            // with the date and mode, after every check has passed.
            settings.initializedAt = m_clock.nowText();
        } else {
            throw ServiceError::invalidInput(QStringLiteral("Unknown settings action."));
        }
        // The single write to the company. Both actions meet here with the revision already
        // raised.
        company.financialSettings = settings;
    });
}

// --- Capital ---

LedgerSnapshot BookkeepingService::submitCapital(const Session &session,
                                                 const CapitalCommand &command)
{
    const QString route = QStringLiteral("POST v1/capital/commands");
    const QByteArray body = Json::encode(command);
    return keyed(session, route, body, command.idempotencyKey, [&](const Context &ctx) {
        CompanyState &company = ctx.company;
        const Member &member = ctx.member;
        const QString &action = command.action;
        // Each action maps to one right. An action that matches no arm passes here and is turned
        // down by the last else below as invalid input instead of forbidden, so a new action needs
        // its own arm here as well as its own branch.
        const bool allowed = action == u"contribute" ? member.canPostCapital()
            : action == u"reverse"                   ? member.canCorrectCapital()
            : action == u"copyOwnershipToDividends"  ? member.canCopyOwnershipToDividends()
            : action == u"setParticipant" || action == u"setBaseline" || action == u"setOwnership"
                || action == u"setVisibility"
            ? member.canManageCapital()
            : true;
        if (!allowed)
            throw ServiceError::forbidden(QStringLiteral("This capital action is not allowed."));
        // The day is checked before any branch uses it, because the branches compare dates as
        // plain text, which gives the right order only for well-formed ISO days.
        RequestChecks::requireDay(command.date);
        RequestChecks::requireNote(command.note);
        // All capital branches edit this copy. It reaches the company only after verifyCapital has
        // accepted it, and a company without a capital book starts from an empty one.
        CapitalState book = company.capital.value_or(CapitalState{});
        if (command.expectedRevision != book.revision)
            throw refused(409, "capital_revision_conflict", "The capital book changed meanwhile.");
        // Switched off, the book takes no new contributions; its history stays correctable and
        // its participants, baselines and ownership stay maintainable.
        if (action == u"contribute" && !contributionsOn(company))
            throw refused(409, "contributions_disabled", "Capital contributions are switched off.");
        // Looks up a participant in the working copy and returns a pointer through which
        // setParticipant writes. A missing id finds nobody. The pointer must not be used after
        // something has been appended to the participants, since the list may move its elements.
        const auto participant = [&book](const std::optional<QString> &id) -> CapitalParticipant * {
            for (CapitalParticipant &p : book.participants) {
                if (id && p.id == *id)
                    return &p;
            }
            return nullptr;
        };
        // Stays true for every action that edits the capital book. Only copying ownership clears
        // it, because that action reads this book and writes the dividend book.
        bool capitalChanged = true;

        // The working copy alone would not be enough: bookEntry, bookReversal and copyOwnership
        // write to the company directly, and the final verification can still throw after them.
        atomically(company, [&] {
            if (action == u"contribute") {
                // Archived participants take no new contributions, yet an existing contribution of
                // theirs can still be reversed and a baseline still has to name them.
                const CapitalParticipant *who = participant(command.participantID);
                if (!who || who->archived)
                    throw ServiceError::invalidInput(QStringLiteral("Unknown participant."));
                const QString currency = command.currency.value_or(QString());
                if (!RequestChecks::knownCurrency(currency))
                    throw ServiceError::invalidInput(QStringLiteral("Unsupported currency."));
                // Has to come before the amount is dereferenced for the contribution and for the
                // ledger leg.
                checkAmount(command.amountMinor, "capital_amount_limit");
                company.requireAfterStart(command.date);
                // The through day belongs to the baseline: one standing through the 31st refuses a
                // contribution dated the 31st and lets one on the following day pass. Other
                // currencies are unaffected. setBaseline holds the opposite side of this rule, so
                // an amount is never counted in both.
                for (const CapitalBaseline &b : book.baselines) {
                    if (b.currency == currency && command.date <= b.throughDate)
                        throw refused(409, "capital_baseline_overlap",
                                      "A baseline already covers this day.");
                }
                // The account must exist, be active, belong to no single member, be an operating
                // one and hold the currency, and the member needs both rights on it. An account
                // without a purpose counts as operating. All failures share one answer, so it does
                // not tell which condition failed.
                const Account *account = company.account(command.accountID.value_or(QString()));
                if (!account || account->archived || account->ownerMemberID
                    || account->purpose.value_or(QStringLiteral("operating")) != u"operating"
                    || !account->currencies.contains(currency) || !member.can("view", account->id)
                    || !member.can("capitalContribution", account->id))
                    throw ServiceError::forbidden(
                        QStringLiteral("Capital cannot go to this account."));
                CapitalContribution contribution;
                contribution.id = newID("cap");
                contribution.participantID = who->id;
                // The name is copied into the record, so renaming the participant later does not
                // change what past contributions say.
                contribution.participantName = who->name;
                contribution.currency = currency;
                contribution.amountMinor = *command.amountMinor;
                contribution.date = command.date;
                // Taken before the contribution joins the book, so it is compared only with
                // earlier records and comes out later than all of them.
                contribution.createdAt = risingStamp(m_clock.nowText(), book);
                LedgerTransaction entry;
                entry.kind = QStringLiteral("capitalContribution");
                entry.date = command.date;
                entry.note = command.note.value_or(QString());
                // The leg is positive because capital comes into the account. Its amount and
                // currency equal those of the contribution, which keeps ledger and capital book in
                // step.
                entry.legs = { { account->id, currency, *command.amountMinor } };
                entry.attachmentIDs = command.attachmentIDs.value_or(QList<QString>{});
                // The two records name each other. The contribution's id exists before booking and
                // goes into the entry; the entry's id is known only after booking and is then put
                // into the contribution, before that is appended.
                entry.capitalContributionID = contribution.id;
                entry.participantName = who->name;
                contribution.transactionID = bookEntry(company, member, entry).id;
                book.contributions.append(contribution);
            } else if (action == u"reverse") {
                // The note is optional for the other capital actions, but a reversal must give a
                // reason, which also becomes the note of the reversing ledger entry.
                const QString reason = trimmedText(command.note, true);
                CapitalContribution *original = nullptr;
                for (CapitalContribution &c : book.contributions) {
                    if (command.contributionID && c.id == *command.contributionID)
                        original = &c;
                }
                if (!original)
                    throw ServiceError::notFound(QStringLiteral("Contribution"));
                // Undoing a contribution moves money back out of every account it reached.
                if (original->transactionID) {
                    // A contribution without a ledger entry skips this block, since there is no
                    // account whose rights could be asked for.
                    const LedgerTransaction *entry = company.transaction(*original->transactionID);
                    // An entry without legs must be refused here: the loop below would run zero
                    // times and so grant the reversal without having checked a single right.
                    if (!entry || entry->legs.isEmpty())
                        throw ServiceError::forbidden(
                            QStringLiteral("The entry cannot be reversed."));
                    for (const LedgerLeg &leg : entry->legs) {
                        // The general right to correct capital was tested at the top; these three
                        // are asked for on each account the entry touches, and one missing right
                        // refuses the whole reversal.
                        for (const char *right : { "view", "capitalContribution", "correct" }) {
                            if (!member.can(QLatin1String(right), leg.accountID))
                                throw ServiceError::forbidden(
                                    QStringLiteral("The entry cannot be reversed here."));
                        }
                    }
                }
                // Catches both directions: a contribution that has been reversed cannot be
                // reversed again, and a reversal cannot itself be reversed.
                if (original->reversalOf || original->reversedBy)
                    throw refused(409, "capital_correction_required",
                                  "This contribution is already corrected.");
                // A reversal on the same day as its contribution is allowed.
                if (command.date < original->date)
                    throw refused(409, "capital_date_order",
                                  "A reversal cannot predate its record.");
                // The copy keeps participant, name, currency and the positive amount. What marks
                // it as a reversal is reversalOf, not a negative sign; only the ledger legs are
                // negated.
                CapitalContribution reversal = *original;
                reversal.id = newID("cap");
                reversal.date = command.date;
                reversal.createdAt = risingStamp(m_clock.nowText(), book);
                reversal.reversalOf = original->id;
                // The copied id still names the original's ledger entry. It is cleared so that a
                // reversal without an entry of its own does not claim that one.
                reversal.transactionID.reset();
                if (original->transactionID) {
                    reversal.transactionID = bookReversal(company, member, *original->transactionID,
                                                          command.date, reason);
                    // bookReversal serves both books and does not know the capital record, so the
                    // link back to it is set here. The entry has just been booked, so the lookup
                    // finds it.
                    company.transaction(*reversal.transactionID)->capitalContributionID
                        = reversal.id;
                }
                // This write must come before the append below: original points into the same
                // list, and growing the list may move its elements.
                original->reversedBy = reversal.id;
                book.contributions.append(reversal);
            } else if (action == u"setParticipant") {
                const QString name = participantName(command.name);
                CapitalParticipant *existing = participant(command.participantID);
                // An id that matches nobody is an error and does not create a participant.
                // Creating one requires leaving the id out.
                if (command.participantID && !existing)
                    throw ServiceError::notFound(QStringLiteral("Participant"));
                if (command.memberID) {
                    // A link names one active member no other participant links; a linked
                    // participant keeps its member or drops the link, never moves it.
                    const Member *linked = company.member(*command.memberID);
                    if (!linked || !linked->active)
                        throw ServiceError::invalidInput(QStringLiteral("Unknown member."));
                    // Archived participants hold on to their link too, so their member cannot be
                    // linked a second time.
                    for (const CapitalParticipant &other : book.participants) {
                        if (other.memberID == command.memberID
                            && (!existing || other.id != existing->id))
                            throw ServiceError::invalidInput(
                                QStringLiteral("Member already linked."));
                    }
                    if (existing && existing->memberID && existing->memberID != command.memberID)
                        throw ServiceError::invalidInput(QStringLiteral("The link cannot move."));
                }
                CapitalParticipant record = existing ? *existing : CapitalParticipant{};
                if (!existing)
                    record.id = newID("cpp");
                record.name = name;
                // The command replaces the whole state of the participant: leaving out the member
                // drops the link, and leaving out the archived flag brings an archived participant
                // back. A client must send again whatever it wants to keep.
                record.memberID = command.memberID;
                record.archived = command.archived.value_or(false);
                if (existing)
                    *existing = record;
                else
                    book.participants.append(record);
            } else if (action == u"setBaseline") {
                const QString currency = command.currency.value_or(QString());
                if (!RequestChecks::knownCurrency(currency) || !command.entries)
                    throw ServiceError::invalidInput(QStringLiteral("A baseline needs its lines."));
                const QString through = command.throughDate.value_or(QString());
                RequestChecks::requireDay(through);
                // Only a through day later than the command's date is refused; the same day
                // passes.
                if (through > command.date)
                    throw refused(409, "capital_baseline_boundary",
                                  "A baseline stands for a day that has passed.");
                // The other half of the overlap rule in contribute. Reversed contributions and
                // reversals count as well, since they all remain in the list.
                for (const CapitalContribution &c : book.contributions) {
                    if (c.currency == currency && c.date <= through)
                        throw refused(409, "capital_baseline_boundary",
                                      "Contributions are recorded on or before that day.");
                }
                // Baselines are only ever appended, so the last match in the list is the newest
                // one of this currency.
                const CapitalBaseline *latest = nullptr;
                for (const CapitalBaseline &b : book.baselines) {
                    if (b.currency == currency)
                        latest = &b;
                }
                // The comparison covers both cases: the first baseline of a currency must name no
                // predecessor, and every later one must name exactly the newest. Of two members
                // replacing the same baseline, the second is therefore refused.
                if (command.replacesID
                    != (latest ? std::optional<QString>(latest->id) : std::nullopt))
                    throw refused(409, "capital_baseline_conflict",
                                  "The baseline was changed meanwhile.");
                if (latest && latest->throughDate != through)
                    throw refused(409, "capital_baseline_conflict",
                                  "A replacement keeps the day of the baseline it replaces.");
                CapitalBaseline baseline;
                baseline.id = newID("cpb");
                baseline.currency = currency;
                baseline.throughDate = through;
                baseline.date = command.date;
                baseline.createdAt = risingStamp(m_clock.nowText(), book);
                // The replaced baseline stays in the book unchanged; this id is what links the new
                // one to it.
                baseline.replacesID = command.replacesID;
                QSet<QString> covered;
                for (const CapitalAmountLine &line : *command.entries) {
                    const CapitalParticipant *who = participant(line.participantID);
                    // Stops unknown participants and second lines for the same one. Archived
                    // participants are accepted, because the count below includes them.
                    if (!who || covered.contains(who->id))
                        throw refused(409, "capital_baseline_coverage",
                                      "Each participant takes exactly one line.");
                    // Zero is allowed here, unlike in checkAmount: a participant who has put in
                    // nothing still needs a line.
                    if (line.amountMinor < 0 || line.amountMinor > Money::maximumMinor)
                        throw refused(409, "capital_amount_limit", "The amount is out of range.");
                    covered.insert(who->id);
                    baseline.entries.append({ who->id, who->name, line.amountMinor });
                }
                // Comparing the counts is enough, because the set holds only known participants,
                // each once. With three participants and lines for two of them, 2 differs from 3
                // and the baseline is refused.
                if (covered.size() != book.participants.size())
                    throw refused(409, "capital_baseline_coverage",
                                  "A baseline names every participant.");
                book.baselines.append(baseline);
            } else if (action == u"setOwnership") {
                if (!command.ownership || command.ownership->isEmpty())
                    throw ServiceError::invalidInput(QStringLiteral("Ownership needs its shares."));
                // This keeps the versions in date order within the list, which
                // copyOwnershipToDividends relies on. A version on the same day is accepted and
                // then takes precedence over the earlier one.
                if (!book.ownershipVersions.isEmpty()
                    && command.date < book.ownershipVersions.last().date)
                    throw refused(409, "capital_date_order",
                                  "A newer ownership split is already recorded.");
                CapitalOwnershipVersion version;
                version.id = newID("cpo");
                version.date = command.date;
                version.createdAt = risingStamp(m_clock.nowText(), book);
                qint64 total = 0;
                QSet<QString> seen;
                for (const CapitalOwnershipLine &line : *command.ownership) {
                    const CapitalParticipant *who = participant(line.participantID);
                    // The range is tested line by line, so a negative share cannot offset an
                    // excessive one: 12000 and -2000 would otherwise add up to a valid total. A
                    // share of zero is allowed.
                    if (!who || who->archived || seen.contains(who->id) || line.ownershipBps < 0
                        || line.ownershipBps > 10000)
                        throw ServiceError::invalidInput(
                            QStringLiteral("Unusable ownership line."));
                    seen.insert(who->id);
                    total += line.ownershipBps;
                    version.entries.append({ who->id, who->name, line.ownershipBps });
                }
                // Shares are whole basis points, so an even split among three needs one larger
                // share: three times 3333 gives 9999 and is refused, while 3333, 3333 and 3334
                // pass.
                if (total != 10000)
                    throw ServiceError::invalidInput(QStringLiteral("Shares total 100 %."));
                book.ownershipVersions.append(version);
            } else if (action == u"copyOwnershipToDividends") {
                if (!dividendsOn(company))
                    throw refused(409, "dividends_disabled", "Dividends are switched off.");
                // The last version not later than the command's date wins. With versions on the
                // 1st, 10th and 20th, a command dated the 15th takes the one of the 10th.
                const CapitalOwnershipVersion *inForce = nullptr;
                for (const CapitalOwnershipVersion &v : book.ownershipVersions) {
                    if (v.date <= command.date)
                        inForce = &v;
                }
                if (!inForce)
                    throw refused(409, "capital_ownership_missing",
                                  "No ownership split is in force.");
                // The revision tested above was that of the capital book. The copy raises the
                // revision of the dividend book on its own, and the capital book keeps its
                // revision.
                copyOwnership(company, *inForce, book);
                capitalChanged = false;
            } else if (action == u"setVisibility") {
                if (!command.showInSidebar)
                    throw ServiceError::invalidInput(QStringLiteral("Visibility is required."));
                book.showInSidebar = *command.showInSidebar;
            } else {
                throw ServiceError::invalidInput(QStringLiteral("Unknown capital action."));
            }
            if (capitalChanged) {
                book.revision = nextRevision(book.revision, "capital_revision_conflict");
                // The list is rebuilt with every change: first what the accounts hold now, then
                // currencies found only in contributions, so a past contribution stays visible
                // after its currency has left the accounts.
                book.currencies = companyCurrencies(company);
                for (const CapitalContribution &c : book.contributions) {
                    if (!book.currencies.contains(c.currency))
                        book.currencies.append(c.currency);
                }
                // Runs on the finished copy, after revision and currencies are set, so what is
                // checked is exactly what gets stored. If it throws, atomically also removes a
                // ledger entry booked on the way.
                verifyCapital(book);
                company.capital = book;
            }
        });
    });
}

// Brings the dividend participants in line with one ownership version: each line finds or creates
// one participant and sets its share, and all others drop to zero. Since setOwnership demands a
// total of 10000, the resulting shares add up to the same. It edits a copy and stores that copy
// last.
void BookkeepingService::copyOwnership(CompanyState &company,
                                       const CapitalOwnershipVersion &version,
                                       const CapitalState &capital)
{
    DividendState dividends = company.dividends.value_or(DividendState{});
    // Holds the ids already given a share in this run, so two ownership lines can never land on
    // the same dividend participant and overwrite each other.
    QSet<QString> matched;
    for (const CapitalOwnershipLine &line : version.entries) {
        // A version stores only id, name and share, so the member link is read from the capital
        // participant as it stands today.
        std::optional<QString> memberID;
        for (const CapitalParticipant &p : capital.participants) {
            if (p.id == line.participantID)
                memberID = p.memberID;
        }
        // One person keeps one id across both books, so pages can follow a participant from
        // one book to the other: the same id first, then the same member, then the same name
        // without a member (participants made before ids were shared).
        DividendParticipant *target = nullptr;
        // Remembers that the id exists even when an earlier line has already claimed its holder
        // through the member or the name. A newly created participant then needs a fresh id, as
        // ids must stay unique.
        bool idTaken = false;
        for (DividendParticipant &d : dividends.participants) {
            if (d.id == line.participantID) {
                idTaken = true;
                if (!matched.contains(d.id))
                    target = &d;
            }
        }
        for (DividendParticipant &d : dividends.participants) {
            if (target)
                break;
            // With a member, only the member counts and the name is ignored. Without one, the name
            // must match and the dividend participant must be unlinked too, so an unlinked line
            // never takes over someone else's linked record of the same name.
            const bool same
                = memberID ? d.memberID == memberID : !d.memberID && d.name == line.participantName;
            if (same && !matched.contains(d.id))
                target = &d;
        }
        if (!target) {
            dividends.participants.append({ idTaken ? newID("dvp") : line.participantID,
                                            line.participantName, memberID, 0, false });
            // Taken only after the append, which may move the list. No pointer from an earlier
            // line is kept.
            target = &dividends.participants.last();
        }
        // Only the share and the archived flag of a matched participant change; its own name and
        // member link stay as they are in the dividend book.
        target->ratioBps = line.ownershipBps;
        target->archived = false;
        matched.insert(target->id);
    }
    // Dividend participants outside the ownership split keep their place with no share.
    for (DividendParticipant &d : dividends.participants) {
        // These participants are not removed or archived, because batches and movements may still
        // refer to them.
        if (!matched.contains(d.id))
            d.ratioBps = 0;
    }
    dividends.revision = nextRevision(dividends.revision, "dividend_revision_conflict");
    // Participants carry no currency, so the check covers the existing batches and movements
    // against the changed participant list before it is stored.
    verifyDividends(dividends);
    company.dividends = dividends;
}

// Books the mirror image of a ledger entry, links the two and returns the new id. It writes to the
// company in two steps, so callers run it inside atomically. The caller also sets the link to its
// own capital or dividend record, as that is not copied here.
QString BookkeepingService::bookReversal(CompanyState &company, const Member &member,
                                         const QString &transactionID, const QString &date,
                                         const QString &note)
{
    const LedgerTransaction *found = company.transaction(transactionID);
    if (!found || found->reversedBy)
        throw refused(409, "already_reversed", "The ledger entry is already reversed.");
    // Copied by value because bookEntry adds an entry to the company, after which the found
    // pointer may no longer be valid.
    const LedgerTransaction original = *found;
    LedgerTransaction reversal;
    reversal.kind = QStringLiteral("reversal");
    reversal.date = date;
    reversal.note = note;
    reversal.reversalOf = original.id;
    reversal.distributionKind = original.distributionKind;
    reversal.participantName = original.participantName;
    for (const LedgerLeg &leg : original.legs) {
        qint64 negated = 0;
        // A leg of 500 becomes -500 and a leg of -500 becomes 500. Only the smallest qint64 has no
        // positive counterpart, and that case is refused instead of wrapping around.
        if (__builtin_sub_overflow(qint64(0), leg.amountMinor, &negated))
            throw refused(409, "balance_limit", "The amount is out of range.");
        reversal.legs.append({ leg.accountID, leg.currency, negated });
    }
    const QString id = bookEntry(company, member, reversal).id;
    // The original is looked up again by its id, since the pointer from before the booking cannot
    // be relied on. Setting reversedBy is what makes a second reversal fail at the top.
    company.transaction(original.id)->reversedBy = id;
    return id;
}

// --- Dividends ---

LedgerSnapshot BookkeepingService::submitDividend(const Session &session,
                                                  const DividendCommand &command)
{
    const QString route = QStringLiteral("POST v1/dividends/commands");
    const QByteArray body = Json::encode(command);
    return keyed(session, route, body, command.idempotencyKey, [&](const Context &ctx) {
        CompanyState &company = ctx.company;
        const Member &member = ctx.member;
        // The capital commands pick a right for each action; here the whole command is judged
        // together with the company as this member sees it.
        if (!DividendAccess::canSubmit(command, company.snapshot(member)))
            throw ServiceError::forbidden(QStringLiteral("This dividend action is not allowed."));
        RequestChecks::requireDay(command.date);
        RequestChecks::requireNote(command.note);
        DividendState book = company.dividends.value_or(DividendState{});
        if (command.expectedRevision != book.revision)
            throw refused(409, "dividend_revision_conflict",
                          "The dividend book changed meanwhile.");
        const QString &action = command.action;
        // A switched-off feature takes no new allocations or advances; what is already in the book
        // can still be settled, corrected and kept up to date.
        if ((action == u"allocate" || action == u"advance") && !dividendsOn(company))
            throw refused(409, "dividends_disabled", "Dividends are switched off.");
        const QString currency = command.currency.value_or(QString());
        // Visibility and participants apply to the whole book. Every other action works within one
        // currency, including an unknown one, which therefore needs a valid currency before it is
        // reported as unknown.
        const bool needsCurrency = action != u"setParticipant" && action != u"setVisibility";
        if (needsCurrency && !RequestChecks::knownCurrency(currency))
            throw ServiceError::invalidInput(QStringLiteral("Unsupported currency."));

        const auto participant
            = [&book](const std::optional<QString> &id) -> DividendParticipant * {
            for (DividendParticipant &p : book.participants) {
                if (id && p.id == *id)
                    return &p;
            }
            return nullptr;
        };
        // The currency is part of the match: a batch in another currency is treated as not found,
        // so a command can never settle across currencies. The movement lookup below follows the
        // same rule.
        const auto batch = [&book, &currency](const std::optional<QString> &id) -> DividendBatch * {
            for (DividendBatch &b : book.batches) {
                if (id && b.id == *id && b.currency == currency)
                    return &b;
            }
            return nullptr;
        };
        const auto movement
            = [&book, &currency](const std::optional<QString> &id) -> DividendMovement * {
            for (DividendMovement &m : book.movements) {
                if (id && m.id == *id && m.currency == currency)
                    return &m;
            }
            return nullptr;
        };
        // The book of the currency as it stands, for open amounts.
        const auto current = [&book, &currency] {
            // Built anew from the working copy on each call. The callers ask before they append
            // their new movement, so the open amounts do not yet include it.
            return DividendBook(book, currency, std::nullopt);
        };

        // A settlement that moves money books a distribution entry on the paying account.
        const auto settle
            = [&](DividendMovement &m, const DividendParticipant &who, qint64 legAmount) {
                  // The movement must already have its id and kind, as both go into the ledger
                  // entry. The entry's id is written back into the movement, so this has to run
                  // before the movement is appended to the book.
                  const QString accountID = command.accountID.value_or(QString());
                  LedgerTransaction entry;
                  entry.kind = QStringLiteral("distribution");
                  entry.date = command.date;
                  entry.note = command.note.value_or(QString());
                  entry.legs = { { accountID, currency, legAmount } };
                  entry.attachmentIDs = command.attachmentIDs.value_or(QList<QString>{});
                  entry.dividendMovementID = m.id;
                  entry.distributionKind = m.kind;
                  entry.participantName = who.name;
                  m.transactionID = bookEntry(company, member, entry).id;
              };
        const auto newMovement = [&](const QString &kind, const DividendParticipant &who) {
            DividendMovement m;
            m.id = newID("dvm");
            m.kind = kind;
            m.participantID = who.id;
            m.currency = currency;
            // The actions that use this run checkAmount first, so the fallback to zero does not
            // take effect there.
            m.amountMinor = command.amountMinor.value_or(0);
            m.date = command.date;
            m.createdAt = m_clock.nowText();
            return m;
        };

        atomically(company, [&] {
            // Reversals and cancellations are left out of this check, as they correct what the
            // book already holds.
            if (needsCurrency && action != u"reverse" && action != u"cancelBatch")
                company.requireAfterStart(command.date);
            if (action == u"allocate") {
                checkAmount(command.amountMinor, "dividend_amount_limit");
                const QString period = trimmedText(command.period, true);
                DividendBatch created;
                // The calculator works from the book's participants and the shares sent, with a
                // missing list treated as empty. Only an invalid amount is reported as a limit;
                // every other reason points to the shares.
                try {
                    created.lines = DividendAllocationCalculator::allocate(
                        *command.amountMinor, command.shares.value_or(QList<DividendShare>{}),
                        book.participants);
                } catch (const DividendError &error) {
                    if (error.code() == DividendError::Code::invalidAmount)
                        throw refused(409, "dividend_amount_limit", "The amount is out of range.");
                    throw ServiceError::invalidInput(QStringLiteral("The shares cannot be split."));
                }
                created.id = newID("dvb");
                created.period = period;
                created.currency = currency;
                created.amountMinor = *command.amountMinor;
                created.date = command.date;
                created.createdAt = m_clock.nowText();
                // An allocation only records what each participant is owed. No ledger entry is
                // booked until an advance, a payment or a return moves money.
                book.batches.append(created);
            } else if (action == u"cancelBatch") {
                DividendBatch *target = batch(command.batchID);
                if (!target || target->cancelled)
                    throw ServiceError::notFound(QStringLiteral("Batch"));
                if (command.date < target->date)
                    throw refused(409, "dividend_date_order",
                                  "A batch is cancelled after its day.");
                // Only live payments and offsets block the cancellation; reversed ones do not. A
                // reversal no longer carries a batch id, so the test on its kind is a second
                // barrier.
                for (const DividendMovement &m : book.movements) {
                    if (m.batchID == target->id && !m.reversedBy && m.kind != u"reversal")
                        throw refused(409, "dividend_dependencies",
                                      "Reverse the batch's payments and offsets first.");
                }
                // The batch remains in the list with its lines, so reversed movements that refer
                // to it still find it.
                target->cancelled = true;
                target->cancelledDate = command.date;
            } else if (action == u"advance" || action == u"pay" || action == u"return"
                       || action == u"apply") {
                checkAmount(command.amountMinor, "dividend_amount_limit");
                const DividendParticipant *who = participant(command.participantID);
                if (!who)
                    throw ServiceError::invalidInput(QStringLiteral("Unknown participant."));
                // Only advances are closed to archived participants. What is already open can
                // still be paid, returned or offset.
                if (action == u"advance" && who->archived)
                    throw ServiceError::invalidInput(
                        QStringLiteral("The participant is archived."));
                // Payments and offsets are stored under a noun of their own, while advance and
                // return keep the name of the action. Later tests, such as the one for an advance,
                // compare these stored kinds.
                DividendMovement m
                    = newMovement(action == u"pay"         ? QStringLiteral("payment")
                                      : action == u"apply" ? QStringLiteral("application")
                                                           : action,
                                  *who);
                const qint64 amount = *command.amountMinor;
                if (action == u"pay" || action == u"apply") {
                    const DividendBatch *target = batch(command.batchID);
                    if (!target || target->cancelled)
                        throw ServiceError::notFound(QStringLiteral("Batch"));
                    if (command.date < target->date)
                        throw refused(409, "dividend_date_order",
                                      "Settlements follow their batch.");
                    // A participant without a line gets a clear answer here, before the unpaid
                    // amount is asked for someone the batch does not name.
                    bool hasLine = false;
                    for (const DividendLine &line : target->lines)
                        hasLine = hasLine || line.participantID == who->id;
                    if (!hasLine)
                        throw ServiceError::invalidInput(QStringLiteral("No share in this batch."));
                    // The limit is inclusive: with 600 still unpaid, a payment of 600 passes and
                    // one of 601 is refused.
                    if (amount > current().unpaid(target->id, who->id))
                        throw refused(409, "dividend_overpayment", "More than the unpaid amount.");
                    m.batchID = target->id;
                }
                if (action == u"return" || action == u"apply") {
                    const DividendMovement *advance = movement(command.advanceID);
                    // The advance must be live and belong to the same participant, so nobody's
                    // debt is offset with another person's advance.
                    if (!advance || advance->kind != u"advance" || advance->reversedBy
                        || advance->participantID != who->id)
                        throw ServiceError::invalidInput(QStringLiteral("Unknown advance."));
                    if (command.date < advance->date)
                        throw refused(409, "dividend_date_order",
                                      "Settlements follow their advance.");
                    // An offset has to pass both limits: with 600 unpaid and 250 left on the
                    // advance, at most 250 can be applied. A return has only this one.
                    if (amount > current().advanceRemaining(advance->id))
                        throw refused(409, "dividend_overapplication",
                                      "More than the advance left.");
                    m.advanceID = advance->id;
                }
                // Money leaves the account for advances and payments and comes back with returns.
                if (action == u"advance" || action == u"pay")
                    settle(m, *who, -amount);
                else if (action == u"return")
                    settle(m, *who, amount);
                // An offset arrives here without a ledger entry, because its money left the
                // account when the advance was booked.
                book.movements.append(m);
            } else if (action == u"reverse") {
                const QString reason = trimmedText(command.note, true);
                DividendMovement *original = movement(command.movementID);
                if (!original)
                    throw ServiceError::notFound(QStringLiteral("Movement"));
                // As with capital, a reversal cannot be reversed, and a movement can be reversed
                // only once.
                if (original->kind == u"reversal" || original->reversedBy)
                    throw refused(409, "dividend_correction_required",
                                  "This movement is already corrected.");
                if (command.date < original->date)
                    throw refused(409, "dividend_date_order", "A reversal follows its movement.");
                // Returns and offsets carry the id of their advance. While one of them is live,
                // undoing the advance would leave it drawing on nothing, so corrections go in
                // reverse order.
                for (const DividendMovement &m : book.movements) {
                    if (m.advanceID == original->id && !m.reversedBy)
                        throw refused(409, "dividend_dependencies",
                                      "Reverse what was drawn on this advance first.");
                }
                DividendMovement reversal = *original;
                reversal.id = newID("dvm");
                reversal.kind = QStringLiteral("reversal");
                reversal.date = command.date;
                reversal.createdAt = m_clock.nowText();
                reversal.reversalOf = original->id;
                // Both links are cleared so that the reversal does not itself count as a
                // settlement of the batch or as a draw on the advance in the dependency checks.
                // The way back leads through reversalOf.
                reversal.batchID.reset();
                reversal.advanceID.reset();
                reversal.transactionID.reset();
                if (original->transactionID) {
                    reversal.transactionID = bookReversal(company, member, *original->transactionID,
                                                          command.date, reason);
                    company.transaction(*reversal.transactionID)->dividendMovementID = reversal.id;
                }
                // Set before the append for the same reason as in the capital book: original
                // points into the list that is about to grow.
                original->reversedBy = reversal.id;
                book.movements.append(reversal);
            } else if (action == u"setParticipant") {
                const QString name = participantName(command.name);
                // A missing ratio means zero, not unchanged. The ratios of all participants are
                // not required to total 100 % here.
                const qint64 ratio = command.ratioBps.value_or(0);
                if (ratio < 0 || ratio > 10000)
                    throw ServiceError::invalidInput(QStringLiteral("A ratio lies in 0 to 100 %."));
                DividendParticipant *existing = participant(command.participantID);
                if (command.participantID && !existing)
                    throw ServiceError::notFound(QStringLiteral("Participant"));
                // A new link names an active member; a link kept unchanged may outlive the member.
                const bool keepsLink = existing && existing->memberID == command.memberID;
                if (command.memberID && !keepsLink) {
                    const Member *linked = company.member(*command.memberID);
                    if (!linked || !linked->active)
                        throw ServiceError::invalidInput(QStringLiteral("Unknown member."));
                    for (const DividendParticipant &p : book.participants) {
                        if (p.memberID == command.memberID && (!existing || p.id != existing->id))
                            throw ServiceError::invalidInput(
                                QStringLiteral("The member is linked to another participant."));
                    }
                }
                // Once a linked participant has history, that history stays with its member: the
                // link may be kept or dropped, never moved to someone else.
                if (existing && existing->memberID && command.memberID
                    && *command.memberID != *existing->memberID) {
                    // Every line and movement counts as history, including those of cancelled
                    // batches and reversed movements. Without any, the link may move straight to
                    // another member, which the capital book does not allow.
                    bool history = false;
                    for (const DividendBatch &b : book.batches) {
                        for (const DividendLine &line : b.lines)
                            history = history || line.participantID == existing->id;
                    }
                    for (const DividendMovement &m : book.movements)
                        history = history || m.participantID == existing->id;
                    if (history)
                        throw ServiceError::invalidInput(
                            QStringLiteral("A participant with history keeps its member."));
                }
                DividendParticipant record = existing ? *existing : DividendParticipant{};
                if (!existing)
                    record.id = newID("dvp");
                record.name = name;
                record.memberID = command.memberID;
                // As in the capital book, the record is replaced as a whole; id and any field not
                // set here come from the existing participant.
                record.ratioBps = ratio;
                record.archived = command.archived.value_or(false);
                if (existing)
                    *existing = record;
                else
                    book.participants.append(record);
            } else if (action == u"setVisibility") {
                if (!command.showInSidebar)
                    throw ServiceError::invalidInput(QStringLiteral("Visibility is required."));
                book.showInSidebar = *command.showInSidebar;
            } else {
                throw ServiceError::invalidInput(QStringLiteral("Unknown dividend action."));
            }
            // Every dividend action that gets this far raises the revision by one, including a
            // mere change of visibility, so clients holding the previous revision must reload.
            book.revision = nextRevision(book.revision, "dividend_revision_conflict");
            // The last barrier before the copy is stored. A failure here also takes back the
            // ledger entries that settle or bookReversal have already booked.
            verifyDividends(book);
            company.dividends = book;
        });
    });
}
