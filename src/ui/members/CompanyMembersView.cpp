/*
 * Draws the members page from the store's snapshot and the page's model, and turns clicks into
 * model calls. Data flows one way: the model emits changed(), and render() sets titles, buttons,
 * rows and the navigation lock again from the current state, so it must be harmless to run at any
 * time. The member form and the revocation question are held in guarded pointers that also serve
 * as "already open" flags. Opening or closing the form changes nothing in the model, so those
 * paths call render() themselves. A change of identity closes both through closeSheets().
 */
#include "members/CompanyMembersView.h"

#include "foundation/AccessCopy.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerActivityIndicator.h"
#include "foundation/LedgerFormSection.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/SheetQuestion.h"
#include "foundation/ShellCopy.h"
#include "foundation/SymbolIcon.h"
#include "foundation/ViewLeaving.h"
#include "members/MemberForm.h"
#include "members/MemberRowText.h"
#include "members/MemberRows.h"
#include "shared/CompanyIdentityCopy.h"
#include "store/LedgerStore.h"

#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel *membersPageNote(LedgerTextSize::TextStyle style)
{
    QLabel *label = ledgerLabel(style, true, true);
    label->setContentsMargins(16, 8, 16, 8);
    return label;
}

QPushButton *membersPageButton(const QString &objectName)
{
    auto *button = new QPushButton;
    button->setObjectName(objectName);
    // Inside a dialog a push button is auto-default, and Return could press it by accident.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The fixed widgets are built once, without texts; render() fills in texts, visibility and enabled
// states. m_create stays null until render() finds that the member may manage.
CompanyMembersView::CompanyMembersView(LedgerStore &store, bool embeddedInSettings, QWidget *parent)
    : SettingsNavigationContainer(embeddedInSettings, parent), m_store(store), m_model(store),
      m_done(membersPageButton(QStringLiteral("membersDone"))),
      m_refresh(membersPageButton(QStringLiteral("membersRefresh"))),
      m_members(new LedgerFormSection), m_pending(new LedgerFormSection), m_loading(new QWidget),
      m_loadingRow(ledgerLabel(LedgerTextSize::TextStyle::subheadline, true, true)),
      m_noneRow(membersPageNote(LedgerTextSize::TextStyle::subheadline)),
      m_pendingMessage(membersPageNote(LedgerTextSize::TextStyle::caption)),
      m_messageSection(new LedgerFormSection),
      m_readOnlyMessage(membersPageNote(LedgerTextSize::TextStyle::caption))
{
    auto *list = new QWidget;
    list->setBackgroundRole(QPalette::Window);
    list->setAutoFillBackground(true);
    auto *sections = new QVBoxLayout(list);
    sections->setContentsMargins(16, 12, 16, 16);
    sections->setSpacing(14);
    sections->addWidget(m_members);
    m_loading->setObjectName(QStringLiteral("membersLoading"));
    auto *loadingLine = edgeRow(m_loading, 8);
    loadingLine->setContentsMargins(16, 8, 16, 8);
    loadingLine->addWidget(new LedgerActivityIndicator(m_loading), 0, Qt::AlignVCenter);
    loadingLine->addWidget(m_loadingRow, 1);
    m_pending->addRow(m_loading);
    m_pending->addRow(m_noneRow);
    m_pending->addRow(m_pendingMessage);
    sections->addWidget(m_pending);
    // The message has a second label in a section of its own, because the pending section is
    // hidden from a member who may not manage.
    m_messageSection->addRow(m_readOnlyMessage);
    sections->addWidget(m_messageSection);
    sections->addStretch(1);

    auto *scroll = verticalScroll(list);
    setContent(scroll);

    connect(m_done, &QPushButton::clicked, this, &CompanyMembersView::dismiss);
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        auto task = m_model.reload(true);
        Q_UNUSED(task);
    });
    connect(&m_model, &CompanyMembersModel::changed, this, &CompanyMembersView::render);
    connect(&m_model, &CompanyMembersModel::identityReset, this, &CompanyMembersView::closeSheets);
    // No changed() has been emitted yet, so the first drawing is asked for here.
    render();
}

// The base class would delete child widgets only after this class's members, m_model among them,
// are gone.
CompanyMembersView::~CompanyMembersView()
{
    // The question and the sheet watch the page's model; they go first.
    delete m_confirmation;
    delete m_sheet;
}

