#include "dividends/DividendParticipantEditorModel.h"

#include "dividends/DividendDisplay.h"
#include "foundation/LedgerError.h"
#include "language/AppLanguage.h"
#include "model/LedgerDay.h"
#include "money/Money.h"
#include "money/MoneyError.h"
#include "period/LedgerClock.h"
#include "service/APIError.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QPointer>
#include <QUuid>

#include <algorithm>

DividendParticipantEditorModel::DividendParticipantEditorModel(LedgerStore &store,
                                                               std::optional<QString> participantID,
                                                               QObject *parent)
    : QObject(parent), m_store(store), m_participantID(std::move(participantID))
{
    m_state.numericFormat = { AppLanguage::resolve({ store.locale() }) };
}

QString DividendParticipantEditorModel::locale() const
{
    return m_store.locale();
}

QString DividendParticipantEditorModel::title() const
{
    return DividendsCopy::text(
        m_participantID ? QStringLiteral("editPerson") : QStringLiteral("addPerson"), locale());
}

const DividendState *DividendParticipantEditorModel::book() const
{
    const auto &snapshot = m_store.snapshot();
    if (!m_store.canViewDividends() || !snapshot || !snapshot->dividends)
        return nullptr;
    return &*snapshot->dividends;
}

QString DividendParticipantEditorModel::ratioText(qint64 basisPoints) const
{
    QString text = Money::decimalString(basisPoints, QStringLiteral("CNY"));
    const QString &loc = m_state.numericFormat.locale;
    if (loc.startsWith(QLatin1String("id")) || loc.startsWith(QLatin1String("vi")))
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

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

QList<Member> DividendParticipantEditorModel::members() const
{
    QList<QString> linkedElsewhere;
    if (const DividendState *dividends = book()) {
        for (const DividendParticipant &p : dividends->participants) {
            if ((!m_participantID || p.id != *m_participantID) && p.memberID)
                linkedElsewhere.append(*p.memberID);
        }
    }
    const bool locked = identityLocked();
    const std::optional<DividendParticipant> edited = existing();
    QList<Member> offered;
    const auto &snapshot = m_store.snapshot();
    if (!snapshot)
        return offered;
    for (const Member &member : snapshot->members) {
        if (!member.active || linkedElsewhere.contains(member.id))
            continue;
        if (locked && edited->memberID != member.id)
            continue;
        offered.append(member);
    }
    return offered;
}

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
    return m_store.canViewDividends() && m_store.canManage();
}

bool DividendParticipantEditorModel::allowed() const
{
    return mayEdit() && (!m_state.needsReload || m_state.pending);
}

bool DividendParticipantEditorModel::busy() const
{
    return m_state.saving || m_store.isBusy();
}

void DividendParticipantEditorModel::fillFrom(const DividendParticipant &participant)
{
    m_state.name = participant.name;
    m_state.ratio = ratioText(participant.ratioBps);
    m_state.memberID = participant.memberID.value_or(QString());
    m_state.archived = participant.archived;
}

void DividendParticipantEditorModel::initialize()
{
    if (m_state.initialized)
        return;
    m_state.initialized = true;
    const DividendState *dividends = book();
    m_state.formRevision
        = dividends ? std::optional<qint64>(dividends->revision) : std::optional<qint64>();
    if (const auto edited = existing())
        fillFrom(*edited);
    else
        m_state.ratio = ratioText(dividends && dividends->participants.isEmpty() ? 10000 : 0);
    emit changed();
}

void DividendParticipantEditorModel::clearDrafts()
{
    m_state.name.clear();
    m_state.memberID.clear();
    m_state.pending.reset();
    emit changed();
}

DividendParticipantEditorModel::Identity DividendParticipantEditorModel::identity() const
{
    const auto &snapshot = m_store.snapshot();
    if (!snapshot)
        return {};
    return { snapshot->company.id, snapshot->currentMember.id };
}

