#pragma once

#include "foundation/LedgerTheme.h"
#include "shared/SignInPrimaryButton.h"
#include "signin/SignInForm.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class AccessFlowView;
class AuthInputSurface;
class AuthProductIntroduction;
class InterfaceLanguageMenu;
class LedgerStore;
class PendingApplicationView;
class QBoxLayout;
class QDialog;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class SignInLabel;
class SignInLink;

// The page that fills the window while nobody is signed in: log in, apply for a company, join a
// company or reset a password by e-mail code, and, against a service on this machine, open a
// sample company. It reports failures only through the store's error message, which the window
// shows; the window replaces the page as soon as the store holds a session.
class SignInView : public QWidget
{
    Q_OBJECT

public:
    explicit SignInView(LedgerStore &store, QWidget *parent = nullptr);
    ~SignInView() override;

    [[nodiscard]] const SignInForm &form() const { return m_form; }
    [[nodiscard]] bool isSubmitting() const { return m_submitting; }
    // Busy: a request of this page, of its access-code flow or of the store runs.
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] bool isWide() const { return m_wide; }
    [[nodiscard]] bool showsLocalDemo() const;

    void setMode(SignInMode mode);
    // Sends the log-in or the application; does nothing while the form is invalid or busy.
    void submit();
    // Starts the sample company in an identity picked in the chooser.
    void startDemo(const QString &profile);

    // A chooser of the sample company's identity: built for a parent, a locale and the action
    // that receives the picked id. The page opens it from the sample button; the default is
    // the shared identity sheet (DemoIdentitySelection).
    using DemoChooserFactory = std::function<QDialog *(
        QWidget *parent, const QString &locale, std::function<void(const QString &)> select)>;
    void setDemoChooserFactory(DemoChooserFactory factory);

    // At an accessibility text size the page keeps its one-column arrangement at any width.
    void setAccessibilityTextSize(bool large);

    // Controls, for tests.
    [[nodiscard]] AuthInputSurface *emailField() const { return m_email; }
    [[nodiscard]] AuthInputSurface *passwordField() const { return m_password; }
    [[nodiscard]] AuthInputSurface *nameField() const { return m_name; }
    [[nodiscard]] AuthInputSurface *companyNameField() const { return m_companyName; }
    [[nodiscard]] QPushButton *submitButton() const { return m_submit; }
    [[nodiscard]] QPushButton *registerLink() const;
    [[nodiscard]] QPushButton *activateLink() const;
    [[nodiscard]] QPushButton *forgotLink() const;
    [[nodiscard]] QPushButton *backLink() const;
    [[nodiscard]] QPushButton *exampleButton() const { return m_example; }
    [[nodiscard]] QToolButton *connectionButton() const { return m_connection; }
    [[nodiscard]] SignInLabel *passwordRuleLabel() const { return m_passwordRule; }
    [[nodiscard]] SignInLabel *companyNameProblem() const { return m_companyProblem; }
    [[nodiscard]] SignInLabel *nameProblem() const { return m_nameProblem; }
    [[nodiscard]] SignInLabel *emailProblem() const { return m_emailProblem; }
    [[nodiscard]] AccessFlowView *accessFlow() const { return m_accessFlow; }
    [[nodiscard]] PendingApplicationView *pendingView() const { return m_pending; }
    [[nodiscard]] AuthProductIntroduction *introduction() const;
    [[nodiscard]] QWidget *formColumn() const { return m_formColumn; }
    [[nodiscard]] QWidget *secondaryActions() const { return m_secondary; }
    [[nodiscard]] int contentTopPadding() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    [[nodiscard]] LedgerTheme::ColorScheme scheme() const;
    void applySurface();
    void buildTopBar(QVBoxLayout *root);
    void buildForm();
    void buildSecondaryActions();
    void updateArrangement();
    void refreshTexts();
    void render();
    void applyFocus();
    void updateFocusChain();
    void setSubmitting(bool submitting);
    void startAccessFlow();
    void openDemoChooser();
    void openConnectionSettings();
    void returnPressed(const QString &field);

    static QCoro::Task<> send(QPointer<SignInView> self, QPointer<LedgerStore> store,
                              SignInMode mode, QString name, QString email, QString password,
                              QString companyName);
    static QCoro::Task<> runDemo(QPointer<SignInView> self, QPointer<LedgerStore> store,
                                 QString profile);

    LedgerStore &m_store;
    SignInForm m_form;
    bool m_submitting = false;
    bool m_chooseDemo = false;
    std::optional<QString> m_pendingDemoProfile;
    bool m_wide = false;
    bool m_arranged = false;
    bool m_accessibilityTextSize = false;
    bool m_focusAfterLock = false;
    DemoChooserFactory m_demoChooserFactory;

    QWidget *m_topBar = nullptr;
    QToolButton *m_connection = nullptr;
    InterfaceLanguageMenu *m_languageMenu = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_page = nullptr;
    QVBoxLayout *m_pageLayout = nullptr;
    QWidget *m_entry = nullptr;
    QBoxLayout *m_entryLayout = nullptr;
    QWidget *m_wideIntroductionFrame = nullptr;
    AuthProductIntroduction *m_wideIntroduction = nullptr;
    AuthProductIntroduction *m_narrowIntroduction = nullptr;
    QWidget *m_formColumn = nullptr;
    QVBoxLayout *m_formColumnLayout = nullptr;
    QVBoxLayout *m_mainStackLayout = nullptr;

    PendingApplicationView *m_pending = nullptr;
    SignInLink *m_back = nullptr;
    QWidget *m_accessFlowHost = nullptr;
    AccessFlowView *m_accessFlow = nullptr;
    QWidget *m_heading = nullptr;
    SignInLabel *m_title = nullptr;
    SignInLabel *m_loginHint = nullptr;
    QWidget *m_fields = nullptr;
    QVBoxLayout *m_fieldsLayout = nullptr;
    QWidget *m_companyBlock = nullptr;
    SignInLabel *m_companyLabel = nullptr;
    AuthInputSurface *m_companyName = nullptr;
    SignInLabel *m_companyProblem = nullptr;
    QWidget *m_nameBlock = nullptr;
    SignInLabel *m_nameLabel = nullptr;
    AuthInputSurface *m_name = nullptr;
    SignInLabel *m_nameProblem = nullptr;
    SignInLabel *m_emailLabel = nullptr;
    AuthInputSurface *m_email = nullptr;
    SignInLabel *m_emailProblem = nullptr;
    SignInLabel *m_passwordLabel = nullptr;
    SignInLink *m_forgot = nullptr;
    AuthInputSurface *m_password = nullptr;
    SignInLabel *m_passwordRule = nullptr;
    SignInLabel *m_registerHint = nullptr;
    SignInPrimaryButton *m_submit = nullptr;
    QWidget *m_links = nullptr;
    SignInLink *m_register = nullptr;
    SignInLink *m_activate = nullptr;

    QWidget *m_secondary = nullptr;
    QPushButton *m_example = nullptr;
    SignInLabel *m_demoHint = nullptr;
};
