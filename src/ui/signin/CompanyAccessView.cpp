/*
 * Runs the sheet where a member switches company, joins one by code or applies for another. Typing
 * and finished requests change m_form, and render() then sets the widgets from it; the company
 * rows are the exception, built by rebuildRows(). Each request goes through perform(), which locks
 * the sheet and starts run(); run() awaits the work, catches what it throws and calls finish(),
 * which keeps the error and unlocks. A successful switch or join closes the sheet, while the list,
 * the preview and the application leave it open.
 */
#include "signin/CompanyAccessView.h"

#include "foundation/FormMessage.h"
#include "foundation/L.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "shared/SignInLabel.h"
#include "signin/AccessFlowCopy.h"
#include "signin/AuthEntryCopy.h"
#include "signin/CompanyAccessCopy.h"
#include "store/LedgerStore.h"

#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Style = LedgerTextSize::TextStyle;

QVBoxLayout *marginedColumn(QWidget *widget, int spacing, const QMargins &margins = {})
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

// A disclosure group's header: an arrow that turns down while the group is open. The open
// state is the button's checked state; it is drawn flat, without a pressed look.
class DisclosureButton : public QToolButton
{
public:
    explicit DisclosureButton(QWidget *parent) : QToolButton(parent)
    {
        setCheckable(true);
        setAutoRaise(true);
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        setArrowType(Qt::RightArrow);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(this, &QToolButton::toggled, this,
                [this](bool open) { setArrowType(open ? Qt::DownArrow : Qt::RightArrow); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // Only this local option loses the two flags; isChecked() still reports the open state
        // that render() reads.
        option.state &= ~(QStyle::State_On | QStyle::State_Sunken);
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    }
};

QToolButton *disclosure(QWidget *parent)
{
    return new DisclosureButton(parent);
}

// A company row: its name and, for the current company, a check mark at the trailing edge. The
// name wraps, inside a word longer than its line too, and the row grows to its lines instead of
// widening the sheet.
class CompanyRow : public QPushButton
{
public:
    // The button has no text of its own, since the name is a child label, so the sizes below come
    // from the layout. They use layout() unchecked: it must be installed before a size is asked
    // for, which companyRow() does before the row joins the list.
    explicit CompanyRow(QWidget *parent) : QPushButton(parent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::PushButton);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        return layout()->sizeHint().expandedTo(minimumSize());
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return layout()->minimumSize(); }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        // With the minimum of 36 set in companyRow(), a name whose layout needs 28 gives 36, and a
        // wrapped one that needs 60 gives 60.
        return std::max(layout()->totalHeightForWidth(width), minimumHeight());
    }
};

QPushButton *companyRow(const CompanyChoice &company, bool current, QWidget *parent)
{
    auto *row = new CompanyRow(parent);
    row->setFlat(true);
    row->setMinimumHeight(36);
    // The name is drawn by a child label, so a screen reader would otherwise find a button without
    // a text.
    row->setAccessibleName(company.name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 4, 8, 4);
    auto *name = new SignInLabel(Style::body, SignInTone::ink, true, row);
    name->setText(company.name);
    // Lets the mouse reach the button under the label, so the whole row reacts as one.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(name, 1);
    if (current) {
        auto *check = new QLabel(row);
        check->setObjectName(QStringLiteral("checkmark"));
        // The mark stands at the size of the name beside it.
        const int side = QFontInfo(name->font()).pixelSize();
        check->setPixmap(
            SymbolIcon::pixmap(QStringLiteral("checkmark"), QSize(side, side),
                               LedgerTheme::accent(LedgerTheme::scheme(parent->palette())),
                               parent->devicePixelRatioF()));
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(check);
    }
    // The current company stays in the list but cannot be clicked, so a row never asks to switch
    // to the company already in use.
    row->setEnabled(!current);
    return row;
}

} // namespace

