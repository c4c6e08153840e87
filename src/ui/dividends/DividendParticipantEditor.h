#pragma once

#include "dividends/DividendFormFields.h"
#include "dividends/DividendParticipantEditorModel.h"
#include "shared/CommandSheet.h"

#include <optional>

class FieldError;
class LedgerStore;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The sheet that adds or edits one dividend participant: name, default ratio, an optional link
// to a login member and, for an existing participant, its deactivation. Escape and the close
// button never close it; Cancel always asks.
class DividendParticipantEditor : public CommandSheet
{
    Q_OBJECT

public:
    DividendParticipantEditor(LedgerStore &store, std::optional<QString> participantID,
                              QWidget *parent = nullptr);

    [[nodiscard]] DividendParticipantEditorModel &model() { return *m_model; }
    // Why the typed name cannot be saved, under the name field.
    [[nodiscard]] QLabel *nameProblem() const;

    void askToDiscard();
    [[nodiscard]] bool holdsUnsavedWork() const override { return true; }
    void askToClose() override { askToDiscard(); }
    void save() override;

private:
    // The fields, made once and filled again after each reload.
    QWidget *form(const DividendFormWords &words);
    void refresh();
    void fillFields();
    // The member picker, from the book and the members as the store holds them now.
    void fillMembers();

    DividendParticipantEditorModel *m_model;
    QString m_restricted; // the rights notice, in the language the sheet opened in
    quint64 m_shownReloads = 0; // the model's reloads the fields were filled after

    QLineEdit *m_name = nullptr;
    FieldError *m_nameProblem = nullptr;
    QLineEdit *m_ratio = nullptr;
    QComboBox *m_member = nullptr;
    QLabel *m_locked = nullptr;
    QCheckBox *m_archive = nullptr;
};
