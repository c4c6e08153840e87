#pragma once

#include "model/FinancialSettings.h"
#include "settings/FinancialPageModel.h"

#include <QString>

#include <optional>

// The undrawn half of the financial features page: the two switches as edited, the settings
// they were taken from, and the one "configure" command whose outcome may still be unknown. A
// command is sent with the revision it started from, so another member's change in between is
// reviewed rather than overwritten.
class FinancialSettingsModel : public FinancialPageModel
{
    Q_OBJECT

public:
    explicit FinancialSettingsModel(LedgerStore &store, QObject *parent = nullptr);

    [[nodiscard]] bool contributions() const { return m_contributions; }
    [[nodiscard]] bool dividends() const { return m_dividends; }
    [[nodiscard]] bool saved() const { return m_saved; }
    [[nodiscard]] bool needsReview() const { return m_needsReview; }
    [[nodiscard]] bool history() const { return m_history; }

    void setContributions(bool on);
    void setDividends(bool on);
    void setHistory(bool shown);

    // Derived state.
    [[nodiscard]] bool dirty() const;
    // Whether save() would send anything now.
    [[nodiscard]] bool canSave() const;
    // The switches take no input.
    [[nodiscard]] bool switchesLocked() const;
    [[nodiscard]] bool holdsWork() const override
    {
        return m_saving || dirty() || m_pending.has_value();
    }
    // The review box shows: a conflict was answered and nothing is held.
    [[nodiscard]] bool showsReview() const { return m_needsReview && !m_pending; }
    // Settings that were never configured keep the old navigation until the first save.
    [[nodiscard]] bool showsLegacyHint() const;
    [[nodiscard]] bool showsPrimary() const override;
    [[nodiscard]] bool primaryEnabled() const override { return canSave(); }
    [[nodiscard]] bool messageIsNotice() const override { return m_saved; }

    // Texts.
    [[nodiscard]] QString navigationKey() const;
    [[nodiscard]] QString latestSettingsDescription() const;
    [[nodiscard]] QString primaryTitle() const override;

    // The first appearance takes the store's settings; a page shown again keeps its edits.
    void appear() override;
    void synchronize();
    void save();
    void primary() override { save(); }
    // Review mode's way back: the store's latest settings replace the member's choice.
    void loadLatest();
    // For the screen gallery: the page as after a conflict. Nothing is sent.
    void showConflictPreview();

protected:
    [[nodiscard]] FinancialSettingsCommand draftCommand() const override;
    void succeeded() override;
    void refused(const std::exception_ptr &failure) override;
    void leaveCompany() override { m_history = false; }

private:
    void snapshotChanged();

    bool m_contributions = false;
    bool m_dividends = false;
    bool m_originalContributions = false;
    bool m_originalDividends = false;
    bool m_saved = false;
    bool m_needsReview = false;
    bool m_history = false;

    // What the page last saw of the store, to tell which change arrived.
    std::optional<FinancialSettings> m_seenSettings;
    bool m_seenCapitalAccess = false;
};
