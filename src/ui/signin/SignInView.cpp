/*
 * Shows the signed-out page and runs what can be started from it: log-in, application, access-code
 * flow, sample company and service address. The constructor builds the lasting widgets once; after
 * that the inputs copy their texts into m_form, and render() derives what is visible, enabled and
 * worded from m_form, the store and m_submitting. A change of mode goes through setMode(), which
 * also replaces the access flow, and a change of size goes through updateArrangement(). Requests
 * run as coroutines with guarded pointers, because the page or the store may be gone when they
 * resume.
 */
#include "signin/SignInView.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/FocusChain.h"
#include "foundation/FormMessage.h"
#include "foundation/InterfaceFonts.h"
#include "foundation/InterfaceLanguageViews.h"
#include "foundation/L.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTheme.h"
#include "foundation/ShellCopy.h"
#include "foundation/SymbolIcon.h"
#include "shared/SignInLabel.h"
#include "shared/SignInPrimaryButton.h"
#include "signin/AccessFlowCopy.h"
#include "signin/AccessFlowView.h"
#include "signin/AuthEntryCopy.h"
#include "signin/AuthInputSurface.h"
#include "signin/AuthProductIntroduction.h"
#include "signin/DemoIdentitySelection.h"
#include "signin/PendingApplicationView.h"
#include "signin/SampleCompanyOffer.h"
#include "signin/ServiceAddressSheet.h"
#include "signin/SignInLayout.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Style = LedgerTextSize::TextStyle;

// The thin separator between the two links under the log-in form.
class RuleMark : public QWidget
{
public:
    explicit RuleMark(QWidget *parent) : QWidget(parent) { setFixedSize(1, 14); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The colour is looked up at each paint, so the line follows a change between light and
        // dark.
        QPainter(this).fillRect(rect(), LedgerTheme::rule(LedgerTheme::scheme(palette())));
    }
};

// The links under the log-in form: side by side with the rule between them while both fit the
// form's width, otherwise one above the other without it, each centred.
class SignInLinksRow : public QWidget
{
public:
    explicit SignInLinksRow(QWidget *parent)
        : QWidget(parent), m_line(new QBoxLayout(QBoxLayout::LeftToRight, this)),
          m_rule(new RuleMark(this))
    {
        m_line->setContentsMargins(0, 0, 0, 0);
        m_line->setSpacing(kSpacing);
    }

    // To be called once, after both links exist: a second call would add further items to the row.
    // The stretches at both ends keep the content centred.
    void setLinks(QWidget *first, QWidget *second)
    {
        m_first = first;
        m_second = second;
        m_line->addStretch(1);
        m_line->addWidget(first, 0, Qt::AlignCenter);
        m_line->addWidget(m_rule, 0, Qt::AlignCenter);
        m_line->addWidget(second, 0, Qt::AlignCenter);
        m_line->addStretch(1);
    }

    // Asks for the one-line width. Links 120 and 150 wide need 120 + 1 + 150 + 2 * 16 = 303, which
    // fits a form 380 wide but not one of 280.
    [[nodiscard]] QSize sizeHint() const override
    {
        return { sideBySideWidth(), heightForWidth(sideBySideWidth()) };
    }
    // The minimum is the wider link alone, not both side by side. Otherwise the row could never be
    // made narrow enough to stack.
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        if (!m_first)
            return QWidget::minimumSizeHint();
        return { std::max(m_first->sizeHint().width(), m_second->sizeHint().width()),
                 minimumHeight() };
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Works from the width it is asked about, not from the present direction, because a layout may
    // ask about widths the row does not have yet. With links 20 high and a minimum height of 44,
    // one line gives 44 and the stack gives 20 + 8 + 20 = 48.
    [[nodiscard]] int heightForWidth(int width) const override
    {
        if (!m_first)
            return minimumHeight();
        const int first = m_first->sizeHint().height();
        const int second = m_second->sizeHint().height();
        const int height
            = fitsSideBySide(width) ? std::max(first, second) : first + kSpacing / 2 + second;
        return std::max(minimumHeight(), height);
    }

protected:
    bool event(QEvent *event) override
    {
        // A new width, or new words in the links, may change how they stand.
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            arrange();
        return QWidget::event(event);
    }

private:
    static constexpr int kSpacing = 16;

    // The rule's width is fixed, so the sum is the same while the rule is hidden. The row can
    // therefore find its way back from the stack to one line.
    [[nodiscard]] int sideBySideWidth() const
    {
        if (!m_first)
            return 0;
        return m_first->sizeHint().width() + m_rule->width() + m_second->sizeHint().width()
            + 2 * kSpacing;
    }
    [[nodiscard]] bool fitsSideBySide(int width) const { return sideBySideWidth() <= width; }

    // Brings direction, spacing and rule into line with the current width and the links' current
    // size hints.
    void arrange()
    {
        if (!m_first)
            return;
        const bool beside = fitsSideBySide(width());
        const auto direction = beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // Leaving when nothing changes is what ends the cycle: the calls below invalidate the
        // layout, which sends another LayoutRequest and so leads back here.
        if (m_line->direction() == direction)
            return;
        m_line->setDirection(direction);
        m_line->setSpacing(beside ? kSpacing : kSpacing / 2);
        m_rule->setVisible(beside);
        // The parent has to ask for the height again, since the stack and the single line differ
        // in height.
        updateGeometry();
    }

