#pragma once

#include "dividends/DividendParticipantEditorModel.h"
#include "foundation/LedgerSheet.h"

#include <QPointer>
#include <QUuid>

#include <optional>

class DividendEditorFooter;
class LedgerStore;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// One opening of the participant editor: a fresh id per tap, so the same participant opens a
// new editor every time; no participant id adds one.
struct DividendPersonEditorRoute
{
    QUuid id = QUuid::createUuid();
    std::optional<QString> participantID{};
};

// The sheet that adds or edits one dividend participant: name, default ratio, an optional link
// to a login member and, for an existing participant, its deactivation. Escape and the close
// button never close it; Cancel always asks.
class DividendParticipantEditor : public LedgerSheet
{
    Q_OBJECT

public:
    DividendParticipantEditor(LedgerStore &store, std::optional<QString> participantID,
                              QWidget *parent = nullptr);

    [[nodiscard]] DividendParticipantEditorModel &model() { return *m_model; }
    [[nodiscard]] DividendEditorFooter *footer() const { return m_footer; }

    void askToDiscard();
    [[nodiscard]] bool holdsUnsavedWork() const override { return true; }
    void askToClose() override { askToDiscard(); }
    void save();
    void reloadLatest();

private:
    void onStoreChanged();
    void forceClose();
    void refresh();
    void fillFields();
    [[nodiscard]] QString copy(const char *key) const;

    LedgerStore &m_store;
    DividendParticipantEditorModel *m_model;
    DividendParticipantEditorModel::Identity m_identity;
    bool m_couldView = false;
    bool m_closing = false;
    quint64 m_shownReloads = 0; // the model's reloads the fields were filled after

    QLabel *m_error;
    QWidget *m_reloadBlock;
    QPushButton *m_reload;
    QLabel *m_uncertain;
    QLabel *m_restricted;
    QWidget *m_form;
    QLineEdit *m_name;
    QLineEdit *m_ratio;
    QComboBox *m_member;
    QLabel *m_locked;
    QCheckBox *m_archive = nullptr;
    DividendEditorFooter *m_footer;
};

// The dividend participants page: every participant with its default ratio, inactive ones
// marked, and for a member who manages the company the add and edit buttons that open the
// participant editor. Shown as a sheet by the dividends page and the capital settings page; it
// closes itself, with its editor, on a company or member change or a lost dividend view right.
class DividendSettingsView : public LedgerSheet
{
    Q_OBJECT

public:
    explicit DividendSettingsView(LedgerStore &store, QWidget *parent = nullptr);

    [[nodiscard]] const std::optional<DividendPersonEditorRoute> &editing() const
    {
        return m_editing;
    }
    [[nodiscard]] DividendParticipantEditor *editor() const { return m_editor; }
    // What the add and edit buttons do: opens the editor for a new route.
    void openEditor(std::optional<QString> participantID);

private:
    void onStoreChanged();
    void rebuild();
    [[nodiscard]] QString copy(const char *key) const;

    LedgerStore &m_store;
    std::optional<DividendPersonEditorRoute> m_editing;
    QPointer<DividendParticipantEditor> m_editor;
    std::optional<QString> m_companyID;
    std::optional<QString> m_memberID;
    bool m_couldView = false;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_host;
};
