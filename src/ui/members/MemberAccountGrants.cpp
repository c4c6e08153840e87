/*
 * Shows a member's account choices and responsibilities as switches over the form model's draft. A
 * click calls a model setter, the model emits changed, and refresh() reads the draft back into the
 * widgets. refresh() compares a Shape, which describes the widgets needed, with the one last
 * built: a difference replaces the widgets, and in either case the on, off and partial states are
 * written again afterwards. A responsibility click thus keeps its row alive as long as the offered
 * groups stay the same, while choosing an account rebuilds the list.
 */
#include "members/MemberAccountGrants.h"

#include "foundation/AccessCopy.h"
#include "foundation/L.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerWrappingButton.h"
#include "members/MemberFormModel.h"
#include "shared/PermissionToggleRow.h"
#include "store/LedgerStore.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kMiddleDot = QStringLiteral(" · ");

// Gives an empty list while the store has no snapshot, so callers treat "nothing loaded" and "no
// accounts" alike.
QList<Account> accountsOf(const LedgerStore &store)
{
    return store.snapshot() ? store.snapshot()->accounts : QList<Account>{};
}

QLabel *captionNote(const QString &text, QWidget *parent)
{
    QLabel *note = ledgerLabel(LedgerTextSize::TextStyle::caption, true, true, parent);
    note->setText(text);
    return note;
}

} // namespace

MemberAccountGrants::MemberAccountGrants(MemberFormModel &model, QWidget *parent)
    : QWidget(parent), m_model(model), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    connect(&m_model, &MemberFormModel::changed, this, &MemberAccountGrants::refresh);
    refresh();
}

// Captures what decides which widgets exist and what they say, and leaves out the switch states,
// which updateStates() handles without a rebuild. Anything new that rebuild() reads for layout or
// text has to be added here too, or a change in it goes unnoticed.
MemberAccountGrants::Shape MemberAccountGrants::shape() const
{
    const LedgerStore &store = m_model.store();
    Shape result;
    result.locale = store.locale();
    const QList<Account> accounts = accountsOf(store);
    result.noAccounts = accounts.isEmpty();
    result.inviting = !m_model.member().has_value();
    // The lists stay empty here, matching rebuild(), which then shows a single label and neither
    // removal rows nor the invitation hint.
    if (result.noAccounts)
        return result;
    for (const Account &account : accounts) {
        // An archived account "a1" named "Cash" with purpose "operating" gives
        // "a1\nCash\n+operating"; once chosen, a group "g" with actions y and x adds "\ng:x,y".
        QString entry = account.id + QLatin1Char('\n') + account.name
            + (account.archived ? QStringLiteral("\n+") : QString())
            + account.purpose.value_or(QString());
        if (m_model.selectedAccounts().contains(account.id)) {
            for (const auto &group : AccountPermissionResponsibility::available(
                     account, m_model.memberID(), m_model.grants().value(account.id))) {
                // A set has no fixed iteration order. Sorting makes equal sets give equal text;
                // without it refresh() could rebuild although nothing changed.
                QList<QString> actions(group.actions.cbegin(), group.actions.cend());
                std::sort(actions.begin(), actions.end());
                entry += QLatin1Char('\n') + group.id + QLatin1Char(':') + actions.join(',');
            }
        }
        result.accounts.append(entry);
    }
    result.unavailable = m_model.unavailableAccountIDs();
    return result;
}

void MemberAccountGrants::refresh()
{
    const Shape next = shape();
    // m_built makes the first call build without relying on how a default Shape compares.
    if (!m_built || next != m_shape) {
        m_shape = next;
        rebuild();
    }
    updateStates();
}