    QBoxLayout *m_line;
    QWidget *m_rule;
    // Both links are null until setLinks(). They are set together, so the methods above test only
    // this one.
    QWidget *m_first = nullptr;
    QWidget *m_second = nullptr;
};

QVBoxLayout *columnLayout(QWidget *widget, int spacing)
{
    auto *layout = edgeColumn(widget, spacing);
    return layout;
}

// A field block: the label row over the framed input.
QWidget *fieldBlock(QWidget *parent, QWidget *labelRow, AuthInputSurface *input)
{
    // Adding the row and the input to the layout makes the block their parent, whatever parent
    // they were created with. Hiding the block therefore hides label, input and message together.
    auto *block = new QWidget(parent);
    QVBoxLayout *layout = columnLayout(block, 6);
    layout->addWidget(labelRow);
    layout->addWidget(input);
    return block;
}

SignInLabel *fieldLabel(QWidget *parent)
{
    auto *label = new SignInLabel(Style::subheadline, SignInTone::ink, true, parent);
    label->setWeight(QFont::Medium);
    return label;
}

// The reason under a field's input that keeps the form from being sent; hidden while there is
// none.
SignInLabel *fieldProblem(QWidget *block)
{
    // Must be called after fieldBlock(), which gives the block its layout; being added last puts
    // the message under the input. Its text comes from render().
    auto *problem = new SignInLabel(Style::caption, SignInTone::danger, true, block);
    problem->hide();
    block->layout()->addWidget(problem);
    return problem;
}

// Large desktop text stands in for the accessibility text sizes of other platforms.
bool desktopUsesLargeText()
{
    return InterfaceFonts::isLargeText(QApplication::font());
}

} // namespace

// The text size is read from the application font once, here; later changes come through
// setAccessibilityTextSize(). The last steps have an order: the widgets exist first, then the
// focus chain, the colours, the texts and the arrangement, and the focus comes at the end.
SignInView::SignInView(LedgerStore &store, QWidget *parent)
    : QWidget(parent), m_store(store), m_accessibilityTextSize(desktopUsesLargeText())
{
    auto *root = edgeColumn(this, 0);
    buildTopBar(root);

    m_scroll = makeVerticalScroll(new QScrollArea(this));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("signInPage"));
    m_page->setAutoFillBackground(false);
    m_pageLayout = new QVBoxLayout(m_page);
    m_pageLayout->setSpacing(0);
    m_entry = new QWidget(m_page);
    m_entry->setObjectName(QStringLiteral("signInEntry"));
    m_entryLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_entry);
    m_entryLayout->setContentsMargins(0, 0, 0, 0);
    // Stretches on both sides centre the content; an aligned item would lose its
    // height-for-width and squeeze the wrapped texts.
    auto *centred = new QHBoxLayout;
    centred->setSpacing(0);
    centred->addStretch(1);
    centred->addWidget(m_entry);
    centred->addStretch(1);
    m_pageLayout->addLayout(centred);
    m_pageLayout->addStretch(1);
    // The page was created without a parent; from here the scroll area owns it.
    m_scroll->setWidget(m_page);
    root->addWidget(m_scroll, 1);

    const QString locale = store.locale();
    // Both introductions are built now and live as long as the page. updateArrangement() shows one
    // of them at a time, so changing columns creates nothing.
    m_wideIntroductionFrame = new QWidget(m_entry);
    m_wideIntroductionFrame->setObjectName(QStringLiteral("signInIntroduction"));
    auto *introductionLayout = columnLayout(m_wideIntroductionFrame, 0);
    introductionLayout->setContentsMargins(0, SignInLayout::kIntroductionTopPadding, 0, 0);
    m_wideIntroduction = new AuthProductIntroduction(locale, true, m_wideIntroductionFrame);
    introductionLayout->addWidget(m_wideIntroduction);
    m_wideIntroductionFrame->setFixedWidth(SignInLayout::kIntroductionWidth);
    m_narrowIntroduction = new AuthProductIntroduction(locale, false, m_entry);

    m_formColumn = new QWidget(m_entry);
    m_formColumn->setObjectName(QStringLiteral("signInFormColumn"));
    m_formColumnLayout = columnLayout(m_formColumn, 24);
    auto *mainStack = new QWidget(m_formColumn);
    mainStack->setObjectName(QStringLiteral("signInMainStack"));
    m_mainStackLayout = columnLayout(mainStack, 20);
    m_formColumnLayout->addWidget(mainStack);
    // The order of these two calls is the order on screen. buildForm() fills the main stack, the
    // secondary actions go below it, and the stretch after them takes up the remaining height.
    buildForm();
    buildSecondaryActions();
    m_formColumnLayout->addStretch(1);

    m_entryLayout->addWidget(m_wideIntroductionFrame, 0, Qt::AlignTop);
    m_entryLayout->addWidget(m_narrowIntroduction);
    m_entryLayout->addWidget(m_formColumn, 0, Qt::AlignTop);

    // The form remembers which input the user is in, so a redraw never moves the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Focus that moves to a button, or out of the application, where now is null, matches no
        // entry. The last input stays remembered and can get the keyboard back.
        const std::pair<QWidget *, QString> inputs[] = {
            { m_companyName, SignInForm::kCompanyNameField },
            { m_name, SignInForm::kNameField },
            { m_email, SignInForm::kEmailField },
            { m_password, SignInForm::kPasswordField },
        };
        for (const auto &[input, id] : inputs) {
            if (input == now)
                m_form.focusedField = id;
        }
    });
    connect(&store, &LedgerStore::isBusyChanged, this, &SignInView::render);
    connect(&store, &LedgerStore::pendingCompanyRegistrationChanged, this, &SignInView::render);
    // A new language needs every text again. refreshTexts() ends with render(), so this signal
    // needs no second connection.
    connect(&store, &LedgerStore::preferredAppLocaleChanged, this, &SignInView::refreshTexts);
    connect(&store, &LedgerStore::serverURLChanged, this, &SignInView::render);

    // The usual chooser; setDemoChooserFactory() can put another in its place before the link is
    // used.
    m_demoChooserFactory = [](QWidget *parent, const QString &locale,
                              std::function<void(const QString &)> select) -> QDialog * {
        return new DemoIdentitySelection(locale, std::move(select), parent);
    };
    m_form.focusedField = SignInForm::kEmailField;
    updateFocusChain();
    applySurface();
    refreshTexts();
    // The first call always arranges and renders, because m_arranged is still false. It also sets
    // m_wide, on which the title's words and font depend.
    updateArrangement();
    applyFocus();
}