CompanyAccessView::CompanyAccessView(LedgerStore &store, QWidget *parent)
    : LedgerSheet(parent, QSize(520, 580), false), m_store(store)
{
    // The page fixes the sheet's size rather than asking for room.
    keepRequestedSize();
    auto *root = marginedColumn(this, 0);

    auto *bar = new QGridLayout;
    bar->setContentsMargins(12, 10, 12, 6);
    m_close = new QPushButton(this);
    // In a Qt dialog an auto-default button can be the one that Enter presses; Close opts out, so
    // Enter in a field does not dismiss the sheet through it.
    m_close->setAutoDefault(false);
    m_title = new SignInLabel(Style::headline, SignInTone::ink, true, this);
    m_title->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_close, 0, 0, Qt::AlignLeading | Qt::AlignVCenter);
    bar->addWidget(m_title, 0, 1);
    bar->setColumnStretch(1, 1);
    // An empty column as wide as the close button keeps the title centred.
    m_balance = new QWidget(this);
    bar->addWidget(m_balance, 0, 2);
    root->addLayout(bar);
    connect(m_close, &QPushButton::clicked, this, &CompanyAccessView::reject);

    auto *scroll = makeVerticalScroll(new QScrollArea(this));
    // Created without a parent; setWidget() below hands it to the scroll area, which then owns it.
    m_content = new QWidget;
    LedgerFormSurface::apply(m_content);
    auto *form = marginedColumn(m_content, 18, QMargins(20, 12, 20, 16));
    // The content's layout is already in place here, as QScrollArea needs it to be before it takes
    // the widget.
    scroll->setWidget(m_content);
    root->addWidget(scroll, 1);

    // Your companies.
    m_joinedHeader = new SignInLabel(Style::headline, SignInTone::ink, true, m_content);
    m_scopeHint = new SignInLabel(Style::caption, SignInTone::muted, true, m_content);
    auto *joined = new QVBoxLayout;
    joined->setSpacing(6);
    joined->addWidget(m_joinedHeader);
    joined->addWidget(m_scopeHint);
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setSpacing(2);
    joined->addLayout(m_rowsLayout);
    form->addLayout(joined);

    // Add a company: join with a code, or apply for another.
    m_addHeader = new SignInLabel(Style::headline, SignInTone::ink, true, m_content);
    form->addWidget(m_addHeader);

    m_invitationToggle = disclosure(m_content);
    form->addWidget(m_invitationToggle);
    m_invitationBody = new QWidget(m_content);
    auto *invitation = marginedColumn(m_invitationBody, 8, QMargins(20, 0, 0, 0));
    // Labelled above, so the field keeps its name once typed into.
    m_codeLabel = new SignInLabel(Style::subheadline, SignInTone::ink, true, m_invitationBody);
    m_codeLabel->setWeight(QFont::Medium);
    m_code = new QLineEdit(m_invitationBody);
    // The code is sent exactly as typed, so an on-screen keyboard is asked not to capitalise or
    // complete it.
    m_code->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    invitation->addWidget(m_codeLabel);
    invitation->addWidget(m_code);
    m_inviteCompany = new SignInLabel(Style::headline, SignInTone::ink, true, m_invitationBody);
    m_inviteEmail = new SignInLabel(Style::body, SignInTone::muted, true, m_invitationBody);
    invitation->addWidget(m_inviteCompany);
    invitation->addWidget(m_inviteEmail);
    m_join = new QPushButton(m_invitationBody);
    LedgerStyle::setButtonKind(m_join, LedgerStyle::ButtonKind::primary);
    m_preview = new QPushButton(m_invitationBody);
    // These two take turns: render() shows Preview until an invitation is held and Join from then
    // on.
    invitation->addWidget(m_join, 0, Qt::AlignLeading);
    invitation->addWidget(m_preview, 0, Qt::AlignLeading);
    form->addWidget(m_invitationBody);

    m_createToggle = disclosure(m_content);
    form->addWidget(m_createToggle);
    m_createBody = new QWidget(m_content);
    auto *create = marginedColumn(m_createBody, 8, QMargins(20, 0, 0, 0));
    // This box and m_applyBox below also take turns: once an application is pending, its lines
    // stand in place of the name field and button.
    m_pendingBox = new QWidget(m_createBody);
    auto *pending = marginedColumn(m_pendingBox, 6);
    m_pendingTitle = new SignInLabel(Style::body, SignInTone::ink, true, m_pendingBox);
    m_pendingName = new SignInLabel(Style::body, SignInTone::ink, true, m_pendingBox);
    m_pendingHint = new SignInLabel(Style::body, SignInTone::ink, true, m_pendingBox);
    pending->addWidget(m_pendingTitle);
    pending->addWidget(m_pendingName);
    pending->addWidget(m_pendingHint);
    create->addWidget(m_pendingBox);
    m_applyBox = new QWidget(m_createBody);
    auto *applyLayout = marginedColumn(m_applyBox, 8);
    m_companyNameLabel = new SignInLabel(Style::subheadline, SignInTone::ink, true, m_applyBox);
    m_companyNameLabel->setWeight(QFont::Medium);
    m_companyName = new QLineEdit(m_applyBox);
    m_companyProblem = new SignInLabel(Style::caption, SignInTone::danger, true, m_applyBox);
    m_companyProblem->hide();
    // The application's note is read before sending, so it stands in the primary colour.
    m_registerHint = new SignInLabel(Style::caption, SignInTone::ink, true, m_applyBox);
    m_registerHint->setObjectName(QStringLiteral("registerHint"));
    m_apply = new QPushButton(m_applyBox);
    LedgerStyle::setButtonKind(m_apply, LedgerStyle::ButtonKind::primary);
    applyLayout->addWidget(m_companyNameLabel);
    applyLayout->addWidget(m_companyName);
    applyLayout->addWidget(m_companyProblem);
    applyLayout->addWidget(m_registerHint);
    applyLayout->addWidget(m_apply, 0, Qt::AlignLeading);
    create->addWidget(m_applyBox);
    form->addWidget(m_createBody);

    m_error = new SignInLabel(Style::body, SignInTone::danger, true, m_content);
    form->addWidget(m_error);
    form->addStretch(1);

    // Whether a group is open is kept in its button and not in m_form, so setForm() leaves both
    // groups as they are.
    connect(m_invitationToggle, &QToolButton::toggled, this, &CompanyAccessView::render);
    connect(m_createToggle, &QToolButton::toggled, this, &CompanyAccessView::render);
    // textChanged is emitted for setText() as well as for typing, so the values written by
    // setForm() pass through these two handlers too.
    connect(m_code, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_form.setCode(text);
        render();
    });
    connect(m_companyName, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_form.companyName = text;
        render();
    });
    connect(m_preview, &QPushButton::clicked, this, &CompanyAccessView::preview);
    connect(m_join, &QPushButton::clicked, this, &CompanyAccessView::join);
    connect(m_apply, &QPushButton::clicked, this, &CompanyAccessView::apply);
    // A new snapshot may name another current company, and the check mark has to move with it.
    connect(&store, &LedgerStore::snapshotChanged, this, &CompanyAccessView::rebuildRows);

    // Words and state are in place before the request below, because a QCoro task starts running
    // at once, still inside this constructor.
    refreshTexts();
    rebuildRows();
    render();

    // The list is asked for as the sheet opens; the form waits for it.
    perform([](QPointer<CompanyAccessView> self, LedgerStore *store) -> QCoro::Task<> {
        const CompanyChoices choices = co_await store->listCompanies();
        // The sheet may have been destroyed during the await; the QPointer is then null and the
        // reply is dropped.
        if (!self)
            co_return;
        self->m_form.companies = choices.companies;
        // render() does not touch the rows, so a new list needs its own rebuild; finish() takes
        // care of the rest.
        self->rebuildRows();
    });
}

