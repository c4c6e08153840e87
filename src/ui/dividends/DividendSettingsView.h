#pragma once

#include "dividends/DividendParticipantEditor.h"
#include "foundation/LedgerSheet.h"

#include <QPointer>
#include <QUuid>

#include <optional>

class LedgerStore;
class QVBoxLayout;

// One opening of the participant editor: a fresh id per tap, so the same participant opens a
// new editor every time; no participant id adds one.
struct DividendPersonEditorRoute
{
    QUuid id = QUuid::createUuid();
    std::optional<QString> participantID{};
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
    void rebuild();
    [[nodiscard]] QString copy(const char *key) const;

    LedgerStore &m_store;
    std::optional<DividendPersonEditorRoute> m_editing;
    QPointer<DividendParticipantEditor> m_editor;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_host;
};