// The inputs and links sit several widgets deep, so the search has to cover all levels and not
// only the direct children.
SignInView::~SignInView()
{
    // Children are destroyed after this object's members; their last signals (focus and text
    // changes as they go) must not reach the half-destroyed page.
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

void SignInView::buildTopBar(QVBoxLayout *root)
{
    m_topBar = new QWidget(this);
    m_topBar->setObjectName(QStringLiteral("signInTopBar"));
    auto *bar = new QHBoxLayout(m_topBar);
    bar->setSpacing(12);
    bar->addStretch(1);
    m_connection = new QToolButton(m_topBar);
    m_connection->setAutoRaise(true);
    m_connection->setFont(LedgerTextSize::font(Style::caption));
    bar->addWidget(m_connection);
    m_languageMenu = new InterfaceLanguageMenu(m_topBar);
    bar->addWidget(m_languageMenu);
    root->addWidget(m_topBar);
    connect(
        m_languageMenu, &InterfaceLanguageMenu::languageChosen, this, [this](const QString &code) {
            // An empty code is handed on as no language at all, not as a language with an empty
            // name. The new words arrive through preferredAppLocaleChanged, not from here.
            m_store.setAppLanguage(code.isEmpty() ? std::nullopt : std::optional<QString>(code));
        });
    connect(m_connection, &QToolButton::clicked, this, &SignInView::openConnectionSettings);
}

// Puts everything the main stack can show into one column, from the pending application down to
// the links; render() then picks the visible parts. Texts are left to refreshTexts(). No input may
// get a text here once the signals are connected, because that calls render(), which uses widgets
// that buildSecondaryActions() has yet to create.
void SignInView::buildForm()
{
    QWidget *mainStack = m_mainStackLayout->parentWidget();

    m_pending = new PendingApplicationView(m_store, mainStack);
    m_mainStackLayout->addWidget(m_pending);
    connect(m_pending, &PendingApplicationView::backToLogin, this, [this] {
        // These steps stand here in place of setMode(), which does nothing when the form is
        // already in log-in mode. The form and the input each hold the password, so both have to
        // drop it.
        m_form.returnToLogin();
        m_password->clear();
        startAccessFlow();
        render();
        applyFocus();
    });

    m_back = new SignInLink(Style::subheadline, mainStack);
    m_back->setSymbol(QStringLiteral("chevron.left"));
    m_back->setMinimumHeight(32);
    m_mainStackLayout->addWidget(m_back, 0, Qt::AlignLeading);
    connect(m_back, &QPushButton::clicked, this, [this] { setMode(SignInMode::login); });

    // The host keeps the flow's place in the column, while startAccessFlow() replaces the view
    // inside it.
    m_accessFlowHost = new QWidget(mainStack);
    columnLayout(m_accessFlowHost, 0);
    m_mainStackLayout->addWidget(m_accessFlowHost);

    m_heading = new QWidget(mainStack);
    QVBoxLayout *heading = columnLayout(m_heading, 7);
    m_title = new SignInLabel(Style::title1, SignInTone::ink, true, m_heading);
    m_title->setWeight(QFont::DemiBold);
    m_loginHint = new SignInLabel(Style::subheadline, SignInTone::muted, true, m_heading);
    heading->addWidget(m_title);
    heading->addWidget(m_loginHint);
    m_mainStackLayout->addWidget(m_heading);

    m_fields = new QWidget(mainStack);
    m_fieldsLayout = columnLayout(m_fields, 20);
    m_companyLabel = fieldLabel(m_fields);
    m_companyName = new AuthInputSurface(m_fields);
    m_companyBlock = fieldBlock(m_fields, m_companyLabel, m_companyName);
    m_companyProblem = fieldProblem(m_companyBlock);
    m_nameLabel = fieldLabel(m_fields);
    m_name = new AuthInputSurface(m_fields);
    m_nameBlock = fieldBlock(m_fields, m_nameLabel, m_name);
    m_nameProblem = fieldProblem(m_nameBlock);
    m_emailLabel = fieldLabel(m_fields);
    m_email = new AuthInputSurface(m_fields);
    // These hints only advise an input method or on-screen keyboard; they do not check the text.
    // That is left to the form's emailRefusal() and valid().
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase
                                 | Qt::ImhNoPredictiveText);
    QWidget *emailBlock = fieldBlock(m_fields, m_emailLabel, m_email);
    m_emailProblem = fieldProblem(emailBlock);

    auto *passwordRow = new QWidget(m_fields);
    auto *passwordRowLayout = edgeRow(passwordRow, 8);
    m_passwordLabel = fieldLabel(passwordRow);
    // The link shares a row with the password label, and the label's stretch of 1 pushes it to the
    // far end. It is created before the password input, which is one reason why the tab order is
    // set by hand.
    m_forgot = new SignInLink(Style::caption, passwordRow);
    passwordRowLayout->addWidget(m_passwordLabel, 1, Qt::AlignVCenter);
    passwordRowLayout->addWidget(m_forgot, 0, Qt::AlignVCenter);
    m_password = new AuthInputSurface(m_fields);
    // Masked, never offered to input methods, and kept only while the field shows it.
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData
                                    | Qt::ImhNoPredictiveText);
    QWidget *passwordBlock = fieldBlock(m_fields, passwordRow, m_password);
    m_passwordRule = new SignInLabel(Style::caption, SignInTone::muted, true, passwordBlock);
    passwordBlock->layout()->addWidget(m_passwordRule);

    // The order of this list is the order of the fields on screen.
    for (QWidget *block : { m_companyBlock, m_nameBlock, emailBlock, passwordBlock })
        m_fieldsLayout->addWidget(block);
    m_mainStackLayout->addWidget(m_fields);

    m_registerHint = new SignInLabel(Style::caption, SignInTone::muted, true, mainStack);
    m_mainStackLayout->addWidget(m_registerHint);

    m_submit = new SignInPrimaryButton(mainStack);
    m_mainStackLayout->addWidget(m_submit);

    // SignInLinksRow is known only in this file, so setLinks() is called through a local pointer
    // of that type.
    auto *links = new SignInLinksRow(mainStack);
    m_links = links;
    m_links->setMinimumHeight(44);
    m_register = new SignInLink(Style::subheadline, m_links);
    m_activate = new SignInLink(Style::subheadline, m_links);
    links->setLinks(m_register, m_activate);
    m_mainStackLayout->addWidget(m_links);

    const std::pair<AuthInputSurface *, QString> inputs[] = {
        { m_companyName, SignInForm::kCompanyNameField },
        { m_name, SignInForm::kNameField },
        { m_email, SignInForm::kEmailField },
        { m_password, SignInForm::kPasswordField },
    };
    for (const auto &[input, id] : inputs) {
        // Each connection keeps its own copy of the id, since the array ends with this function.
        const QString field = id;
        connect(input, &QLineEdit::returnPressed, this, [this, field] { returnPressed(field); });
    }
    // textChanged is also emitted when code sets or clears the text, unlike textEdited. The form
    // therefore follows the input in both cases, for all four inputs.
    connect(m_companyName, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_form.companyName = text;
        render();
    });
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_form.name = text;
        render();
    });
    connect(m_email, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_form.email = text;
        render();
    });
    connect(m_password, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_form.password = text;
        render();
    });
    connect(m_forgot, &QPushButton::clicked, this, [this] { setMode(SignInMode::reset); });
    connect(m_register, &QPushButton::clicked, this, [this] { setMode(SignInMode::registration); });
    connect(m_activate, &QPushButton::clicked, this, [this] { setMode(SignInMode::join); });
    connect(m_submit, &QPushButton::clicked, this, &SignInView::submit);
}

