/*
 * Shows the member form and keeps it in step with its MemberFormModel. The constructor builds the
 * sections once; after that each change signal of the model leads to render(), which reads the
 * whole state again and sets texts, checks, visibility and enabled states. Edits travel the other
 * way, from signals that Qt sends only for user actions, so what render() writes into the widgets
 * does not come back as an edit. A role change takes a detour through a question and reaches the
 * model only after it is confirmed. The draft itself is loaded when the form is first shown, not
 * when it is built.
 */
#include "members/MemberFormView.h"

#include "foundation/AccessCopy.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/FormMessage.h"
#include "foundation/L.h"
#include "foundation/LedgerFormSection.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerWrappingButton.h"
#include "foundation/MemberAccessCopy.h"
#include "foundation/ShellCopy.h"
#include "foundation/SymbolIcon.h"
#include "members/MemberAdvancedSheet.h"
#include "members/MemberFormModel.h"
#include "members/MemberInvitationSection.h"
#include "shared/CompanyIdentityCopy.h"
#include "shared/ManagementRecoveryPanel.h"
#include "store/LedgerStore.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The row that opens the advanced permissions: a symbol, the title over its summary, and a
// chevron; the whole row answers the pointer.
class AdvancedEntry : public QAbstractButton
{
public:
    explicit AdvancedEntry(QWidget *parent)
        : QAbstractButton(parent), m_icon(new QLabel(this)),
          m_title(ledgerLabel(LedgerTextSize::TextStyle::body, false, true, this)),
          m_summary(ledgerLabel(LedgerTextSize::TextStyle::caption, true, true, this)),
          m_chevron(new QLabel(this))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumHeight(52);
        // Its texts wrap: the entry narrows with the form instead of asking for them on one line.
        QSizePolicy width = sizePolicy();
        width.setHorizontalPolicy(QSizePolicy::Preferred);
        setSizePolicy(width);
        // Without this the labels lying over the row would receive the pointer events themselves,
        // and a press on the title or a symbol could miss the button.
        for (QWidget *part :
             { static_cast<QWidget *>(m_icon), static_cast<QWidget *>(m_title),
               static_cast<QWidget *>(m_summary), static_cast<QWidget *>(m_chevron) })
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *column = new QVBoxLayout;
        column->setSpacing(4);
        column->addWidget(m_title);
        column->addWidget(m_summary);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(12);
        row->addWidget(m_icon, 0, Qt::AlignVCenter);
        row->addLayout(column, 1);
        row->addSpacing(8);
        row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    }

    void setTexts(const QString &title, const QString &summary)
    {
        m_title->setText(title);
        m_summary->setText(summary);
        // The button does not paint this text, since the labels show it, but visibleTexts() reads
        // it from the button.
        setText(title);
        setAccessibleName(title);
        const QColor muted = palette().color(QPalette::PlaceholderText);
        // The key at 17 points and the chevron in the caption's size, both following the
        // member's text size.
        const int icon = LedgerTextSize::scaledPixels(17);
        const int chevron
            = int(std::lround(LedgerTextSize::points(LedgerTextSize::TextStyle::caption)));
        // The pixmaps are fixed in colour, size and pixel ratio at this moment; a different
        // palette or text size shows only after setTexts() is called again.
        m_icon->setPixmap(SymbolIcon::pixmap(QStringLiteral("person.badge.key"), QSize(icon, icon),
                                             muted, devicePixelRatioF()));
        m_chevron->setPixmap(SymbolIcon::pixmap(
            QStringLiteral("chevron.right"), QSize(chevron, chevron), muted, devicePixelRatioF()));
    }

    [[nodiscard]] QSize sizeHint() const override { return layout()->sizeHint(); }
    [[nodiscard]] QSize minimumSizeHint() const override { return layout()->minimumSize(); }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // A narrower form wraps the summary over more lines and makes the row taller, but not lower
    // than the minimum height set in the constructor: a layout needing 40 gives 52, one needing 76
    // gives 76.
    [[nodiscard]] int heightForWidth(int width) const override
    {
        return std::max(52, layout()->totalHeightForWidth(width));
    }