void CompanyAccessView::setForm(const CompanyAccessForm &form)
{
    // A form made elsewhere carries a fresh id from its initialiser. Keeping this sheet's own id
    // means that an application repeated after setForm() still goes out under the id used before.
    const QString requestID = m_form.companyRequestID;
    m_form = form;
    m_form.companyRequestID = requestID;
    // m_form already holds the new values when these calls emit textChanged, so setCode() sees no
    // edit and the form's invitation survives.
    m_code->setText(m_form.code);
    m_companyName->setText(m_form.companyName);
    setBusy(m_form.busy);
    rebuildRows();
    render();
}

void CompanyAccessView::switchTo(const QString &companyID)
{
    perform([companyID](QPointer<CompanyAccessView> self, LedgerStore *store) -> QCoro::Task<> {
        // A lambda's captures live in the lambda object and not in the coroutine's frame; this
        // local copy gives the frame its own id to hold across the await. The other requests do
        // the same.
        const QString id = companyID;
        co_await store->switchCompany(id);
        if (self) {
            // Reached only on success, since a failure throws out of the await and leaves the
            // sheet open with its error. If the sheet still exists afterwards, finish() sets the
            // same idle state once more.
            self->setSheetBusy(false);
            self->accept();
        }
    });
}

void CompanyAccessView::preview()
{
    if (!m_form.canPreview())
        return;
    const QString code = m_form.code;
    perform([code](QPointer<CompanyAccessView> self, LedgerStore *store) -> QCoro::Task<> {
        const QString typed = code;
        const InvitationPreview invitation = co_await store->previewInvitation(typed);
        // A code edited meanwhile is impossible (the form is locked), but the preview belongs
        // only to the code it was asked for.
        if (self && self->m_form.code == typed)
            self->m_form.invitation = invitation;
    });
}

