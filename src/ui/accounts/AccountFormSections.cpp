/*
 * Two field groups for an account form: purpose, operator and return account as pickers, and the
 * funding members as switches. Each takes its values through setValues() and rebuilds its contents
 * from them and the store's current snapshot. A user's choice leaves as a signal and is not stored
 * here; the owner is expected to pass the resulting values back through setValues(). Values that
 * are no longer on offer are still shown, so that the user can see and replace them.
 */
#include "accounts/AccountFormSections.h"

#include "accounts/AccountsCopy.h"
#include "foundation/AccessCopy.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerTheme.h"
#include "rules/ReserveFundingPlan.h"
#include "shared/PermissionToggleRow.h"
#include "store/LedgerStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using LedgerTextSize::TextStyle;

// The width follows a minimum of 12 characters instead of the longest entry, so a long member or
// account name does not widen the form.
QComboBox *assignmentPicker(QWidget *parent)
{
    auto *picker = new QComboBox(parent);
    picker->setMinimumHeight(32);
    picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    picker->setMinimumContentsLength(12);
    return picker;
}

// Fills a picker with (text, value) entries and selects `value`, adding `stale` for a bound value
// that is none of them. No signal leaves while it refills.
void fillPicker(QComboBox *picker, const QList<QPair<QString, QString>> &entries,
                const QString &value, const QString &stale)
{
    // clear(), addItem() and setCurrentIndex() each can emit currentIndexChanged.
    const QSignalBlocker quiet(picker);
    picker->clear();
    int chosen = -1;
    for (const auto &[text, id] : entries) {
        if (id == value)
            chosen = picker->count();
        picker->addItem(text, id);
    }
    // The count before adding is the index the new entry gets. With entries for "" and "m1" and
    // the value "m9", the stale text lands at index 2 and is selected, with "m9" kept as its data.
    if (chosen < 0) {
        chosen = picker->count();
        picker->addItem(stale, value);
    }
    // Needed even for index 0 or a fresh list, because a combo box selects its first added item by
    // itself.
    picker->setCurrentIndex(chosen);
}

} // namespace

// The return title, picker and hint are children of m_returnBlock, so the block has to be
// initialised before them. Hiding it then hides all three at once.
AccountAssignmentFields::AccountAssignmentFields(LedgerStore &store,
                                                 std::optional<QString> accountID, QWidget *parent)
    : QWidget(parent), m_store(store), m_accountID(std::move(accountID)),
      m_purposeTitle(ledgerLabel(TextStyle::subheadline, true, true, this)),
      m_purpose(assignmentPicker(this)),
      m_operatorTitle(ledgerLabel(TextStyle::subheadline, true, true, this)),
      m_operator(assignmentPicker(this)),
      m_operatorHint(ledgerLabel(TextStyle::caption, true, true, this)),
      m_returnBlock(new QWidget(this)),
      m_returnTitle(ledgerLabel(TextStyle::subheadline, true, true, m_returnBlock)),
      m_return(assignmentPicker(m_returnBlock)),
      m_returnHint(ledgerLabel(TextStyle::caption, true, true, m_returnBlock))
{
    m_purpose->setObjectName(QStringLiteral("purposePicker"));
    m_operator->setObjectName(QStringLiteral("operatorPicker"));
    m_operatorHint->setObjectName(QStringLiteral("operatorHint"));
    m_return->setObjectName(QStringLiteral("returnPicker"));
    auto *returnColumn = edgeColumn(m_returnBlock, 6);
    returnColumn->addWidget(m_returnTitle);
    returnColumn->addWidget(m_return);
    returnColumn->addWidget(m_returnHint);

    auto *column = edgeColumn(this, 6);
    column->addWidget(m_purposeTitle);
    column->addWidget(m_purpose);
    column->addSpacing(4);
    column->addWidget(m_operatorTitle);
    column->addWidget(m_operator);
    // The hint is a row of the section of its own, as far from the picker as the rows are apart.
    column->addSpacing(4);
    column->addWidget(m_operatorHint);
    column->addSpacing(4);
    column->addWidget(m_returnBlock);

    // activated fires for the user's choices only, so a refill sends nothing. Each handler passes
    // on the entry's data, not its text, and leaves the stored value as it was.
    connect(m_purpose, &QComboBox::activated, this,
            [this](int index) { emit purposeChosen(m_purpose->itemData(index).toString()); });
    connect(m_operator, &QComboBox::activated, this,
            [this](int index) { emit operatorChosen(m_operator->itemData(index).toString()); });
    connect(m_return, &QComboBox::activated, this,
            [this](int index) { emit returnAccountChosen(m_return->itemData(index).toString()); });
}