protected:
    // Only the background wash is drawn here; the child labels paint themselves on top of it. A
    // pressed row gets the stronger wash even when it also has the focus, and an idle row gets
    // none.
    void paintEvent(QPaintEvent *) override
    {
        if (!isDown() && !hasFocus())
            return;
        QPainter painter(this);
        QColor wash = palette().color(QPalette::Highlight);
        wash.setAlphaF(isDown() ? 0.16f : 0.08f);
        painter.fillRect(rect(), wash);
    }

private:
    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_summary;
    QLabel *m_chevron;
};

QLabel *note(QWidget *parent, LedgerTextSize::TextStyle style = LedgerTextSize::TextStyle::caption)
{
    return ledgerLabel(style, true, true, parent);
}

} // namespace

// Several members are created on m_form, so it has to be initialised before them. C++ follows the
// order of declaration in the class for this, not the order of the list below.
MemberFormView::MemberFormView(MemberFormModel &model, QWidget *parent)
    : QWidget(parent), m_model(model), m_scroll(new QScrollArea(this)), m_form(new QWidget),
      m_sections(new QVBoxLayout(m_form)),
      m_unconfirmedNotice(note(m_form, LedgerTextSize::TextStyle::subheadline)),
      m_recoveryMessage(note(m_form)), m_identity(new LedgerFormSection(m_form)),
      m_roleSection(new LedgerFormSection(m_form)), m_rolePicker(new QComboBox),
      m_existingHint(note(nullptr)), m_scopeSection(new LedgerFormSection(m_form)),
      m_ownOnly(ledgerLabel(LedgerTextSize::TextStyle::body, false, true)),
      m_scopePicker(new QComboBox), m_bookkeeping(new LedgerFormSection(m_form)),
      m_recording(new QCheckBox), m_recordingHint(note(nullptr)), m_chooseNote(note(nullptr)),
      m_accounts(new LedgerFormSection(m_form)), m_more(new LedgerFormSection(m_form)),
      m_advancedButton(nullptr), m_invalidGrants(note(m_form)), m_activationHint(note(m_form)),
      m_invitation(new MemberInvitationSection(model)),
      m_recoveryPanel(new ManagementRecoveryPanel(this))
{
    m_form->setBackgroundRole(QPalette::Window);
    m_form->setAutoFillBackground(true);
    m_sections->setContentsMargins(16, 12, 16, 16);
    m_sections->setSpacing(14);
    m_sections->addWidget(m_unconfirmedNotice);
    m_sections->addWidget(m_recoveryMessage);
    // The order of these calls is the order on screen. The accounts section is added between two
    // of them because buildScopeAndBookkeeping() gives it only its header.
    buildIdentity();
    buildRole();
    buildScopeAndBookkeeping();
    m_sections->addWidget(m_accounts);
    buildMore();
    m_sections->addWidget(m_invalidGrants);
    m_sections->addWidget(m_activationHint);
    auto *codeBox = new LedgerFormSection(m_form);
    // The box is not kept in a field: render() finds it by this name to show or hide it, so the
    // two strings have to stay equal.
    codeBox->setObjectName(QStringLiteral("invitationBox"));
    codeBox->addRow(m_invitation);
    m_sections->addWidget(codeBox);
    m_sections->addStretch(1);

    m_scroll->setWidget(m_form);
    makeVerticalScroll(m_scroll);

    // The task may be dropped because a QCoro task starts at once and runs on without its handle,
    // and checkUpdateOutcome() keeps its errors to itself, reporting them through the model.
    connect(m_recoveryPanel, &ManagementRecoveryPanel::checkRequested, this, [this] {
        auto task = m_model.checkUpdateOutcome();
        Q_UNUSED(task);
    });

    auto *layout = edgeColumn(this, 0);
    layout->addWidget(m_scroll, 1);
    // Placed beside the scroll area and not inside m_form, so the panel can still be used while
    // render() disables the form for a locked draft.
    layout->addWidget(m_recoveryPanel);

    connect(&m_model, &MemberFormModel::changed, this, &MemberFormView::render);
    render();
}

MemberFormView::~MemberFormView() = default;

