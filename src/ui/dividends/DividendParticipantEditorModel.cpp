/*
 * Holds the draft of the participant form, decides what may be edited or linked, and turns the
 * draft into one setParticipant command. initialize fills the draft and notes the book's revision,
 * prepareSave checks it and builds the command naming that revision, and save sends it and passes
 * the answer to finishSave. A reload, begun by beginReload and ended by finishReload, takes
 * participant and revision from the book again and raises the count the sheet watches. Rights,
 * lock and offered members are worked out from the store at each call, so they follow it while the
 * draft stays.
 */
#include "dividends/DividendParticipantEditorModel.h"

#include "language/AppLanguage.h"
#include "money/MoneyError.h"
#include "shared/DividendsCopy.h"
#include "shared/NameFieldRule.h"
#include "store/LedgerStore.h"

#include <algorithm>

DividendParticipantEditorModel::DividendParticipantEditorModel(LedgerStore &store,
                                                               std::optional<QString> participantID,
                                                               QObject *parent)
    : CommandSheetModel(store,
                        { [](const LedgerStore &s) { return s.canViewDividends(); },
                          QStringLiteral("dividend_revision_conflict") },
                        parent),
      m_participantID(std::move(participantID))
{
    // Taken once at opening. editablePercent and parsePercent both use it, so the ratio is read
    // back in the format it was written in, even if the language changes meanwhile.
    m_state.numericFormat = { AppLanguage::resolve({ store.locale() }) };
}

QString DividendParticipantEditorModel::title() const
{
    return DividendsCopy::text(
        m_participantID ? QStringLiteral("editPerson") : QStringLiteral("addPerson"), locale());
}

// Null when the member may not view dividends, or when there is no snapshot or no book in it. The
// pointer reaches into the store's snapshot, so fetch it anew for each use and do not keep it.
const DividendState *DividendParticipantEditorModel::book() const
{
    const auto &snapshot = store().snapshot();
    if (!store().canViewDividends() || !snapshot || !snapshot->dividends)
        return nullptr;
    return &*snapshot->dividends;
}

// Returns a copy; empty for a new participant, without a book, and when the book no longer holds
// the edited one.
std::optional<DividendParticipant> DividendParticipantEditorModel::existing() const
{
    const DividendState *dividends = book();
    if (!dividends || !m_participantID)
        return std::nullopt;
    for (const DividendParticipant &p : dividends->participants) {
        if (p.id == *m_participantID)
            return p;
    }
    return std::nullopt;
}

// Goes by the link stored in the book, not by the choice in the draft. A participant with
// movements but no link is not locked and may still get its first one; once linked, a single batch
// line or movement locks it.
bool DividendParticipantEditorModel::identityLocked() const
{
    const std::optional<DividendParticipant> edited = existing();
    const DividendState *dividends = book();
    if (!edited || !edited->memberID || !dividends)
        return false;
    const bool inBatch = std::any_of(
        dividends->batches.cbegin(), dividends->batches.cend(), [&](const DividendBatch &b) {
            return std::any_of(b.lines.cbegin(), b.lines.cend(), [&](const DividendLine &l) {
                return l.participantID == edited->id;
            });
        });
    const bool moved
        = std::any_of(dividends->movements.cbegin(), dividends->movements.cend(),
                      [&](const DividendMovement &m) { return m.participantID == edited->id; });
    return inBatch || moved;
}

// Say A is linked to M1 and B to M2. Editing B offers M2 and the active members nobody is linked
// to, but not M1; once B is locked, M2 alone is left.
QList<Member> DividendParticipantEditorModel::members() const
{
    QList<QString> linkedElsewhere;
    if (const DividendState *dividends = book()) {
        for (const DividendParticipant &p : dividends->participants) {
            // The edited participant's own link is passed over, or its present member would vanish
            // from the choices. For a new participant each existing link counts.
            if ((!m_participantID || p.id != *m_participantID) && p.memberID)
                linkedElsewhere.append(*p.memberID);
        }
    }
    const bool locked = identityLocked();
    const std::optional<DividendParticipant> edited = existing();
    QList<Member> offered;
    const auto &snapshot = store().snapshot();
    if (!snapshot)
        return offered;
    for (const Member &member : snapshot->members) {
        if (!member.active || linkedElsewhere.contains(member.id))
            continue;
        // `edited` needs no test here: identityLocked is true only when existing found the
        // participant, and both read the same book.
        if (locked && edited->memberID != member.id)
            continue;
        offered.append(member);
    }
    return offered;
}

// Gives a label only when the draft links a member that members no longer offers, for example one
// turned inactive. It is the participant's name, not the member's, and a general prompt when no
// participant is found.
std::optional<QString> DividendParticipantEditorModel::keptLinkLabel() const
{
    if (m_state.memberID.isEmpty())
        return std::nullopt;
    const QList<Member> offered = members();
    if (std::any_of(offered.cbegin(), offered.cend(),
                    [&](const Member &m) { return m.id == m_state.memberID; }))
        return std::nullopt;
    const std::optional<DividendParticipant> edited = existing();
    return edited ? edited->name : DividendsCopy::text(QStringLiteral("choose"), locale());
}

bool DividendParticipantEditorModel::mayEdit() const
{
    return store().canViewDividends() && store().canManage();
}

bool DividendParticipantEditorModel::allowed() const
{
    // A pending command was built earlier, so neither a wanted reload nor the name now in the
    // draft stands in its way; only the rights do.
    if (m_state.pending)
        return mayEdit();
    return mayEdit() && !m_state.needsReload && !nameRefusal();
}