// All four values are stored before the refill, since the operator candidates depend on the
// purpose and the return accounts on the currencies.
void AccountAssignmentFields::setValues(const QSet<QString> &currencies, const QString &purpose,
                                        const QString &operatorID, const QString &returnAccountID)
{
    m_currencies = currencies;
    m_purposeValue = purpose;
    m_operatorValue = operatorID;
    m_returnValue = returnAccountID;
    refill();
}

// Without a snapshot there are no candidates, so an operator already set appears as the invalid
// entry.
QList<Member> AccountAssignmentFields::members() const
{
    const auto &snapshot = m_store.snapshot();
    return snapshot ? ReserveFundingPlan::operatorCandidates(*snapshot, m_purposeValue)
                    : QList<Member>{};
}

QList<Account> AccountAssignmentFields::returnAccounts() const
{
    const auto &snapshot = m_store.snapshot();
    return snapshot ? ReserveFundingPlan::returnAccounts(*snapshot, m_accountID, m_currencies)
                    : QList<Account>{};
}

// Rebuilds all texts and all three pickers from the stored values, which also brings in a changed
// language or snapshot.
void AccountAssignmentFields::refill()
{
    const QString locale = m_store.locale();
    auto access = [&locale](const char *key) {
        return AccessCopy::text(QString::fromLatin1(key), locale);
    };
    m_purposeTitle->setText(access("purpose"));
    m_operatorTitle->setText(access("operator"));
    m_operatorHint->setText(access("operatorHint"));
    m_returnTitle->setText(access("returnAccount"));
    m_returnHint->setText(access("returnHint"));

    QList<QPair<QString, QString>> purposes{ { access("operating"), QStringLiteral("operating") },
                                             { access("employee"), QStringLiteral("employee") } };
    // The refund purpose is offered only while the account has it. Once another purpose is passed
    // in, the next refill drops the entry and it cannot be chosen again.
    if (m_purposeValue == QLatin1String("refund"))
        purposes.append({ access("legacyRefundAccount"), QStringLiteral("refund") });
    // A purpose outside the list is shown as its raw value.
    fillPicker(m_purpose, purposes, m_purposeValue, m_purposeValue);

    // The empty id stands for no operator, so an unset value matches this entry and is not taken
    // for a stale one.
    QList<QPair<QString, QString>> operators{ { access("unassignedOperator"), QString() } };
    for (const Member &member : members())
        operators.append({ member.name, member.id });
    fillPicker(m_operator, operators, m_operatorValue, access("operatorInvalid"));

    // The picker is filled below even while hidden, so it is up to date when the purpose changes.
    m_returnBlock->setVisible(m_purposeValue != QLatin1String("operating"));
    QList<QPair<QString, QString>> accounts{ { access("noReturn"), QString() } };
    for (const Account &account : returnAccounts())
        accounts.append({ account.name, account.id });
    // A return account that no longer qualifies reads as "choose", but the entry keeps the old id
    // as its data.
    fillPicker(m_return, accounts, m_returnValue, L{ locale }(QStringLiteral("choose")));
}

AccountFundingFields::AccountFundingFields(LedgerStore &store,
                                           std::optional<QString> excludingAccountID,
                                           QWidget *parent)
    : QWidget(parent), m_store(store), m_excluding(std::move(excludingAccountID)),
      m_title(ledgerLabel(TextStyle::subheadline, true, true, this)), m_rows(new QWidget(this)),
      m_rowLayout(new QVBoxLayout(m_rows)),
      m_empty(ledgerLabel(TextStyle::caption, false, true, this)),
      m_hint(ledgerLabel(TextStyle::caption, true, true, this))
{
    m_empty->setObjectName(QStringLiteral("noFundingOperator"));
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(8);
    auto *column = edgeColumn(this, 8);
    column->addWidget(m_title);
    column->addWidget(m_rows);
    column->addWidget(m_empty);
    column->addWidget(m_hint);
}