void MemberAccountGrants::rebuild()
{
    // The switch being clicked may be among the widgets replaced; it is deleted later.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // deleteLater() waits for the event loop, so the widget is hidden now to keep it from
            // showing beside its replacement.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands the item to the caller, and deleting it leaves the widget it held
        // untouched.
        delete item;
    }
    // Both maps point at widgets now due for deletion, so they are emptied before updateStates()
    // walks them.
    m_accountSwitches.clear();
    m_rows.clear();
    m_built = true;

    const LedgerStore &store = m_model.store();
    const QString locale = store.locale();
    const L text{ locale };
    if (m_shape.noAccounts) {
        QLabel *none = ledgerLabel(LedgerTextSize::TextStyle::subheadline, true, true, this);
        none->setText(text(QStringLiteral("noAccounts")));
        m_layout->addWidget(none);
        return;
    }
    for (const Account &account : accountsOf(store)) {
        auto *block = new QWidget(this);
        auto *column = new QVBoxLayout(block);
        column->setContentsMargins(0, 4, 0, 4);
        column->setSpacing(8);
        // The account's name wraps beside its box, inside a word too, as in the member form's
        // list: a long name never pushes the switches below past the sheet's edge.
        auto *choose = new LedgerWrappingCheckBox(QString(), block);
        choose->setText(account.archived
                            ? account.name + kMiddleDot + text(QStringLiteral("archived"))
                            : account.name);
        // Copied for the lambda, which outlives the account list of this loop.
        const QString id = account.id;
        // Unlike toggled, clicked is not emitted by setChecked(), so updateStates() can set the
        // box without calling back into the model.
        connect(choose, &QCheckBox::clicked, this,
                [this, id](bool on) { m_model.chooseAccount(id, on); });
        m_accountSwitches.insert(id, choose);
        column->addWidget(choose);
        if (m_model.selectedAccounts().contains(id)) {
            auto *groups = new QWidget(block);
            groups->setFont(ledgerFont(LedgerTextSize::TextStyle::subheadline));
            auto *rows = new QVBoxLayout(groups);
            rows->setContentsMargins(12, 0, 0, 0);
            rows->setSpacing(0);
            // Called with the same arguments as in shape(), so the rows agree with the groups
            // recorded there.
            const auto offered = AccountPermissionResponsibility::available(
                account, m_model.memberID(), m_model.grants().value(id));
            for (qsizetype i = 0; i < offered.size(); ++i) {
                const AccountPermissionResponsibility group = offered[i];
                auto *row = new PermissionToggleRow(groups);
                row->setTitle(AccessCopy::text(group.id, locale));
                connect(row, &PermissionToggleRow::toggled, this,
                        [this, group, id](bool on) { m_model.setResponsibility(group, id, on); });
                m_rows.insert({ id, group.id }, row);
                rows->addWidget(row);
                // Dividers go between rows: three groups get two, a single group gets none.
                if (i + 1 < offered.size()) {
                    rows->addWidget(ledgerDivider(groups));
                }
            }
            column->addWidget(groups);
            if (account.purpose && *account.purpose != u"operating")
                column->addWidget(captionNote(
                    AccessCopy::text(QStringLiteral("explicitExpense"), locale), block));
        }
        m_layout->addWidget(block);
    }
    for (const QString &id : m_shape.unavailable) {
        auto *row = new QWidget(this);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        line->setSpacing(8);
        line->addWidget(
            captionNote(AccessCopy::text(QStringLiteral("unavailableAccount"), locale), row), 1);
        auto *remove
            = new QPushButton(AccessCopy::text(QStringLiteral("removeGrant"), locale), row);
        // In a dialog an auto-default button becomes the one Enter presses when it takes focus; a
        // removal should need a deliberate click.
        remove->setAutoDefault(false);
        connect(remove, &QPushButton::clicked, this, [this, id] { m_model.removeUnavailable(id); });
        line->addWidget(remove);
        m_layout->addWidget(row);
    }
    if (m_shape.inviting)
        m_layout->addWidget(
            captionNote(AccessCopy::text(QStringLiteral("inviteOperatorHint"), locale), this));
}

// Expects the maps to fit the current draft, which refresh() ensures by rebuilding first. The
// groups are fetched again because the maps keep only ids, while the model needs a group's actions
// to tell on from partly on.
void MemberAccountGrants::updateStates()
{
    const QString locale = m_model.store().locale();
    for (auto it = m_accountSwitches.cbegin(); it != m_accountSwitches.cend(); ++it)
        it.value()->setChecked(m_model.selectedAccounts().contains(it.key()));
    const QList<Account> accounts = accountsOf(m_model.store());
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        const QString &accountID = it.key().first;
        for (const Account &account : accounts) {
            if (account.id != accountID)
                continue;
            for (const auto &group : AccountPermissionResponsibility::available(
                     account, m_model.memberID(), m_model.grants().value(accountID))) {
                if (group.id != it.key().second)
                    continue;
                it.value()->setOn(m_model.responsibilityOn(group, accountID));
                // Passed each time, nullopt included, since the same row can go from partly to
                // fully enabled without a rebuild.
                it.value()->setDetail(
                    m_model.responsibilityPartly(group, accountID)
                        ? std::optional(AccessCopy::text(QStringLiteral("partlyEnabled"), locale))
                        : std::nullopt);
            }
            break;
        }
    }
}

// Null for an account without a switch. The pointer is good only until the next rebuild, so ask
// again after a change.
QCheckBox *MemberAccountGrants::accountSwitch(const QString &accountID) const
{
    return m_accountSwitches.value(accountID);
}

// Null unless the account is chosen and the responsibility is offered on it; the same lifetime
// applies as for accountSwitch().
PermissionToggleRow *MemberAccountGrants::responsibilityRow(const QString &accountID,
                                                            const QString &responsibilityID) const
{
    return m_rows.value({ accountID, responsibilityID });
}