// Builds one of two sets of widgets: editable fields for an invitation, or labels and the active
// switch for an existing member. The model's member is constant, so the choice holds for the life
// of the view, and render() recognises it by which pointers are set.
void MemberFormView::buildIdentity()
{
    const L text{ m_model.store().locale() };
    if (!m_model.member()) {
        auto *fields = new QWidget;
        auto *grid = new QFormLayout(fields);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setRowWrapPolicy(QFormLayout::WrapLongRows);
        m_nameField = new QLineEdit(fields);
        m_emailField = new QLineEdit(fields);
        m_emailField->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase
                                          | Qt::ImhNoPredictiveText);
        // Under each field: why the invitation cannot be sent with what is typed there.
        m_nameProblem = new FieldError(fields);
        m_emailProblem = new FieldError(fields);
        grid->addRow(text(QStringLiteral("name")), m_nameField);
        grid->addRow(QString(), m_nameProblem);
        grid->addRow(text(QStringLiteral("email")), m_emailField);
        grid->addRow(QString(), m_emailProblem);
        m_nameField->setAccessibleName(text(QStringLiteral("name")));
        m_emailField->setAccessibleName(text(QStringLiteral("email")));
        // textEdited is sent for typing but not for setText(), so a value written by render() is
        // not reported back to the model.
        connect(m_nameField, &QLineEdit::textEdited, this,
                [this](const QString &value) { m_model.setName(value); });
        connect(m_emailField, &QLineEdit::textEdited, this,
                [this](const QString &value) { m_model.setEmail(value); });
        m_identity->addRow(fields);
    } else {
        m_nameLabel = ledgerLabel(LedgerTextSize::TextStyle::headline, false, true);
        m_emailLabel = note(nullptr);
        m_emailLabel->setTextInteractionFlags(Qt::TextSelectableByMouse
                                              | Qt::TextSelectableByKeyboard);
        m_active = new QCheckBox(text(QStringLiteral("active")));
        m_inactiveEffect = note(nullptr);
        // clicked, unlike toggled, is not sent by setChecked(), which render() calls on each
        // change. The other check boxes of the form rely on the same difference.
        connect(m_active, &QCheckBox::clicked, this, [this](bool on) { m_model.setActive(on); });
        m_identity->addRow(m_nameLabel);
        m_identity->addRow(m_emailLabel);
        m_identity->addRow(m_active);
        m_identity->addRow(m_inactiveEffect);
    }
    m_sections->addWidget(m_identity);
}

void MemberFormView::buildRole()
{
    const QString locale = m_model.store().locale();
    m_roleSection->setHeader(MemberAccessCopy::text(QStringLiteral("role"), locale));
    m_rolePicker->setAccessibleName(MemberAccessCopy::text(QStringLiteral("role"), locale));
    // activated comes only from the user's choice, so refilling the picker in render() asks no
    // question. It also comes when the current entry is picked again, which chooseRole() has to
    // ignore.
    connect(m_rolePicker, &QComboBox::activated, this, &MemberFormView::chooseRole);
    m_roleSection->addRow(m_rolePicker);
    m_roleSection->addRow(m_existingHint);
    m_sections->addWidget(m_roleSection);
}

void MemberFormView::buildScopeAndBookkeeping()
{
    const QString locale = m_model.store().locale();
    m_scopeSection->setHeader(MemberAccessCopy::text(QStringLiteral("scope"), locale));
    m_ownOnly->setText(MemberAccessCopy::text(QStringLiteral("ownOnly"), locale));
    // The handler below and render() go by position, 0 for assigned and 1 for all, and not by the
    // stored data; reordering the entries means changing both.
    m_scopePicker->addItem(MemberAccessCopy::text(QStringLiteral("assigned"), locale), false);
    m_scopePicker->addItem(MemberAccessCopy::text(QStringLiteral("all"), locale), true);
    m_scopePicker->setAccessibleName(MemberAccessCopy::text(QStringLiteral("scope"), locale));
    connect(m_scopePicker, &QComboBox::activated, this, [this](int index) {
        m_model.setPermission(QStringLiteral("viewCompany"), index == 1);
    });
    m_scopeSection->addRow(m_ownOnly);
    m_scopeSection->addRow(m_scopePicker);
    m_sections->addWidget(m_scopeSection);

    const QString record = MemberAccessCopy::text(QStringLiteral("record"), locale);
    m_bookkeeping->setHeader(record);
    m_recording->setText(record);
    m_chooseNote->setText(MemberAccessCopy::text(QStringLiteral("choose"), locale));
    connect(m_recording, &QCheckBox::clicked, this,
            [this](bool on) { m_model.switchRecording(on); });
    m_bookkeeping->addRow(m_recording);
    m_bookkeeping->addRow(m_recordingHint);
    m_bookkeeping->addRow(m_chooseNote);
    m_sections->addWidget(m_bookkeeping);

    m_accounts->setHeader(MemberAccessCopy::text(QStringLiteral("accounts"), locale));
}