// Builds the offer of the sample company under the main stack. It is visible only while
// showsLocalDemo() holds, which render() asks each time.
void SignInView::buildSecondaryActions()
{
    m_secondary = new QWidget(m_formColumn);
    QVBoxLayout *layout = columnLayout(m_secondary, 0);
    layout->setContentsMargins(4, 0, 4, 0);
    auto *example = new SignInLink(Style::caption, m_secondary);
    example->setTone(SignInTone::muted);
    example->setSymbol(QStringLiteral("book.closed"));
    example->setMinimumHeight(44);
    m_example = example;
    layout->addWidget(m_example, 0, Qt::AlignLeading);
    m_demoHint = new SignInLabel(Style::caption, SignInTone::muted, true, m_secondary);
    layout->addWidget(m_demoHint);
    m_formColumnLayout->addWidget(m_secondary);
    connect(m_example, &QPushButton::clicked, this, &SignInView::openDemoChooser);
}

QPushButton *SignInView::registerLink() const
{
    return m_register;
}

QPushButton *SignInView::activateLink() const
{
    return m_activate;
}

QPushButton *SignInView::forgotLink() const
{
    return m_forgot;
}

QPushButton *SignInView::backLink() const
{
    return m_back;
}

// Returns the introduction that belongs to the present arrangement, so a caller should not keep
// the pointer across a change of width.
AuthProductIntroduction *SignInView::introduction() const
{
    return m_wide ? m_wideIntroduction : m_narrowIntroduction;
}