void CompanyAccessView::join()
{
    // Typing drops the invitation through setCode(), so an edited code has to be previewed again
    // before it can be used to join.
    if (!m_form.invitation)
        return;
    const QString code = m_form.code;
    perform([code](QPointer<CompanyAccessView> self, LedgerStore *store) -> QCoro::Task<> {
        const QString typed = code;
        co_await store->acceptCompanyInvitation(typed);
        if (self) {
            self->setSheetBusy(false);
            self->accept();
        }
    });
}

void CompanyAccessView::apply()
{
    if (!m_form.canApply())
        return;
    const QString name = m_form.companyName;
    const QString requestID = m_form.companyRequestID;
    perform(
        [name, requestID](QPointer<CompanyAccessView> self, LedgerStore *store) -> QCoro::Task<> {
            const QString typedName = name;
            const QString id = requestID;
            const PendingCompanyRegistration pending
                = co_await store->createAnotherCompany(typedName, id);
            // The pending lines appear when finish() renders, right after this work returns.
            if (self)
                self->m_form.pending = pending;
        });
}

// Starts one request at a time. A call made while another is running is dropped and not queued, so
// callers cannot count on their work being run.
void CompanyAccessView::perform(Work work)
{
    if (m_form.busy)
        return;
    m_form.error.reset();
    // Locking comes before run(), because the task may finish within that very call; locked
    // afterwards, the sheet would stay busy with nothing left to unlock it.
    setSheetBusy(true);
    auto task = run(QPointer<CompanyAccessView>(this), &m_store, std::move(work));
    // Letting the task object go does not stop it: a QCoro coroutine runs on to its end without
    // its Task.
    Q_UNUSED(task);
}