void MemberFormView::buildMore()
{
    const QString locale = m_model.store().locale();
    auto *entry = new AdvancedEntry(nullptr);
    entry->setTexts(MemberAccessCopy::text(QStringLiteral("advanced"), locale),
                    MemberAccessCopy::text(QStringLiteral("advancedSummary"), locale));
    m_advancedButton = entry;
    connect(entry, &QAbstractButton::clicked, this, &MemberFormView::openAdvanced);
    entry->setObjectName(QStringLiteral("advancedEntry"));
    m_more->addRow(entry);
    m_more->setFooter(MemberAccessCopy::text(QStringLiteral("advancedHint"), locale));
    m_sections->addWidget(m_more);
}

void MemberFormView::showEvent(QShowEvent *event)
{
    // The draft is read from the member on first appearance only; later appearances keep
    // whatever was edited.
    m_model.load();
    QWidget::showEvent(event);
    refreshWrappedHeights();
}

// Wrapped texts whose sections were hidden while their words or fonts changed keep the heights
// the layout remembered for them; they are measured anew whenever what is shown changes.
void MemberFormView::refreshWrappedHeights()
{
    for (QLabel *label : m_form->findChildren<QLabel *>())
        label->updateGeometry();
    // Updating the labels alone is not enough, since each nested layout keeps sizes of its own and
    // would go on answering with the old height.
    for (QLayout *layout : m_form->findChildren<QLayout *>())
        layout->invalidate();
    m_sections->invalidate();
}

void MemberFormView::openAdvanced()
{
    // The sheet opens without blocking, so the row could be activated again; one sheet at a time
    // is kept, and it deletes itself on closing.
    if (m_advanced)
        return;
    m_advanced = new MemberAdvancedSheet(m_model, this);
    m_advanced->setAttribute(Qt::WA_DeleteOnClose);
    m_advanced->open();
}

void MemberFormView::chooseRole(int index)
{
    // Read before the picker is set back below, because from then on the picker no longer tells
    // what the user chose.
    const QString code = m_rolePicker->itemData(index).toString();
    // The picker shows the draft's role until the change is confirmed.
    m_rolePicker->setCurrentIndex(m_rolePicker->findData(m_model.role()));
    // Nothing to ask when the current role was picked again, and no second question while one is
    // still open.
    if (code == m_model.role() || m_confirmation)
        return;
    // Kept until the question is answered, which happens after this function has returned.
    m_pendingTemplate = code;
    const QString locale = m_model.store().locale();
    const L text{ locale };
    auto *box = new QMessageBox(
        QMessageBox::Question, MemberAccessCopy::text(QStringLiteral("changeRole"), locale),
        MemberAccessCopy::text(QStringLiteral("changeRole"), locale), QMessageBox::NoButton, this);
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(MemberAccessCopy::text(QStringLiteral("changeHint"), locale));
    QPushButton *apply = box->addButton(text(QStringLiteral("save")), QMessageBox::AcceptRole);
    box->addButton(text(QStringLiteral("cancel")), QMessageBox::RejectRole);
    box->setDefaultButton(apply);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Any way of closing the question other than Save leaves the role as it was.
    connect(box, &QMessageBox::finished, this, [this, box, apply] {
        // The closed box goes later; another choice may already ask anew.
        m_confirmation.clear();
        // The box still exists here, since Qt defers the deletion on close until control returns
        // to the event loop, so its clicked button can be read.
        answerRoleChange(box->clickedButton() == apply);
    });
    m_confirmation = box;
    box->open();
}