// The page is locked by its own requests, by those the access flow reports through busyChanged,
// and by work the store is doing for someone else. m_submitting covers the first two.
bool SignInView::isBusy() const
{
    return m_submitting || m_store.isBusy();
}

bool SignInView::showsLocalDemo() const
{
    return SampleCompanyOffer::showsLocalDemo(m_store.serverURL());
}

int SignInView::contentTopPadding() const
{
    return m_pageLayout->contentsMargins().top();
}

// A large text size forces the single column even on a wide page, so the arrangement is worked out
// again at once.
void SignInView::setAccessibilityTextSize(bool large)
{
    m_accessibilityTextSize = large;
    updateArrangement();
}

void SignInView::setDemoChooserFactory(DemoChooserFactory factory)
{
    m_demoChooserFactory = std::move(factory);
}

// Choosing the present mode again changes nothing, so a running access flow keeps its state. The
// order below matters: startAccessFlow() reads the new mode from the form, and render() must show
// the new inputs before applyFocus() can move the keyboard into them.
void SignInView::setMode(SignInMode mode)
{
    if (mode == m_form.mode)
        return;
    m_form.setMode(mode);
    startAccessFlow();
    render();
    applyFocus();
}

void SignInView::startAccessFlow()
{
    // The flow starts afresh with every change of mode; its state is the flow's own.
    if (m_accessFlow) {
        // A flow deleted in the middle of a request can no longer report that it has finished. The
        // lock it set is lifted here, or the page would stay disabled.
        if (m_accessFlow->isBusy())
            setSubmitting(false);
        delete m_accessFlow;
        m_accessFlow = nullptr;
    }
    const SignInMode mode = m_form.mode;
    // The page's own forms need no flow. The pointer stays null, and render(), refreshTexts() and
    // applyFocus() test for that.
    if (mode != SignInMode::join && mode != SignInMode::reset)
        return;
    m_accessFlow = new AccessFlowView(m_store, mode == SignInMode::reset, m_accessFlowHost);
    m_accessFlowHost->layout()->addWidget(m_accessFlow);
    // Shown now rather than when the layout gets to it, so the focus can move into the new
    // form at once.
    m_accessFlow->show();
    // While the flow is busy it locks the whole page through the same flag as a log-in, including
    // the back link and the top bar.
    connect(m_accessFlow, &AccessFlowView::busyChanged, this, &SignInView::setSubmitting);
    connect(m_accessFlow, &AccessFlowView::done, this, [this] { setMode(SignInMode::login); });
    // The new flow's inputs were created last, so they have to be sorted into the tab order again.
    updateFocusChain();
}

// Sets the tab order by hand, because Qt otherwise follows the order of creation. All widgets are
// listed whatever the mode; Tab passes over the hidden and disabled ones.
void SignInView::updateFocusChain()
{
    // Fields first, then the main button, then the links; the window's top bar comes last,
    // since the page opens with the focus in the form.
    QList<QWidget *> chain{ m_companyName, m_name,   m_email,    m_password,
                            m_submit,      m_forgot, m_register, m_activate };
    if (m_accessFlow)
        chain.append(m_accessFlow->focusChain());
    chain.append({ m_back, m_pending->backButton(), m_example, m_connection, m_languageMenu });
    chainFocus(chain);
}

// An unchanged value costs no render. Ending the lock can also move the keyboard, since render()
// calls applyFocus() when an input is waiting for it.
void SignInView::setSubmitting(bool submitting)
{
    if (submitting == m_submitting)
        return;
    m_submitting = submitting;
    render();
}