// Both sets are stored first, because the rows depend on eligibility for the currencies as well as
// on the selection.
void AccountFundingFields::setValues(const QSet<QString> &currencies, const QSet<QString> &selected)
{
    m_currencies = currencies;
    m_selected = selected;
    refill();
}

QSet<QString> AccountFundingFields::eligibleIDs() const
{
    const auto &snapshot = m_store.snapshot();
    return snapshot ? ReserveFundingPlan::eligibleMemberIDs(*snapshot, m_currencies, m_excluding)
                    : QSet<QString>{};
}

// Lists members who are eligible or selected, in the snapshot's order. With members a, b and c, a
// eligible and c selected, it gives a and c: c stays visible so that it can be switched off. A
// selected id that is no longer a member gets no row.
QList<Member> AccountFundingFields::displayedMembers() const
{
    QList<Member> shown;
    const auto &snapshot = m_store.snapshot();
    if (!snapshot)
        return shown;
    const QSet<QString> eligible = eligibleIDs();
    for (const Member &member : snapshot->members) {
        if (eligible.contains(member.id) || m_selected.contains(member.id))
            shown.append(member);
    }
    return shown;
}

// value() gives a null pointer for an id without a row, and the result is then null too.
QCheckBox *AccountFundingFields::memberSwitch(const QString &memberID) const
{
    PermissionToggleRow *row = m_switches.value(memberID);
    return row ? row->toggle() : nullptr;
}

// Replaces every row instead of updating the old ones, so a pointer from memberSwitch() is good
// only until the next refill.
void AccountFundingFields::refill()
{
    const QString locale = m_store.locale();
    m_title->setText(AccountsCopy::text(QStringLiteral("fundingOperators"), locale));
    m_hint->setText(AccountsCopy::text(QStringLiteral("fundingHint"), locale));
    m_empty->setText(AccountsCopy::text(QStringLiteral("noFundingOperator"), locale));
    QPalette red = m_empty->palette();
    red.setColor(QPalette::WindowText, LedgerTheme::danger(LedgerTheme::scheme(palette())));
    m_empty->setPalette(red);

    // A switch may be refilled away from inside its own signal: the old rows go later.
    while (QLayoutItem *item = m_rowLayout->takeAt(0)) {
        // deleteLater() waits for the event loop, so the old row is hidden at once or it would
        // show along with the new ones. The layout item belongs to the caller after takeAt() and
        // is deleted directly.
        if (QWidget *row = item->widget()) {
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    // The map still points at the rows about to go, so it is emptied before new ones are entered.
    m_switches.clear();
    const QSet<QString> eligible = eligibleIDs();
    const QList<Member> shown = displayedMembers();
    for (const Member &member : shown) {
        // An unfunded member's remark stands beside the name, not under it.
        auto *row = new PermissionToggleRow(PermissionToggleRow::DetailPlacement::beside, m_rows);
        row->setTitleStyle(TextStyle::body);
        const bool canFund = eligible.contains(member.id);
        row->setTitle(member.name);
        row->setDetail(canFund ? std::nullopt
                               : std::optional<QString>(AccountsCopy::text(
                                   QStringLiteral("fundingUnavailable"), locale)));
        // Set before the toggled signal is connected below, so the initial state is not reported
        // as a user's choice.
        row->setOn(m_selected.contains(member.id));
        m_switches.insert(member.id, row);
        // A member who is selected but not eligible stays enabled, as switching off must remain
        // possible.
        row->setEnabled(canFund || m_selected.contains(member.id));
        m_rowLayout->addWidget(row);
        // The handler outlives the local list that `member` refers to, so it captures a copy of
        // the id.
        const QString id = member.id;
        connect(row, &PermissionToggleRow::toggled, this, [this, id, canFund](bool on) {
            // Starts from the selection last passed in and changes only a copy. With a and c
            // selected and c not eligible, switching c off emits just a; once that comes back
            // through setValues(), c has no row. Switching an ineligible member on adds nothing,
            // though the signal is still sent.
            QSet<QString> next = m_selected;
            if (on && canFund)
                next.insert(id);
            else if (!on)
                next.remove(id);
            emit selectionChanged(next);
        });
    }
    // With nobody to show, the red notice takes the place of the empty list.
    m_rows->setVisible(!shown.isEmpty());
    m_empty->setVisible(shown.isEmpty());
}