void MemberFormView::answerRoleChange(bool apply)
{
    const std::optional<QString> role = m_pendingTemplate;
    // Taken out before the role is applied, so one answer uses the choice once and nothing is left
    // over for the next question.
    m_pendingTemplate.reset();
    if (apply && role)
        m_model.applyTemplate(*role);
    // Runs after a cancelled question too, so the picker ends on the draft's role whichever way
    // the question was closed.
    render();
}

QCheckBox *MemberFormView::accountToggle(const QString &accountID) const
{
    // Gives null for an account that has no box at the moment.
    return m_accountToggles.value(accountID);
}

// Rebuilds the rows only when the offered ids, names or their order change; otherwise just the
// check marks are updated. Ticking a box leads back here through the model's change signal, and
// keeping the rows then keeps the clicked box and its keyboard focus.
void MemberFormView::renderAccounts()
{
    const QList<Account> offered = m_model.offeredAccounts();
    QList<QString> shape;
    // The line break keeps id and name apart: id a1 with name Cash and id a with name 1Cash would
    // otherwise both give a1Cash.
    for (const Account &account : offered)
        shape.append(account.id + QLatin1Char('\n') + account.name);
    // The second condition covers the first call with nothing to offer: the empty shape equals the
    // initial one, yet the "no accounts" row still has to be made. Once it is there the rows are
    // no longer empty and later calls skip this block.
    if (shape != m_accountShape || (m_accountToggles.isEmpty() && m_accounts->rows()->isEmpty())) {
        m_accountShape = shape;
        while (QLayoutItem *item = m_accounts->rows()->takeAt(0)) {
            if (QWidget *widget = item->widget()) {
                // Deletion is deferred because this can run inside the click of the very box being
                // removed: unticking an archived account takes it out of the offer. Hiding keeps
                // the old row from showing until it is deleted.
                widget->hide();
                widget->deleteLater();
            }
            // takeAt() hands over the layout item but not its widget, so each is disposed of
            // separately.
            delete item;
        }
        m_accountToggles.clear();
        if (offered.isEmpty()) {
            QLabel *none = note(nullptr);
            none->setText(L{ m_model.store().locale() }(QStringLiteral("noAccounts")));
            m_accounts->addRow(none);
        }
        // An account's name wraps beside its box, inside a word too, so no name widens the form.
        for (const Account &account : offered) {
            auto *toggle = new LedgerWrappingCheckBox(account.name);
            // Copied for the handler, since account refers into a list that is gone when the box
            // is clicked.
            const QString id = account.id;
            connect(toggle, &QCheckBox::clicked, this,
                    [this, id](bool on) { m_model.tickAccount(id, on); });
            m_accountToggles.insert(id, toggle);
            m_accounts->addRow(toggle);
        }
    }
    for (auto it = m_accountToggles.cbegin(); it != m_accountToggles.cend(); ++it)
        it.value()->setChecked(m_model.selectedAccounts().contains(it.key()));
}