QPushButton *CompanyMembersView::createButton() const
{
    return m_create;
}

MemberForm *CompanyMembersView::memberForm() const
{
    return m_sheet ? qobject_cast<MemberForm *>(m_sheet->page()) : nullptr;
}

void CompanyMembersView::showEvent(QShowEvent *event)
{
    SettingsNavigationContainer::showEvent(event);
    m_model.appear();
}

void CompanyMembersView::hideEvent(QHideEvent *event)
{
    SettingsNavigationContainer::hideEvent(event);
    // A page hidden only because its window was minimised keeps what it shows.
    if (hasLeftView(*this))
        m_model.disappear();
}

// Rereads the locale and the rights on each call, so a change of either takes effect with the next
// changed().
void CompanyMembersView::render()
{
    const QString locale = m_store.locale();
    const L text{ locale };
    const bool manages = m_store.canManage();
    const bool idle = m_model.idle();

    setTitle(CompanyIdentityCopy::text(QStringLiteral("members"), locale));
    m_done->setText(text(QStringLiteral("done")));
    // Done waits only for the page's own work, while Refresh and Create also wait for a busy store
    // through idle().
    m_done->setEnabled(!m_model.loading() && !m_model.revoking());
    m_refresh->setText(text(QStringLiteral("refresh")));
    m_refresh->setIcon(
        SymbolIcon::icon(QStringLiteral("arrow.clockwise"), palette().color(QPalette::ButtonText)));
    m_refresh->setEnabled(idle);
    if (manages && !m_create) {
        m_create = membersPageButton(QStringLiteral("membersCreate"));
        connect(m_create, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    } else if (!manages && m_create) {
        // The frame deletes the buttons it is no longer given.
        m_create.clear();
    }
    QList<SettingsAction> actions{ { m_done, SettingsActionPlacement::confirmation },
                                   { m_refresh, SettingsActionPlacement::confirmation } };
    if (m_create) {
        m_create->setText(CompanyIdentityCopy::text(QStringLiteral("create"), locale));
        m_create->setIcon(SymbolIcon::icon(QStringLiteral("person.badge.plus"),
                                           palette().color(QPalette::ButtonText)));
        m_create->setEnabled(idle);
        actions.append({ m_create, SettingsActionPlacement::confirmation });
    }
    // Create is the only button that comes and goes, so the count is enough to notice a change:
    // two without it, three with it. When it is unchanged the frame keeps its buttons and only
    // their texts and states were updated above.
    if (actionButtons().size() != actions.size())
        setActions(actions);

    renderMembers();
    renderPending();
    // m_sheet counts towards the lock, so whoever sets or clears it has to call render()
    // afterwards.
    publishNavigationLock(m_model.loading() || m_model.revoking() || m_sheet);
}

// Rows are reused by position, not by member: with five rows and three members the last two are
// deleted, and the first three are filled again with whoever now stands there.
void CompanyMembersView::renderMembers()
{
    const QString locale = m_store.locale();
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    const QList<Member> members = snapshot ? snapshot->members : QList<Member>{};
    m_members->setHeader(CompanyIdentityCopy::text(QStringLiteral("activated"), locale));

    while (m_memberRows.size() > members.size())
        delete m_memberRows.takeLast();
    while (m_memberRows.size() < members.size()) {
        auto *row = new MemberRow;
        m_members->addRow(row);
        row->setVisible(true);
        // Rows are added and removed only at the end, so this position stays true for the row's
        // lifetime. The member is looked up at the click, as the one shown when the row was made
        // may have been replaced; the bounds check covers a list that has shrunk since.
        const int index = int(m_memberRows.size());
        connect(row, &MemberRow::permissionsRequested, this, [this, index] {
            const std::optional<LedgerSnapshot> &now = m_store.snapshot();
            if (now && index < now->members.size())
                openForm(now->members.at(index));
        });
        m_memberRows.append(row);
    }
    const bool enabled = m_model.idle();
    for (qsizetype i = 0; i < members.size(); ++i) {
        const Member &member = members.at(i);
        MemberRow::Content content;
        content.name = member.name;
        content.role = AccessCopy::role(member.role, locale);
        // Left empty for an active member.
        if (!member.active)
            content.inactive = ShellCopy::text(QStringLiteral("inactive"), locale);
        // The demo shows a fixed text in place of the member's e-mail address.
        content.identity = m_store.isDemo()
            ? ShellCopy::text(QStringLiteral("exampleIdentity"), locale)
            : member.email;
        content.scope = MemberRowText::scopeLabel(member, snapshot, locale);
        content.offersPermissions
            = MemberRowText::offersPermissions(member, m_store.canManage(), snapshot);
        content.permissionsLabel = L{ locale }(QStringLiteral("permissions"));
        m_memberRows.at(i)->setContent(content);
        m_memberRows.at(i)->setActionsEnabled(enabled);
    }
}

void CompanyMembersView::renderPending()
{
    const QString locale = m_store.locale();
    const bool manages = m_store.canManage();
    // Only visibility depends on the right to manage; the rows below are brought in line with the
    // model either way.
    m_pending->setVisible(manages);
    m_pending->setHeader(CompanyIdentityCopy::text(QStringLiteral("pending"), locale));
    m_pending->setFooter(CompanyIdentityCopy::text(QStringLiteral("pendingScope"), locale));

    m_loadingRow->setText(CompanyIdentityCopy::text(QStringLiteral("loading"), locale));
    m_loading->setVisible(m_model.loading());
    m_noneRow->setText(CompanyIdentityCopy::text(QStringLiteral("nonePending"), locale));
    // Needs loaded() as well as an empty list: after a failed load or revocation the list is empty
    // too, but nothing is known about what is pending.
    m_noneRow->setVisible(!m_model.loading() && m_model.loaded()
                          && m_model.invitations().isEmpty());

    const QList<PendingInvitation> invitations
        = m_model.loading() ? QList<PendingInvitation>{} : m_model.invitations();
    // Rows are kept and filled again, so a row's own click never deletes it; a row no longer
    // needed leaves the list at once and is deleted once that click has returned.
    while (m_invitationRows.size() > invitations.size()) {
        // Removed from the layout and hidden by hand, because deleteLater() leaves the widget
        // alive until control returns to the event loop.
        InvitationRow *surplus = m_invitationRows.takeLast();
        m_pending->rows()->removeWidget(surplus);
        surplus->hide();
        surplus->deleteLater();
    }
    while (m_invitationRows.size() < invitations.size()) {
        auto *row = new InvitationRow;
        const int index = int(m_invitationRows.size());
        connect(row, &InvitationRow::revokeRequested, this, [this, index] {
            // A copy, so the invitation handed to askToRevoke() stays valid even if the model's
            // list is replaced meanwhile.
            const QList<PendingInvitation> now = m_model.invitations();
            if (!m_model.loading() && index < now.size())
                askToRevoke(now.at(index));
        });
        // Invitation rows stand between the "none" row and the message.
        m_pending->rows()->insertWidget(m_pending->rows()->indexOf(m_pendingMessage), row);
        // Shown at once, not on the layout's next turn: the page reads what it shows.
        row->setVisible(true);
        m_invitationRows.append(row);
    }
    const bool enabled = m_model.idle();
    for (qsizetype i = 0; i < invitations.size(); ++i) {
        const PendingInvitation &invitation = invitations.at(i);
        InvitationRow::Content content;
        content.name = invitation.name;
        content.email = invitation.email;
        content.status = MemberRowText::invitationStatus(invitation, locale);
        content.validity = MemberRowText::invitationValidity(invitation, locale);
        content.revokeTitle = CompanyIdentityCopy::text(QStringLiteral("revoke"), locale);
        m_invitationRows.at(i)->setContent(content);
        m_invitationRows.at(i)->setActionsEnabled(enabled);
    }

    const QString message = m_model.message().value_or(QString());
    // Both labels get the same text; the right to manage decides which one is seen, so the message
    // never appears twice.
    m_pendingMessage->setText(message);
    m_pendingMessage->setVisible(manages && m_model.message().has_value());
    m_readOnlyMessage->setText(message);
    m_messageSection->setVisible(!manages && m_model.message().has_value());
}

void CompanyMembersView::openForm(const std::optional<Member> &member)
{
    // One sheet at a time, and none while work is running. Only inviting is checked against the
    // right to manage here; for an existing member, MemberRowText::offersPermissions decides in
    // renderMembers() whether the row offers the form.
    if (m_sheet || !m_model.idle() || (!member && !m_store.canManage()))
        return;
    auto *form = new MemberForm(m_store, member);
    m_sheet = new SettingsPageSheet(form, this);
    // The sheet deletes itself when closed, and the guarded pointer then falls back to null.
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_sheet, &QDialog::finished, this, &CompanyMembersView::formClosed);
    m_sheet->open();
    // Publishes the navigation lock now that m_sheet is set.
    render();
}