std::optional<DividendCommand> DividendParticipantEditorModel::prepareSave()
{
    if (!mayEdit() || (m_state.needsReload && !m_state.pending))
        return std::nullopt;
    const DividendState *dividends = book();
    if (!dividends || m_state.saving || m_store.isBusy())
        return std::nullopt;
    const QString name = m_state.name.trimmed();
    qint64 bps = -1;
    try {
        bps = Money::parse(m_state.ratio, QStringLiteral("CNY"), m_state.numericFormat.locale);
    } catch (const MoneyError &) {
        bps = -1;
    }
    if (name.isEmpty() || bps < 0 || bps > 10000) {
        m_state.errorMessage = DividendsCopy::text(QStringLiteral("selectRequired"), locale());
        emit changed();
        return std::nullopt;
    }
    DividendCommand command;
    if (m_state.pending) {
        command = *m_state.pending;
    } else {
        // Without the revision the form was filled from, a save could overwrite changes the
        // member never saw: the book has to be loaded first.
        if (!m_state.formRevision) {
            m_state.needsReload = true;
            emit changed();
            return std::nullopt;
        }
        command.action = QStringLiteral("setParticipant");
        command.expectedRevision = *m_state.formRevision;
        command.date = LedgerDay::localGregorian(LedgerClock::now(), LedgerClock::timeZone());
        command.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        command.participantID = m_participantID;
        command.name = name;
        if (!m_state.memberID.isEmpty())
            command.memberID = m_state.memberID;
        command.ratioBps = bps;
        command.archived = m_participantID ? m_state.archived : false;
    }
    m_operationIdentity = identity();
    m_state.saving = true;
    emit changed();
    return command;
}

bool DividendParticipantEditorModel::finishSave(const DividendCommand &sent,
                                                const std::exception_ptr &failure)
{
    const bool sameSession = identity() == m_operationIdentity && m_store.canViewDividends();
    bool dismiss = false;
    if (!failure) {
        if (sameSession) {
            m_state.pending.reset();
            dismiss = true;
        }
    } else if (sameSession) {
        const std::optional<APIError> error = APIError::from(failure);
        if (DividendDisplay::isUncertain(failure)) {
            m_state.pending = sent;
        } else if (error && error->code() == QLatin1String("dividend_revision_conflict")) {
            m_state.pending.reset();
            m_state.needsReload = true;
        }
        m_state.errorMessage = m_state.pending && error && error->status() == 403
            ? DividendsCopy::text(QStringLiteral("unknownPermission"), locale())
            : ledgerError(failure, locale());
    }
    m_state.saving = false;
    emit changed();
    return dismiss;
}

QCoro::Task<bool> DividendParticipantEditorModel::save()
{
    const std::optional<DividendCommand> sent = prepareSave();
    if (!sent)
        co_return false;
    QPointer<DividendParticipantEditorModel> self(this);
    LedgerStore &store = m_store;
    std::exception_ptr failure;
    try {
        co_await store.submitDividend(*sent, false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    co_return finishSave(*sent, failure);
}

bool DividendParticipantEditorModel::beginReload()
{
    if (m_state.pending || m_state.saving || m_store.isBusy())
        return false;
    m_operationIdentity = identity();
    m_state.saving = true;
    emit changed();
    return true;
}

void DividendParticipantEditorModel::finishReload(const std::exception_ptr &failure)
{
    if (failure) {
        m_state.errorMessage = ledgerError(failure, locale());
    } else if (identity() == m_operationIdentity) {
        if (const DividendState *dividends = book()) {
            if (const auto edited = existing())
                fillFrom(*edited);
            m_state.formRevision = dividends->revision;
            ++m_reloadCount;
            m_state.needsReload = false;
            m_state.errorMessage.reset();
        }
    }
    m_state.saving = false;
    emit changed();
}

QCoro::Task<void> DividendParticipantEditorModel::reload()
{
    if (!beginReload())
        co_return;
    QPointer<DividendParticipantEditorModel> self(this);
    LedgerStore &store = m_store;
    std::exception_ptr failure;
    try {
        co_await store.refresh(false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        finishReload(failure);
}