// Sets the texts that depend on the language alone. Those that also depend on mode, width or typed
// input, such as the title, the main button and the error messages, are set by render(), which
// runs last.
void SignInView::refreshTexts()
{
    const QString locale = m_store.locale();
    const L words{ locale };
    const auto entry = [&](const char *key) {
        return AuthEntryCopy::text(QString::fromLatin1(key), locale);
    };
    m_wideIntroduction->setLocale(locale);
    m_narrowIntroduction->setLocale(locale);
    m_connection->setText(ShellCopy::text(QStringLiteral("connection"), locale));
    m_back->setText(entry("backLogin"));
    m_companyLabel->setText(words(QStringLiteral("companyName")));
    // The placeholder and the accessible name are taken from the label, so the label has to get
    // its new text first. The same holds for the name and password fields below.
    m_companyName->setPlaceholderText(m_companyLabel->text());
    m_companyName->setAccessibleName(m_companyLabel->text());
    m_nameLabel->setText(entry("displayName"));
    m_name->setPlaceholderText(m_nameLabel->text());
    m_name->setAccessibleName(m_nameLabel->text());
    m_emailLabel->setText(words(QStringLiteral("email")));
    m_email->setPlaceholderText(ShellCopy::text(QStringLiteral("emailPlaceholder"), locale));
    m_email->setAccessibleName(m_emailLabel->text());
    m_passwordLabel->setText(words(QStringLiteral("password")));
    m_password->setPlaceholderText(m_passwordLabel->text());
    m_password->setAccessibleName(m_passwordLabel->text());
    m_forgot->setText(AccessFlowCopy::text(QStringLiteral("forgot"), locale));
    m_passwordRule->setText(entry("passwordRule"));
    m_registerHint->setText(entry("registerHint"));
    m_loginHint->setText(entry("loginHint"));
    m_register->setText(entry("register"));
    m_activate->setText(entry("activate"));
    m_example->setText(ShellCopy::text(QStringLiteral("tryExample"), locale));
    m_demoHint->setText(words(QStringLiteral("demoHint")));
    m_pending->refresh();
    if (m_accessFlow)
        m_accessFlow->refresh();
    render();
}

// Brings the whole page into line with the present state and may be called at any time; it runs at
// each keystroke and at each of the store's signals. It must not change an input's text, because
// textChanged would call it again.
void SignInView::render()
{
    const QString locale = m_store.locale();
    const bool busy = isBusy();
    const SignInMode mode = m_form.mode;
    const bool pending = m_store.pendingCompanyRegistration().has_value();
    // A pending application outranks the mode: the forms, the back link and the access flow all
    // give way to it, while the mode itself is kept.
    const bool ownForm
        = !pending && (mode == SignInMode::login || mode == SignInMode::registration);

    m_languageMenu->setState({ locale, m_store.preferredAppLocale(), busy });
    m_connection->setEnabled(!busy);

    m_pending->setVisible(pending);
    m_pending->setBusy(busy);
    m_pending->setRecord(m_store.pendingCompanyRegistration());
    m_back->setVisible(!pending && mode != SignInMode::login);
    m_back->setEnabled(!busy);
    m_accessFlowHost->setVisible(!pending && m_accessFlow);

    m_heading->setVisible(ownForm);
    // The log-in heading has a longer form for the wide page and the plain word for the narrow
    // one. In the join and reset modes the heading is hidden, so the text chosen then is not seen.
    m_title->setText(AuthEntryCopy::text(mode == SignInMode::registration
                                             ? QStringLiteral("registerTitle")
                                             : m_wide ? QStringLiteral("loginTitle")
                                                      : QStringLiteral("login"),
                                         locale));
    m_title->setFont(LedgerTextSize::font(m_wide ? Style::title1 : Style::title2, QFont::DemiBold));
    m_loginHint->setVisible(mode == SignInMode::login);

    m_fields->setVisible(ownForm);
    // Disabling the container locks all four inputs at once. It also takes the keyboard from the
    // one in use, which is why send() and m_focusAfterLock give it back.
    m_fields->setEnabled(!busy);
    const bool registering = mode == SignInMode::registration;
    m_companyBlock->setVisible(registering);
    m_nameBlock->setVisible(registering);
    // These two messages are worked out in the log-in mode too, but their blocks are hidden then.
    // The e-mail message is the one both forms show.
    showFormMessage(m_companyProblem, m_form.companyNameRefusal(locale));
    showFormMessage(m_nameProblem, m_form.nameRefusal(locale));
    showFormMessage(m_emailProblem, m_form.emailRefusal(locale));
    m_forgot->setVisible(mode == SignInMode::login);
    m_passwordRule->setVisible(registering);
    m_passwordRule->setTone(PasswordRule::warns(m_form.password) ? SignInTone::danger
                                                                 : SignInTone::muted);
    m_registerHint->setVisible(ownForm && registering);

    m_submit->setVisible(ownForm);
    m_submit->setText(AuthEntryCopy::text(
        registering ? QStringLiteral("submitApplication") : QStringLiteral("login"), locale));
    // The button follows the form at each keystroke. submit() checks the same conditions again,
    // since the return key does not go through the button.
    m_submit->setEnabled(!busy && m_form.valid());
    m_submit->setWorking(busy);
    m_links->setVisible(!pending && mode == SignInMode::login);
    m_links->setEnabled(!busy);

    const bool demo = showsLocalDemo();
    m_secondary->setVisible(demo);
    m_secondary->setEnabled(!busy);
    // This comes last, after the inputs have been enabled above. applyFocus() clears the flag when
    // the input can take the keyboard, so it happens once for each lock.
    if (!busy && m_focusAfterLock)
        applyFocus();
}