void CompanyMembersView::formClosed()
{
    // Cleared by hand, since the sheet still exists while finished() is delivered and render()
    // would otherwise keep the navigation lock.
    m_sheet.clear();
    render();
    // finished() comes for a cancelled form as well as a saved one, so the snapshot and the
    // pending list are fetched again in both cases.
    auto task = m_model.reload(true);
    Q_UNUSED(task);
}

void CompanyMembersView::askToRevoke(const PendingInvitation &invitation)
{
    // A second question is refused while one is open, and none is asked that revoke() would turn
    // down because work is running.
    if (m_confirmation || !m_model.idle())
        return;
    // Emits changed(), so the page is drawn again before the question opens.
    m_model.setRevokeTarget(invitation);
    const QString locale = m_store.locale();
    SheetQuestionTexts texts;
    texts.title = CompanyIdentityCopy::text(QStringLiteral("revokeTitle"), locale);
    texts.informative = invitation.name + QStringLiteral(" · ") + invitation.email
        + QLatin1Char('\n') + CompanyIdentityCopy::text(QStringLiteral("revokeHint"), locale);
    texts.confirm = CompanyIdentityCopy::text(QStringLiteral("revoke"), locale);
    texts.keep = L{ locale }(QStringLiteral("cancel"));
    texts.icon = QMessageBox::NoIcon;
    // The question forgets the target as it closes: the invitation is kept here for the answer.
    QMessageBox *box = askSheetQuestion(
        this, texts,
        [this, invitation] {
            auto task = m_model.revoke(invitation);
            Q_UNUSED(task);
        },
        // However the question closes, nothing waits for an answer any more; the closed box goes
        // later, and another row may already ask anew.
        [this] {
            m_confirmation.clear();
            m_model.setRevokeTarget(std::nullopt);
        });
    // The buttons are found by the names the shared question gives them, then renamed to this
    // page's own; the lookup has to come before the renaming.
    box->findChild<QPushButton *>(QStringLiteral("questionConfirm"))
        ->setObjectName(QStringLiteral("revoke"));
    box->findChild<QPushButton *>(QStringLiteral("questionKeep"))
        ->setObjectName(QStringLiteral("cancel"));
    m_confirmation = box;
}