// Uses its parameters and never the sheet's members directly, so it can go on after the sheet is
// gone. The work is taken by value, which keeps the lambda and its captures alive until the
// awaited coroutine ends. The store has no such guard as self has and must outlive the request.
QCoro::Task<> CompanyAccessView::run(QPointer<CompanyAccessView> self, LedgerStore *store,
                                     Work work)
{
    // Carries the exception out of the catch block, so success and failure both leave through the
    // one finish() call below; null means success.
    std::exception_ptr failure;
    try {
        co_await work(self, store);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        self->finish(failure);
}

void CompanyAccessView::finish(const std::exception_ptr &failure)
{
    // The error is stored first, because setSheetBusy() renders and so puts it on screen.
    if (failure)
        m_form.error = ledgerError(failure, m_store.locale());
    setSheetBusy(false);
}

// The busy state is kept twice, in m_form for render() and perform() and through setBusy() for the
// sheet; changing it here keeps the two in step.
void CompanyAccessView::setSheetBusy(bool busy)
{
    m_form.busy = busy;
    setBusy(busy);
    render();
}

QString CompanyAccessView::errorText() const
{
    return m_form.error.value_or(QString());
}

QStringList CompanyAccessView::pendingLines() const
{
    if (!m_form.pending)
        return {};
    // Read back from the labels, so the name is the one from the last render() and not straight
    // from m_form.
    return { m_pendingTitle->text(), m_pendingName->text(), m_pendingHint->text() };
}

// Sets the words that depend on the locale alone. The message under the company name is also in
// the store's locale but comes from render(), so a change of language needs both.
void CompanyAccessView::refreshTexts()
{
    const QString locale = m_store.locale();
    const L words{ locale };
    const auto access = [&](const char *key) {
        return CompanyAccessCopy::text(QString::fromLatin1(key), locale);
    };
    const auto entry = [&](const char *key) {
        return AuthEntryCopy::text(QString::fromLatin1(key), locale);
    };
    setWindowTitle(access("title"));
    m_title->setText(access("title"));
    m_close->setText(words(QStringLiteral("close")));
    // Measured after the button has its new text; a width taken earlier would leave the title off
    // centre when the word's length changes.
    m_balance->setFixedWidth(m_close->sizeHint().width());
    m_joinedHeader->setText(access("joinedCompaniesTitle"));
    m_scopeHint->setText(access("companyScopeHint"));
    m_addHeader->setText(access("addCompanyTitle"));
    m_invitationToggle->setText(access("invitationTitle"));
    m_codeLabel->setText(words(QStringLiteral("inviteCode")));
    m_code->setPlaceholderText(words(QStringLiteral("inviteCode")));
    m_code->setAccessibleName(words(QStringLiteral("inviteCode")));
    m_join->setText(entry("activate"));
    m_preview->setText(AccessFlowCopy::text(QStringLiteral("preview"), locale));
    m_createToggle->setText(access("createAnotherTitle"));
    m_pendingTitle->setText(entry("pendingTitle"));
    m_pendingHint->setText(entry("pendingHint"));
    m_companyNameLabel->setText(words(QStringLiteral("companyName")));
    m_companyName->setPlaceholderText(words(QStringLiteral("companyName")));
    m_companyName->setAccessibleName(words(QStringLiteral("companyName")));
    m_registerHint->setText(entry("registerHint"));
    m_apply->setText(entry("submitApplication"));
}

// Builds every row anew, because the check mark and the disabled state are fixed when a row is
// made.
void CompanyAccessView::rebuildRows()
{
    // Deleting a row also takes it out of m_rowsLayout, so the new rows start in an empty layout.
    qDeleteAll(m_rows);
    m_rows.clear();
    // Stays empty without a snapshot; no row then gets the check mark, and each one can be
    // clicked.
    std::optional<QString> current;
    if (m_store.snapshot())
        current = m_store.snapshot()->company.id;
    for (const CompanyChoice &company : std::as_const(m_form.companies)) {
        QPushButton *row
            = companyRow(company, CompanyAccessForm::isCurrent(company, current), m_content);
        // The click handler needs its own copy, since the loop's reference ends with the list,
        // which a later reply or setForm() replaces.
        const QString id = company.id;
        connect(row, &QPushButton::clicked, this, [this, id] { switchTo(id); });
        m_rowsLayout->addWidget(row);
        // A child added to a parent that is already visible starts out hidden, which is the case
        // when the list arrives with the sheet open.
        row->show();
        m_rows.append(row);
    }
}

// Sets visibility, data texts and enabled states from m_form and the two toggles, without changing
// m_form. It never writes to the two line edits, whose textChanged handlers call it, so it cannot
// set itself off again.
void CompanyAccessView::render()
{
    const bool busy = m_form.busy;
    // Disabling the container locks the rows, fields and buttons inside it in one step. When it is
    // enabled again, Qt keeps children that were disabled on their own as they were, such as the
    // current company's row.
    m_content->setEnabled(!busy);
    m_close->setEnabled(!busy);

    m_invitationBody->setVisible(m_invitationToggle->isChecked());
    const bool previewed = m_form.invitation.has_value();
    m_inviteCompany->setVisible(previewed);
    m_inviteEmail->setVisible(previewed);
    m_join->setVisible(previewed);
    m_preview->setVisible(!previewed);
    if (previewed) {
        m_inviteCompany->setText(m_form.invitation->companyName);
        m_inviteEmail->setText(m_form.invitation->email);
    }
    m_preview->setEnabled(m_form.canPreview());

    m_createBody->setVisible(m_createToggle->isChecked());
    const bool pending = m_form.pending.has_value();
    m_pendingBox->setVisible(pending);
    m_applyBox->setVisible(!pending);
    m_pendingName->setText(pending ? m_form.pending->companyName : QString());
    m_apply->setEnabled(m_form.canApply());
    showFormMessage(m_companyProblem, m_form.companyNameRefusal(m_store.locale()));

    m_error->setVisible(m_form.error.has_value());
    m_error->setText(m_form.error.value_or(QString()));
}

// findChildren() searches the whole tree below the sheet, so the fields nested in the scroll area
// are covered too. A request still waiting is not cancelled; it finds its QPointer null when it
// resumes.
CompanyAccessView::~CompanyAccessView()
{
    // Children are destroyed after this object's members; their last signals (focus and text
    // changes as they go) must not reach the half-destroyed page.
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}