std::optional<QString> DividendParticipantEditorModel::nameRefusal() const
{
    return NameFieldRule::refusal(m_state.name, ShownName::kParticipantName, locale());
}

bool DividendParticipantEditorModel::busy() const
{
    return m_state.saving || store().isBusy();
}

// Overwrites the whole draft, so it runs only at the first fill and after a reload. The ratio is
// kept in basis points and shown as percent: 2500 becomes 25. A missing link becomes an empty id,
// which prepareSave turns back into no member.
void DividendParticipantEditorModel::fillFrom(const DividendParticipant &participant)
{
    m_state.name = participant.name;
    m_state.ratio = editablePercent(participant.ratioBps, m_state.numericFormat.locale);
    m_state.memberID = participant.memberID.value_or(QString());
    m_state.archived = participant.archived;
}

void DividendParticipantEditorModel::initialize()
{
    // A second call must not overwrite what has been typed since.
    if (m_state.initialized)
        return;
    m_state.initialized = true;
    const DividendState *dividends = book();
    // Stays empty when the book is not there yet; prepareSave then falls back to the revision it
    // finds.
    m_state.formRevision
        = dividends ? std::optional<qint64>(dividends->revision) : std::optional<qint64>();
    // With no participant to load, the ratio starts at 10000 basis points, the full 100 percent,
    // if the book has no participants; with others present, or without a book, it starts at 0.
    if (const auto edited = existing())
        fillFrom(*edited);
    else
        m_state.ratio = editablePercent(dividends && dividends->participants.isEmpty() ? 10000 : 0,
                                        m_state.numericFormat.locale);
    emit changed();
}

// Ratio, archive mark and revision stay as they are. With the pending command gone, a later save
// builds a new one.
void DividendParticipantEditorModel::clearDrafts()
{
    m_state.name.clear();
    m_state.memberID.clear();
    m_state.pending.reset();
    emit changed();
}

// Returns nothing when saving is not allowed, the book is missing or work is running, and says so
// nowhere; only an unusable name or ratio sets an error message.
std::optional<DividendCommand> DividendParticipantEditorModel::prepareSave()
{
    if (!allowed())
        return std::nullopt;
    const DividendState *dividends = book();
    if (!dividends || m_state.saving || store().isBusy())
        return std::nullopt;
    const QString name = m_state.name.trimmed();
    // The value -1 stands for text that parsePercent refused, so the range check below treats it
    // like a ratio that is too large: 10000 passes, 10001 does not.
    qint64 bps = -1;
    try {
        bps = parsePercent(m_state.ratio, m_state.numericFormat.locale);
    } catch (const MoneyError &) {
        bps = -1;
    }
    if (NameFieldRule::isBlank(name) || bps < 0 || bps > 10000) {
        m_state.errorMessage = DividendsCopy::text(QStringLiteral("selectRequired"), locale());
        emit changed();
        return std::nullopt;
    }
    DividendCommand command;
    // Sent again unchanged, with its first idempotency key and revision, so a repeat can be told
    // from a new command.
    if (m_state.pending) {
        command = *m_state.pending;
    } else {
        command.action = QStringLiteral("setParticipant");
        // A sheet opened before the book arrived has captured no revision; it shows the book as
        // it stands now, so that is the one its command names.
        command.expectedRevision = m_state.formRevision.value_or(dividends->revision);
        command.date = today();
        command.idempotencyKey = idempotencyKey();
        command.participantID = m_participantID;
        command.name = name;
        // An empty id means unlinked, so the command's member is then left unset rather than set
        // to an empty text.
        if (!m_state.memberID.isEmpty())
            command.memberID = m_state.memberID;
        command.ratioBps = bps;
        command.archived = m_participantID ? m_state.archived : false;
    }
    // Comes after the last early return, so a refused save starts no operation that finishSave
    // would have to end.
    startOperation(m_state.saving);
    emit changed();
    return command;
}

// True only for a saved answer; this is the result the sheet waits for before it closes.
bool DividendParticipantEditorModel::finishSave(const DividendCommand &sent,
                                                const std::exception_ptr &failure)
{
    return endSend(m_state, m_state.saving, sent, failure) == Answer::saved;
}

// prepareSave runs first, as an argument, so send starts with either a checked command or an empty
// optional.
QCoro::Task<bool> DividendParticipantEditorModel::save()
{
    return send(
        prepareSave(),
        [](LedgerStore &store, const DividendCommand &command) {
            return store.submitDividend(command, false);
        },
        [this](const DividendCommand &command, const std::exception_ptr &failure) {
            return finishSave(command, failure);
        });
}

// Save and reload share the saving flag, and the last argument bars a reload while it is set or
// the store is busy.
bool DividendParticipantEditorModel::beginReload()
{
    return startReload(m_state, m_state.saving, !m_state.saving && !store().isBusy());
}

void DividendParticipantEditorModel::finishReload(const std::exception_ptr &failure)
{
    // Without a book the callback reports false and leaves fields, revision and count untouched.
    endReload(m_state, m_state.saving, failure, [this] {
        const DividendState *dividends = book();
        if (!dividends)
            return false;
        // For a new participant, or one the book has lost, the typed fields stay and only the
        // revision moves on.
        if (const auto edited = existing())
            fillFrom(*edited);
        m_state.formRevision = dividends->revision;
        // A count rather than a flag: the sheet compares it with the number it last filled after,
        // so it needs no resetting.
        ++m_reloadCount;
        return true;
    });
}