// Gives the keyboard to the remembered input, or notes that this has to wait until the lock ends.
void SignInView::applyFocus()
{
    if (!m_form.focusedField)
        return;
    const QString &field = *m_form.focusedField;
    // An id that is none of the first three leads to the e-mail field, which both forms show.
    AuthInputSurface *target = field == SignInForm::kCompanyNameField ? m_companyName
        : field == SignInForm::kNameField                             ? m_name
        : field == SignInForm::kPasswordField                         ? m_password
                                                                      : m_email;
    // In the join and reset modes the page's own inputs are hidden, so the flow's e-mail field
    // takes the place of the remembered one.
    if (m_accessFlow && m_accessFlowHost->isVisible())
        target = m_accessFlow->emailField();
    // A locked input takes no keyboard (the page comes up locked after signing out, while the
    // store finishes): it gets the keyboard once the lock ends.
    m_focusAfterLock = !target->isEnabled();
    // With this reason a line edit does not select its text, as it would after Tab, so the next
    // key adds to the text instead of replacing it.
    target->setFocus(Qt::OtherFocusReason);
}

// Return moves through the inputs and sends from the last one. On an incomplete form the final
// return does nothing, because submit() checks validity itself.
void SignInView::returnPressed(const QString &field)
{
    if (const auto next = m_form.nextField(field)) {
        // The e-mail field moves on to the password in both forms; the registration fields
        // lead to it.
        m_form.focusedField = *next;
        applyFocus();
        return;
    }
    submit();
}

// Runs at each resize. The measures that depend on the exact size are set every time; the part
// after the early return runs only when the page changes between one and two columns.
void SignInView::updateArrangement()
{
    const bool wide = SignInLayout::isWide(width(), m_accessibilityTextSize);
    const int side = SignInLayout::sidePadding(wide);
    m_topBar->setFixedHeight(SignInLayout::topBarHeight(wide));
    m_topBar->layout()->setContentsMargins(side, 0, side, 0);
    const int pageHeight = height();
    m_pageLayout->setContentsMargins(side, SignInLayout::contentTopPadding(wide, pageHeight), side,
                                     SignInLayout::kContentBottomPadding);
    if (!wide) {
        // A page 900 wide has 900 - 2 * 24 = 852 available, so the column stops at 430; a page 400
        // wide gets 352. The lower bound of 0 covers a page narrower than its padding.
        const int available = std::max(0, width() - 2 * side);
        m_entry->setFixedWidth(std::min(SignInLayout::kNarrowMaximumWidth, available));
    }
    // m_arranged marks the first call, which must go on even if m_wide already happens to have the
    // right value.
    if (m_arranged && wide == m_wide)
        return;
    m_arranged = true;
    // Has to be set before render() at the end, which picks the title's words and font by it.
    m_wide = wide;
    m_wideIntroductionFrame->setVisible(wide);
    m_narrowIntroduction->setVisible(!wide);
    if (wide) {
        m_entryLayout->setDirection(QBoxLayout::LeftToRight);
        m_entryLayout->setSpacing(SignInLayout::kColumnSpacing);
        m_entryLayout->setAlignment(m_formColumn, Qt::AlignTop);
        m_formColumn->setFixedWidth(SignInLayout::kFormWidth);
        // The narrow arrangement fixes the entry's width, which sets both minimum and maximum;
        // both are replaced here. The two columns and their gap take 404 + 72 + 380 = 856, within
        // the maximum of 952.
        m_entry->setMinimumWidth(0);
        m_entry->setMaximumWidth(SignInLayout::kContentMaximumWidth);
    } else {
        m_entryLayout->setDirection(QBoxLayout::TopToBottom);
        m_entryLayout->setSpacing(18);
        // Lifts the fixed 380 of the wide arrangement, so the form can use the whole width of the
        // single column.
        m_formColumn->setMinimumWidth(0);
        m_formColumn->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    m_formColumnLayout->setSpacing(wide ? 24 : 18);
    m_mainStackLayout->setSpacing(wide ? 20 : 16);
    m_fieldsLayout->setSpacing(wide ? 20 : 16);
    render();
}

void SignInView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateArrangement();
}

void SignInView::paintEvent(QPaintEvent *)
{
    // The signed-out window's background: the surface colour, edge to edge.
    QPainter(this).fillRect(rect(), LedgerTheme::surface(scheme()));
}

LedgerTheme::ColorScheme SignInView::scheme() const
{
    // Read from the surroundings: this page's own window colour is the surface.
    return LedgerTheme::scheme(parentWidget() ? parentWidget()->palette()
                                              : QApplication::palette());
}

// Makes the surface the page's window colour, so that child widgets which paint with that colour
// match the background drawn in paintEvent().
void SignInView::applySurface()
{
    const QColor surface = LedgerTheme::surface(scheme());
    // setPalette() sends a PaletteChange, which leads back here through changeEvent(). The second
    // time the colour is equal, and that ends the recursion.
    if (palette().color(QPalette::Window) != surface) {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, surface);
        setPalette(colours);
    }
    update();
}

void SignInView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new parent counts as well, because scheme() reads the parent's palette.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applySurface();
}

