#pragma once

#include "foundation/FieldError.h"
#include "foundation/LedgerSheet.h"

#include <QPointer>
#include <QString>

#include <optional>

class AccountAssignmentFields;
class AccountDraftModel;
class AccountFundingFields;
class LedgerStore;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;

// What both account sheets do around their draft, drawn from an AccountDraftModel: the title,
// the name field, the currency search, the purpose and funding sections and the red message; the
// question before a draft is dropped; Ctrl+Return saves. While a request runs, while its outcome
// is unknown and while the store is busy, the draft takes no input; the sheet cannot be dismissed
// while a draft would be lost.
class AccountSheet : public LedgerSheet
{
    Q_OBJECT

public:
    [[nodiscard]] bool holdsUnsavedWork() const override;
    void askToClose() override;
    void reject() override;

    [[nodiscard]] QLineEdit *nameField() const { return m_name; }
    // Why the name cannot be saved, under the name field.
    [[nodiscard]] FieldError *nameProblem() const { return m_nameProblem; }
    [[nodiscard]] QLineEdit *searchField() const { return m_search; }
    [[nodiscard]] AccountAssignmentFields *assignment() const { return m_assignment; }
    [[nodiscard]] AccountFundingFields *funding() const { return m_funding; }
    // Cancel: leaves, asking first when a draft would be lost.
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QMessageBox *discardConfirmation() const;

protected:
    // `accountID` is the account being changed; none while one is created.
    AccountSheet(LedgerStore &store, AccountDraftModel *draft, std::optional<QString> accountID,
                 QSize size, bool resizesWithContent, QWidget *parent);

    // Follows the draft and the store from now on and draws the sheet; called once the sheet
    // has placed its widgets.
    void finishBuilding();
    virtual void render() = 0;
    // The answer that keeps the draft in the question before it is dropped.
    [[nodiscard]] virtual QString keepDraftTitle() const = 0;

    // Leaves at once without a draft or once held, otherwise after the question.
    void cancel();
    void finish();
    void startSave();
    [[nodiscard]] AccountDraftModel &draft() const { return m_draft; }

    // The parts of render() both sheets share.
    void renderDraft();
    void renderMessage(QLabel *label) const;
    [[nodiscard]] bool draftEditable() const;
    void publishDraftState();

    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

    LedgerStore &m_store;
    QLabel *m_title;
    QLineEdit *m_name;
    FieldError *m_nameProblem;
    QLineEdit *m_search;
    AccountAssignmentFields *m_assignment;
    AccountFundingFields *m_funding;
    QPushButton *m_cancel;

private:
    AccountDraftModel &m_draft;
    QPointer<QMessageBox> m_confirmation;
    bool m_done = false;
    bool m_built = false;
};
