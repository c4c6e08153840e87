#pragma once

#include "shared/FinancialRequestRecovery.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>

class APIError;
class LedgerStore;

// What the models of the command sheets share (the capital action form, the dividend action form,
// the dividend participant editor): each writes one command, sends it, and holds it when the
// result is unconfirmed, so that only that very command may be sent again. The answer to a save
// or a reload applies only while the store shows the company and member it was started for.
// Widget-free; every answer reads the store afresh.
class CommandSheetModel : public QObject
{
    Q_OBJECT

public:
    using Identity = FinancialRequestRecovery::Identity;

    [[nodiscard]] LedgerStore &store() const { return m_store; }
    [[nodiscard]] QString locale() const;
    [[nodiscard]] Identity identity() const;
    // Whether the member may view the book the sheet writes to.
    [[nodiscard]] bool canView() const;

    // Whether a command with an unconfirmed result waits for its retry.
    [[nodiscard]] virtual bool holdsCommand() const = 0;
    // Drops the held command and the drafts before the sheet closes.
    virtual void clearDrafts() = 0;

    // The reload in two halves around the store's refresh: `beginReload` marks the form busy, or
    // refuses while a command is held or anything else runs; `finishReload` takes the book afresh
    // when the answer is for the same company and member.
    [[nodiscard]] virtual bool beginReload() = 0;
    virtual void finishReload(const std::exception_ptr &failure) = 0;
    // Both halves with the store's refresh between.
    QCoro::Task<void> reload();

    // Percent text of basis points: two decimals, a point, then "%" in every language
    // (3333 -> "33.33%").
    [[nodiscard]] static QString percentText(qint64 basisPoints);
    // Minor units as a field offers them for editing: no grouping, and the decimal comma of
    // Indonesian and Vietnamese ("1234.50", "1234,50").
    [[nodiscard]] static QString editableDecimal(qint64 minor, const QString &currency,
                                                 const QString &numericLocale);
    // Basis points as an editable percentage ("25.00", "25,00").
    [[nodiscard]] static QString editablePercent(qint64 basisPoints, const QString &numericLocale);
    // A typed percentage in basis points; throws MoneyError when it cannot be read.
    [[nodiscard]] static qint64 parsePercent(const QString &text, const QString &numericLocale);

signals:
    // Anything of the state may have changed; views redraw.
    void changed();

protected:
    // How the answers of one kind of sheet are read.
    struct Rules
    {
        // The viewing right of the book the sheet writes to.
        std::function<bool(const LedgerStore &)> canView;
        // The error code of a command written against a revision the book has since left.
        QString conflictCode;
        // The sheet's own wording of a failed send, where it has one.
        std::function<std::optional<QString>(const APIError &)> ownMessage = {};
    };

    // How the answer to a sent command ended: for another company or member (nothing applies),
    // confirmed, held as unconfirmed, let go for a reload after a revision conflict, or refused.
    enum class Answer { elsewhere, saved, held, released, refused };

    CommandSheetModel(LedgerStore &store, Rules rules, QObject *parent);

    // The bookkeeping day a new command carries.
    [[nodiscard]] static QString today();
    // A fresh key of a new command: the service applies a command sent twice only once.
    [[nodiscard]] static QString idempotencyKey();
    // The one message a sheet shows for a failure it caught.
    [[nodiscard]] QString failureMessage(const std::exception_ptr &failure) const;

    // A save or reload starts (`working` is the form's saving flag): its answer counts only for
    // the company and member shown now.
    void startOperation(bool &working);

    // The shared halves of the reload and the send, for a state with `pending`, `errorMessage`
    // and `needsReload`. A reload starts only while `idle` and no command is held; its end takes
    // the book again through `retake`, which says whether there was a book to take.
    template <class State> bool startReload(const State &state, bool &working, bool idle);
    template <class State>
    void endReload(State &state, bool &working, const std::exception_ptr &failure,
                   const std::function<bool()> &retake);
    // Applies the answer to sending `sent` (`failure` empty on success); `alongside` updates what
    // the model keeps beside the held command before the views hear of it.
    template <class State, class Command>
    Answer endSend(State &state, bool &working, const Command &sent,
                   const std::exception_ptr &failure,
                   const std::function<void(Answer)> &alongside = {});
    // Sends what `prepared` holds through `call`, then gives the answer to `finish` while the
    // model still exists; false when nothing was sent or the model went with its sheet.
    template <class Sent, class Call, class Finish>
    QCoro::Task<bool> send(std::optional<Sent> prepared, Call call, Finish finish);

private:
    [[nodiscard]] Answer answerTo(const std::exception_ptr &failure) const;
    [[nodiscard]] QString sendFailureMessage(const std::exception_ptr &failure, bool holding) const;

    LedgerStore &m_store;
    Rules m_rules;
    Identity m_started;
};

template <class State>
bool CommandSheetModel::startReload(const State &state, bool &working, bool idle)
{
    if (state.pending || !idle)
        return false;
    startOperation(working);
    emit changed();
    return true;
}

template <class State>
void CommandSheetModel::endReload(State &state, bool &working, const std::exception_ptr &failure,
                                  const std::function<bool()> &retake)
{
    if (failure) {
        state.errorMessage = failureMessage(failure);
    } else if (identity() == m_started && retake()) {
        state.needsReload = false;
        state.errorMessage.reset();
    }
    working = false;
    emit changed();
}

template <class State, class Command>
CommandSheetModel::Answer CommandSheetModel::endSend(State &state, bool &working,
                                                     const Command &sent,
                                                     const std::exception_ptr &failure,
                                                     const std::function<void(Answer)> &alongside)
{
    const Answer answer = answerTo(failure);
    if (answer == Answer::saved || answer == Answer::released)
        state.pending.reset();
    else if (answer == Answer::held)
        state.pending = sent;
    if (answer == Answer::released)
        state.needsReload = true;
    if (answer == Answer::held || answer == Answer::released || answer == Answer::refused)
        state.errorMessage = sendFailureMessage(failure, state.pending.has_value());
    if (alongside)
        alongside(answer);
    working = false;
    emit changed();
    return answer;
}

template <class Sent, class Call, class Finish>
QCoro::Task<bool> CommandSheetModel::send(std::optional<Sent> prepared, Call call, Finish finish)
{
    if (!prepared)
        co_return false;
    QPointer<CommandSheetModel> self(this);
    std::exception_ptr failure;
    try {
        co_await call(m_store, *prepared);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    co_return finish(*prepared, failure);
}
