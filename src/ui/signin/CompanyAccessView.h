#pragma once

#include "foundation/LedgerSheet.h"
#include "signin/CompanyAccessForm.h"

#include <QPointer>

#include <QCoroTask>

#include <functional>

class LedgerStore;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class SignInLabel;

// The sheet in which a signed-in user switches to another of their companies, joins a company
// with an invitation code after seeing where it leads, or applies for another company. It keeps
// only its own form state; switching and joining replace the store's snapshot and close it.
class CompanyAccessView : public LedgerSheet
{
    Q_OBJECT

public:
    explicit CompanyAccessView(LedgerStore &store, QWidget *parent = nullptr);
    ~CompanyAccessView() override;

    [[nodiscard]] const CompanyAccessForm &form() const { return m_form; }
    // Shows a given state of the sheet (the gallery's screens); the request id stays.
    void setForm(const CompanyAccessForm &form);

    // The actions; each does nothing while another of the sheet's actions runs.
    void switchTo(const QString &companyID);
    void preview();
    void join();
    void apply();

    // Controls, for tests.
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    [[nodiscard]] QList<QPushButton *> companyRows() const { return m_rows; }
    [[nodiscard]] QLineEdit *codeField() const { return m_code; }
    [[nodiscard]] QPushButton *previewButton() const { return m_preview; }
    [[nodiscard]] QPushButton *joinButton() const { return m_join; }
    [[nodiscard]] QLineEdit *companyNameField() const { return m_companyName; }
    [[nodiscard]] QPushButton *applyButton() const { return m_apply; }
    [[nodiscard]] SignInLabel *companyNameProblem() const { return m_companyProblem; }
    [[nodiscard]] QToolButton *invitationDisclosure() const { return m_invitationToggle; }
    [[nodiscard]] QToolButton *createDisclosure() const { return m_createToggle; }
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] QStringList pendingLines() const;

private:
    using Work = std::function<QCoro::Task<>(QPointer<CompanyAccessView>, LedgerStore *)>;

    void perform(Work work);
    static QCoro::Task<> run(QPointer<CompanyAccessView> self, LedgerStore *store, Work work);
    void finish(const std::exception_ptr &failure);
    void setSheetBusy(bool busy);
    void render();
    void rebuildRows();
    void refreshTexts();

    LedgerStore &m_store;
    CompanyAccessForm m_form;

    SignInLabel *m_title;
    QPushButton *m_close;
    QWidget *m_balance;
    QWidget *m_content;
    SignInLabel *m_joinedHeader;
    SignInLabel *m_scopeHint;
    QVBoxLayout *m_rowsLayout;
    QList<QPushButton *> m_rows;
    SignInLabel *m_addHeader;
    QToolButton *m_invitationToggle;
    QWidget *m_invitationBody;
    SignInLabel *m_codeLabel;
    QLineEdit *m_code;
    SignInLabel *m_inviteCompany;
    SignInLabel *m_inviteEmail;
    QPushButton *m_join;
    QPushButton *m_preview;
    QToolButton *m_createToggle;
    QWidget *m_createBody;
    QWidget *m_pendingBox;
    SignInLabel *m_pendingTitle;
    SignInLabel *m_pendingName;
    SignInLabel *m_pendingHint;
    QWidget *m_applyBox;
    SignInLabel *m_companyNameLabel;
    QLineEdit *m_companyName;
    SignInLabel *m_companyProblem;
    SignInLabel *m_registerHint;
    QPushButton *m_apply;
    SignInLabel *m_error;
};