void SignInView::submit()
{
    // The return key can arrive while the button is disabled, so the conditions are checked here
    // and not left to the button.
    if (!m_form.valid() || m_submitting || m_store.isBusy())
        return;
    // Locked before the request starts: a coroutine runs at once up to its first wait, and no
    // second submit may slip in.
    setSubmitting(true);
    // The texts go exactly as typed; trimming only decided validity.
    auto task = send(QPointer<SignInView>(this), QPointer<LedgerStore>(&m_store), m_form.mode,
                     m_form.name, m_form.email, m_form.password, m_form.companyName);
    // Dropping the task does not stop the coroutine. send() therefore handles both success and
    // failure itself, and nobody waits for its result.
    Q_UNUSED(task);
}

// Sends the log-in or application and then updates the store and the page. The texts are taken by
// value because the coroutine outlives submit() and the user's form may change meanwhile. The page
// and the store are guarded pointers, to be tested again after the wait.
QCoro::Task<> SignInView::send(QPointer<SignInView> self, QPointer<LedgerStore> store,
                               SignInMode mode, QString name, QString email, QString password,
                               QString companyName)
{
    std::exception_ptr failure;
    // No temporaries inside the awaited calls (GCC 12 may destroy them twice).
    const QList<QString> noCountries;
    const std::optional<QString> noInvitation;
    try {
        if (mode == SignInMode::login)
            co_await store->login(email, password);
        else
            co_await store->registerAccount(name, email, password, companyName, noCountries,
                                            noInvitation);
    } catch (...) {
        // The exception is only kept here, so that success and failure go on through the same
        // steps below, starting with the clearing of the password.
        failure = std::current_exception();
    }
    // This frame's copy of the password goes with the request.
    password.clear();
    // The message belongs to the store, so a failure is reported even when the page has gone
    // during the request.
    if (failure && store)
        store->setErrorMessage(SignInForm::sendFailure(failure, store->locale()));
    if (!self)
        co_return;
    if (!failure) {
        // The form and the input are cleared separately. Clearing the input renders the page while
        // it is still locked, so nothing can be sent in between.
        self->m_form.finishSend();
        self->m_password->clear();
    } else if (const std::optional<QString> field = SignInForm::fieldToCorrect(mode, failure)) {
        // Set before the lock ends, because ending it may already move the keyboard to the
        // remembered input. When no field is at fault, the remembered one stays.
        self->m_form.focusedField = *field;
    }
    // Must come before applyFocus(): a disabled input takes no keyboard. If the store is still
    // busy, applyFocus() finds the input locked and leaves the rest to render().
    self->setSubmitting(false);
    // The inputs were locked while the request ran, which took the keyboard from them; it goes
    // back to the input to correct, or to the one the member was in. The window takes it there
    // as soon as the failure's message closes.
    if (failure)
        self->applyFocus();
}

// Opens the chooser and returns at once; the choice is carried out when the dialog finishes.
// m_chooseDemo stays set while it is open, so a second one cannot appear.
void SignInView::openDemoChooser()
{
    if (isBusy() || m_chooseDemo || !m_demoChooserFactory)
        return;
    m_chooseDemo = true;
    QPointer<SignInView> self(this);
    // A choice is only noted here. The guarded pointer covers a chooser that still calls back
    // after the page has gone.
    QDialog *chooser = m_demoChooserFactory(this, m_store.locale(), [self](const QString &id) {
        if (self)
            self->m_pendingDemoProfile = id;
    });
    if (!chooser) {
        // Without this the flag would stay set, and the link would never open a chooser again.
        m_chooseDemo = false;
        return;
    }
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    // The sample company starts only once the chooser is gone, never while it is on screen.
    connect(chooser, &QDialog::finished, this, [this] {
        m_chooseDemo = false;
        // Taking the choice also empties it. Otherwise a later chooser closed without a choice
        // would start the earlier company again.
        if (const auto profile = std::exchange(m_pendingDemoProfile, std::nullopt))
            startDemo(*profile);
    });
    chooser->open();
}

// The lock is tested again because the store may have become busy while the chooser was open.
void SignInView::startDemo(const QString &profile)
{
    if (m_submitting || m_store.isBusy())
        return;
    setSubmitting(true);
    auto task = runDemo(QPointer<SignInView>(this), QPointer<LedgerStore>(&m_store), profile);
    Q_UNUSED(task);
}

// Follows the pattern of send(): arguments by value, guarded pointers, the failure kept until
// after the wait. No typed input is involved, so there is nothing to clear and no field to
// correct.
QCoro::Task<> SignInView::runDemo(QPointer<SignInView> self, QPointer<LedgerStore> store,
                                  QString profile)
{
    std::exception_ptr failure;
    const std::optional<QString> storeLocale;
    // The arguments are named variables for the same reason as in send(): no temporaries inside
    // the awaited call.
    const std::optional<QString> identity = profile;
    try {
        co_await store->startDemo(storeLocale, identity);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && store)
        store->setErrorMessage(ledgerError(failure, store->locale()));
    if (self)
        self->setSubmitting(false);
}

// The sheet works on the store directly and deletes itself when closed. A new address comes back
// to the page through serverURLChanged, and render() then decides again whether the sample company
// is offered.
void SignInView::openConnectionSettings()
{
    if (isBusy())
        return;
    auto *sheet = new ServiceAddressSheet(m_store, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}
