#pragma once

#include "foundation/LedgerSheet.h"
#include "settings/BookkeepingSetupRows.h"
#include "settings/FinancialPageFrame.h"
#include "shared/SignInLabel.h"

#include <QMap>
#include <QPointer>

class BookkeepingSetupModel;
class QComboBox;
class QDateEdit;
class QSettings;
class QToolButton;

// The company's bookkeeping start: the day the books count from and the starting point,
// confirmed once; below it the follow-up steps (each account's opening balance, the fund
// accounts and the historical capital details). Drawn from its BookkeepingSetupModel.
class BookkeepingSetupView : public FinancialPageFrame
{
    Q_OBJECT

public:
    BookkeepingSetupView(LedgerStore &store, bool embeddedInSettings, QWidget *parent = nullptr);

    // Where the fund-accounts step remembers the entry form's choices (the workspace's user
    // settings); until one is given the step uses the application's own settings.
    void setEntryDefaults(QSettings *defaults) { m_entryDefaults = defaults; }

    [[nodiscard]] BookkeepingSetupModel &model() const { return *m_model; }
    [[nodiscard]] QComboBox *modePicker() const { return m_modePicker; }
    [[nodiscard]] QDateEdit *datePicker() const { return m_datePicker; }
    [[nodiscard]] QWidget *startForm() const { return m_editable; }
    [[nodiscard]] QWidget *confirmedForm() const { return m_confirmed; }
    [[nodiscard]] QLabel *confirmedDate() const;
    [[nodiscard]] QWidget *confirmedModeRow() const { return m_confirmedModeRow; }
    [[nodiscard]] QLabel *confirmedMode() const;
    [[nodiscard]] QLabel *modeHint() const;
    [[nodiscard]] QPushButton *accountsButton() const { return m_accounts; }
    [[nodiscard]] QToolButton *historyDisclosure() const { return m_disclosure; }
    [[nodiscard]] QPushButton *capitalButton() const { return m_capital; }
    [[nodiscard]] LedgerSheet *followUpSheet() const { return m_followUp; }
    // The row of one account and currency: its button or its status text; none when not listed.
    [[nodiscard]] QWidget *openingTrailing(const QString &accountID, const QString &currency) const;
    [[nodiscard]] QStringList listedAccountNames() const;

protected:
    void render() override;
    void closeSheets() override;

private:
    void applyDisclosureSymbol();
    void renderOpenings();
    void showFollowUp();
    LedgerSheet *makeAccountsSheet();
    QSettings &entryDefaults();

    BookkeepingSetupModel *m_model;
    SignInLabel *m_setupHint;
    QWidget *m_editable;
    SignInLabel *m_modeLabel;
    QComboBox *m_modePicker;
    SignInLabel *m_modeHint;
    SignInLabel *m_dateLabel;
    QDateEdit *m_datePicker;
    SignInLabel *m_dateLimit;
    QWidget *m_confirmed;
    SignInLabel *m_confirmedDateLabel;
    SignInLabel *m_confirmedDate;
    QWidget *m_confirmedModeRow;
    SignInLabel *m_confirmedModeLabel;
    SignInLabel *m_confirmedMode;
    SignInLabel *m_initialized;
    SignInLabel *m_dateLocked;
    SignInLabel *m_openingTitle;
    SignInLabel *m_openingHint;
    QWidget *m_openingList;
    QVBoxLayout *m_openingLayout;
    SignInLabel *m_openingScope;
    QPushButton *m_accounts;
    QToolButton *m_disclosure;
    QWidget *m_historyBody;
    SignInLabel *m_historyHint;
    QPushButton *m_capital;
    SignInLabel *m_dividendHint;
    QPointer<LedgerSheet> m_followUp;
    QSettings *m_entryDefaults = nullptr;
    std::optional<SetupDestination> m_followUpShown;
    QList<SetupOpeningBlock> m_shownBlocks;
    QString m_shownLocale;
    bool m_shownOpeningEnabled = false;
    QMap<QString, QWidget *> m_trailing;
};