void CompanyMembersView::closeSheets()
{
    // Closing runs the question's closing callback, which clears m_confirmation and the model's
    // revocation target.
    if (m_confirmation)
        m_confirmation->close();
    if (m_sheet) {
        // The member is cleared first so that render() below sees no open sheet; the local pointer
        // keeps hold of it for closing.
        QPointer<SettingsPageSheet> sheet = m_sheet;
        m_sheet.clear();
        // Disconnected before closing, so formClosed() does not run and start another refresh; the
        // model starts its own reload after identityReset.
        sheet->disconnect(this);
        sheet->close();
        sheet->deleteLater();
    }
    render();
}

// Collects label texts section by section. The captions of the action buttons and revoke buttons
// are added separately, because buttons are not labels.
QStringList CompanyMembersView::visibleTexts() const
{
    QStringList texts{ title() };
    for (QAbstractButton *button : actionButtons())
        texts.append(button->text());
    auto add = [&texts, this](const QWidget *widget) {
        for (const QLabel *label : widget->findChildren<QLabel *>()) {
            // Visibility is judged relative to the page, so the texts can be read even while the
            // page itself is not on screen.
            if (label->isVisibleTo(this) && !label->text().isEmpty())
                texts.append(label->text());
        }
    };
    add(m_members);
    add(m_pending);
    add(m_messageSection);
    for (const InvitationRow *row : m_invitationRows)
        texts.append(row->revokeButton()->text());
    return texts;
}
