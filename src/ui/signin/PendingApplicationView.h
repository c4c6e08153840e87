#pragma once

#include "model/PendingCompanyRegistration.h"

#include <QWidget>

#include <optional>

class LedgerStore;
class QPushButton;
class SignInLabel;
class SignInValue;

// Shown on the sign-in page while a company application awaits review: what the service
// registered, and the way back to the log-in form. It keeps no state of its own.
class PendingApplicationView : public QWidget
{
    Q_OBJECT

public:
    explicit PendingApplicationView(LedgerStore &store, QWidget *parent = nullptr);
    ~PendingApplicationView() override;

    // The sign-in page's busy state (its own request or the store's).
    void setBusy(bool busy);
    // The application shown: what the service registered, not what was typed.
    void setRecord(const std::optional<PendingCompanyRegistration> &record);
    // Texts follow the store's locale.
    void refresh();

    [[nodiscard]] QPushButton *backButton() const { return m_back; }
    [[nodiscard]] QString companyNameText() const;
    [[nodiscard]] QString emailText() const;
    [[nodiscard]] QString applicationIDText() const;

signals:
    // The application was forgotten; the sign-in page returns to its log-in form.
    void backToLogin();

protected:
    void changeEvent(QEvent *event) override;

private:
    LedgerStore &m_store;
    std::optional<PendingCompanyRegistration> m_record;
    QWidget *m_icon;
    SignInLabel *m_title;
    SignInLabel *m_status;
    SignInLabel *m_hint;
    SignInLabel *m_companyLabel;
    SignInValue *m_companyValue;
    SignInLabel *m_emailLabel;
    SignInValue *m_emailValue;
    SignInLabel *m_idLabel;
    SignInValue *m_idValue;
    QPushButton *m_back;
};
