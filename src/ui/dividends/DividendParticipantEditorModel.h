#pragma once

#include "model/DividendCommand.h"
#include "model/DividendState.h"
#include "model/Member.h"
#include "shared/CommandSheetModel.h"
#include "shared/NumericDraftFormat.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <optional>

class LedgerStore;

struct DividendEditorState
{
    NumericDraftFormat numericFormat{};
    QString name{};
    QString ratio{}; // percentage as typed
    QString memberID{}; // empty: no linked login
    bool archived = false;
    // The command whose result is unconfirmed: the only one the editor may still send.
    std::optional<DividendCommand> pending{};
    bool saving = false;
    std::optional<QString> errorMessage{};
    bool initialized = false;
    std::optional<qint64> formRevision{};
    bool needsReload = false;
    bool discard = false;
};

// The dividend participant editor without its widgets: what it offers, how it fills itself,
// validation, saving and reloading. Every answer reads the store afresh.
class DividendParticipantEditorModel : public CommandSheetModel
{
    Q_OBJECT

public:
    DividendParticipantEditorModel(LedgerStore &store, std::optional<QString> participantID,
                                   QObject *parent = nullptr);

    [[nodiscard]] DividendEditorState &state() { return m_state; }
    [[nodiscard]] const DividendEditorState &state() const { return m_state; }
    [[nodiscard]] const std::optional<QString> &participantID() const { return m_participantID; }
    [[nodiscard]] QString title() const;

    [[nodiscard]] std::optional<DividendParticipant> existing() const;
    // A linked participant with history may keep its member or drop the link, nothing else.
    [[nodiscard]] bool identityLocked() const;
    // Active members that no other participant links (only its own while locked).
    [[nodiscard]] QList<Member> members() const;
    // The member picker's extra entry keeping a link that `members` no longer offers.
    [[nodiscard]] std::optional<QString> keptLinkLabel() const;
    [[nodiscard]] bool mayEdit() const;
    // Not while the typed name is refused (nameRefusal), unless a held command is sent again.
    [[nodiscard]] bool allowed() const;
    // The name field's error: why the typed name cannot be sent (NameFieldRule); none for a blank
    // name, which saving asks for as for any missing input.
    [[nodiscard]] std::optional<QString> nameRefusal() const;
    [[nodiscard]] bool busy() const;
    [[nodiscard]] int sheetHeight() const { return identityLocked() ? 430 : 380; }

    void initialize();
    [[nodiscard]] bool holdsCommand() const override { return m_state.pending.has_value(); }
    // Drops the held command and the typed name and link before the sheet closes.
    void clearDrafts() override;

    // The command to send (the held one on a retry), the editor marked as saving; or none, with
    // the reason in errorMessage when there is one to show.
    [[nodiscard]] std::optional<DividendCommand> prepareSave();
    // Applies the outcome of sending; true when the sheet closes.
    bool finishSave(const DividendCommand &sent, const std::exception_ptr &failure);
    QCoro::Task<bool> save();

    [[nodiscard]] bool beginReload() override;
    void finishReload(const std::exception_ptr &failure) override;
    // How many reloads succeeded: each takes the participant's fields from the book again.
    [[nodiscard]] quint64 reloadCount() const { return m_reloadCount; }

private:
    [[nodiscard]] const DividendState *book() const;
    void fillFrom(const DividendParticipant &participant);

    std::optional<QString> m_participantID;
    DividendEditorState m_state;
    quint64 m_reloadCount = 0;
};