// Can run at any time and as often as needed, because it derives everything from the model. Once
// there is an activation code, the editing sections give way to the box that shows it.
void MemberFormView::render()
{
    const QString locale = m_model.store().locale();
    const std::optional<Member> &member = m_model.member();
    const bool showingCode = m_model.invitation().has_value();
    const bool employee = m_model.role() == u"employee";

    m_unconfirmedNotice->setText(
        ShellCopy::text(QStringLiteral("managementInviteUnconfirmed"), locale));
    m_unconfirmedNotice->setVisible(!showingCode && m_model.invitationUnconfirmed());
    showFormMessage(m_recoveryMessage, showingCode ? std::nullopt : m_model.recoveryMessage());

    // Identity.
    if (m_nameField) {
        // Each typed letter comes back here through the model. Setting an equal text again would
        // move the cursor to the end, so somebody correcting the middle of a name would be thrown
        // out of place at every letter.
        if (m_nameField->text() != m_model.name())
            m_nameField->setText(m_model.name());
        if (m_emailField->text() != m_model.email())
            m_emailField->setText(m_model.email());
        m_nameProblem->setMessage(m_model.nameRefusal());
        m_emailProblem->setMessage(m_model.emailRefusal());
    }
    if (m_nameLabel) {
        m_nameLabel->setText(member->name);
        m_emailLabel->setText(member->email);
        m_active->setChecked(m_model.active());
        m_active->setEnabled(!m_model.isSelf());
        m_inactiveEffect->setText(
            ShellCopy::text(QStringLiteral("managementInactiveEffect"), locale));
        m_inactiveEffect->setVisible(!m_model.active());
    }

    // Role: the four roles the draft may take, and the stored one when it is none of them.
    m_rolePicker->clear();
    for (const QString &code : m_model.availableRoles())
        m_rolePicker->addItem(MemberAccessCopy::text(code, locale), code);
    // Without this extra entry findData() would give -1 for such a role and the picker would
    // appear empty.
    if (!MemberAccessPlan::roles().contains(m_model.role()))
        m_rolePicker->addItem(AccessCopy::role(m_model.role(), locale) + QStringLiteral(" · ")
                                  + MemberAccessCopy::text(QStringLiteral("legacy"), locale),
                              m_model.role());
    m_rolePicker->setCurrentIndex(m_rolePicker->findData(m_model.role()));
    // Goes by the stored role and not by the draft's, so the picker is closed for an owner's
    // record whatever the draft holds.
    m_rolePicker->setEnabled(!(member && member->role == u"owner"));
    m_existingHint->setText(MemberAccessCopy::text(QStringLiteral("existingHint"), locale));
    m_existingHint->setVisible(member.has_value());

    // Scope and bookkeeping.
    m_ownOnly->setVisible(employee);
    m_scopePicker->setVisible(!employee);
    m_scopePicker->setCurrentIndex(m_model.permission(QStringLiteral("viewCompany")) ? 1 : 0);
    m_scopePicker->setEnabled(!m_model.scopeDisabled());
    m_recording->setChecked(m_model.recording());
    m_recording->setEnabled(!m_model.recordingDisabled());
    m_recordingHint->setText(MemberAccessCopy::text(
        employee ? QStringLiteral("employeeHint") : QStringLiteral("dailyHint"), locale));
    m_chooseNote->setVisible(m_model.recording() && !MemberAccessPlan::records(m_model.grants()));
    renderAccounts();

    m_more->setVisible(!showingCode && !employee);
    m_invalidGrants->setText(AccessCopy::text(QStringLiteral("invalidGrants"), locale));
    m_invalidGrants->setVisible(!showingCode && !m_model.grantsValid());
    m_activationHint->setText(CompanyIdentityCopy::text(QStringLiteral("activationHint"), locale));
    m_activationHint->setVisible(!showingCode && !member);

    for (QWidget *section :
         { static_cast<QWidget *>(m_identity), static_cast<QWidget *>(m_roleSection),
           static_cast<QWidget *>(m_scopeSection), static_cast<QWidget *>(m_bookkeeping),
           static_cast<QWidget *>(m_accounts) })
        section->setVisible(!showingCode);
    if (auto *codeBox = m_form->findChild<QWidget *>(QStringLiteral("invitationBox")))
        codeBox->setVisible(showingCode);
    if (showingCode)
        m_invitation->render();

    // Locked: everything but the recovery panel refuses edits.
    m_form->setEnabled(!m_model.locked());
    // Only an update can be checked afterwards. An invitation with an unknown outcome gets the
    // notice at the top of the form instead.
    m_recoveryPanel->setVisible(m_model.unconfirmedUpdate().has_value());
    m_recoveryPanel->setLocale(locale);
    m_recoveryPanel->setBusy(m_model.busy());
    // Comes last, when texts and visibility are final; measured earlier, the heights would belong
    // to the previous state.
    refreshWrappedHeights();
}

// Lists all label texts first and then all button texts, so the order is not that of the screen,
// and the advanced row's title appears in both groups. Visibility is judged relative to m_form,
// which works even before the window is shown. Typed text in the line edits and the recovery panel
// outside m_form are not included.
QStringList MemberFormView::visibleTexts() const
{
    QStringList texts;
    for (const QLabel *label : m_form->findChildren<QLabel *>()) {
        if (label->isVisibleTo(m_form) && !label->text().isEmpty())
            texts.append(label->text());
    }
    for (const QAbstractButton *button : m_form->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(m_form) && !button->text().isEmpty())
            texts.append(button->text());
    }
    return texts;
}
