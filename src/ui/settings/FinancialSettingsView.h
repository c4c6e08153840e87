/*
 * Keeps a pointer to each label, switch and button the page changes later, and exposes some of
 * them through const accessors that return the live widgets. The page's own behaviour hangs on two
 * overrides of its frame, render() and closeSheets(), while the history sheet is a separate object
 * held through a guarded pointer.
 */
#pragma once

#include "settings/FinancialPageFrame.h"
#include "shared/SignInLabel.h"

#include <QPointer>

class CapitalPageSheet;
class FinancialSettingsModel;
class QCheckBox;

// The company's financial features: shareholder contributions and dividend management, switched
// on or off together in one request, with what the navigation will show for the choice and the
// way to the capital records. Drawn from its FinancialSettingsModel.
class FinancialSettingsView : public FinancialPageFrame
{
    Q_OBJECT

public:
    FinancialSettingsView(LedgerStore &store, bool embeddedInSettings, QWidget *parent = nullptr);

    [[nodiscard]] FinancialSettingsModel &model() const { return *m_model; }
    [[nodiscard]] QCheckBox *contributionsSwitch() const { return m_contributions; }
    [[nodiscard]] QCheckBox *dividendsSwitch() const { return m_dividends; }
    // The conversion to QLabel needs SignInLabel as a complete type, so its header cannot be
    // reduced to a forward declaration.
    [[nodiscard]] QLabel *navigationText() const { return m_navigation; }
    [[nodiscard]] QLabel *legacyHint() const { return m_legacy; }
    [[nodiscard]] QPushButton *historyButton() const { return m_historyButton; }
    [[nodiscard]] QWidget *reviewBox() const { return m_review; }
    [[nodiscard]] QLabel *latestSettings() const;
    [[nodiscard]] QPushButton *loadLatestButton() const { return m_loadLatest; }
    [[nodiscard]] CapitalPageSheet *historySheet() const;

protected:
    void render() override;
    void closeSheets() override;

private:
    void showHistory();

    FinancialSettingsModel *m_model;
    SignInLabel *m_featuresHint;
    SignInLabel *m_contributionsTitle;
    SignInLabel *m_contributionsHint;
    QCheckBox *m_contributions;
    SignInLabel *m_dividendsTitle;
    SignInLabel *m_dividendsHint;
    QCheckBox *m_dividends;
    QLabel *m_navigationSymbol;
    SignInLabel *m_navigation;
    SignInLabel *m_navigationHint;
    SignInLabel *m_legacy;
    QPushButton *m_historyButton;
    // Null until set, unlike the plain pointers around it, which hold no usable value before the
    // constructor fills them.
    SignInLabel *m_historyTitle = nullptr;
    SignInLabel *m_historyHint;
    SignInLabel *m_cashUnchanged;
    QWidget *m_review;
    SignInLabel *m_latest;
    SignInLabel *m_reviewHint;
    QPushButton *m_loadLatest;
    // Turns null by itself when the sheet is destroyed, so test it before use.
    QPointer<CapitalPageSheet> m_historySheet;
};
