/*
 * Builds the sheet of advanced permissions once and then keeps its switches in step with the form
 * model. Each permission word gets a row stored under that word; a toggle goes to the model's
 * setPermission(), and the resulting changed signal brings render() to read the values back. The
 * per-account part is a widget of its own that listens to the same model. Because edits land in
 * the draft directly, closing the sheet neither saves nor reverts anything.
 */
#include "members/MemberAdvancedSheet.h"

#include "foundation/AccessCopy.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerFormSection.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerStyle.h"
#include "foundation/MemberAccessCopy.h"
#include "members/MemberAccountGrants.h"
#include "members/MemberFormModel.h"
#include "shared/ManagementRecoveryCopy.h"
#include "shared/PermissionToggleRow.h"
#include "store/LedgerStore.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Each word serves three times: as the permission in the draft, as the key of its row and as the
// key of its title text. The list order is the order on screen.
const QList<QString> kDividendWords{ "viewDividends", "settleDividends", "postDividends",
                                     "correctDividends", "exportDividends" };
const QList<QString> kCapitalWords{ "viewCapital", "postCapital", "correctCapital",
                                    "exportCapital" };

} // namespace

// The order matters towards the end: render() dereferences the manageCompany row and m_needsView,
// so both have to exist before the first call.
MemberAdvancedSheet::MemberAdvancedSheet(MemberFormModel &model, QWidget *parent)
    : LedgerSheet(parent, QSize(560, 620), false), m_model(model),
      m_grants(new MemberAccountGrants(model)), m_done(new QPushButton(this))
{
    const QString locale = model.store().locale();
    const QString title = MemberAccessCopy::text(QStringLiteral("advanced"), locale);
    setWindowTitle(title);

    // Title centred, Done at the confirming end.
    auto *heading = ledgerLabel(LedgerTextSize::TextStyle::headline, false, false, this);
    heading->setText(title);
    heading->setAlignment(Qt::AlignCenter);
    m_done->setText(L{ locale }(QStringLiteral("done")));
    // Enter presses Done, which merely accepts the sheet.
    m_done->setDefault(true);
    LedgerStyle::setButtonKind(m_done, LedgerStyle::ButtonKind::primary);
    connect(m_done, &QPushButton::clicked, this, &MemberAdvancedSheet::accept);
    auto *bar = new QGridLayout;
    bar->setContentsMargins(12, 10, 12, 6);
    bar->addWidget(heading, 0, 1);
    bar->addWidget(m_done, 0, 2, Qt::AlignTrailing | Qt::AlignVCenter);
    bar->setColumnStretch(1, 1);
    // Column 0 is empty but as wide as Done, so the title is centred on the sheet and not on the
    // space left of the button. With a button of 80 pixels, 80 are kept free on each side. The
    // hint is read after the text and the button kind are set, as both can affect it.
    bar->setColumnMinimumWidth(0, m_done->sizeHint().width());

    auto *form = new QWidget;
    auto *sections = new QVBoxLayout(form);
    sections->setContentsMargins(16, 8, 16, 16);
    sections->setSpacing(16);
    // The one way rows are made here: it registers the row in m_rows, without which render() would
    // not update it. The word is captured by value because the connection outlives the call.
    auto addRow = [this, locale](LedgerFormSection *section, const QString &word) {
        auto *row = new PermissionToggleRow;
        // A switch of the form itself, titled in the form's own text size.
        row->setTitleStyle(LedgerTextSize::TextStyle::body);
        row->setTitle(AccessCopy::text(word, locale));
        connect(row, &PermissionToggleRow::toggled, this,
                [this, word](bool on) { m_model.setPermission(word, on); });
        m_rows.insert(word, row);
        section->addRow(row);
    };

    auto *global = new LedgerFormSection;
    global->setHeader(AccessCopy::text(QStringLiteral("globalPermissions"), locale));
    addRow(global, QStringLiteral("exportData"));
    addRow(global, QStringLiteral("manageCompany"));
    // Stays in the layout permanently; render() shows or hides it.
    m_needsView = ledgerLabel(LedgerTextSize::TextStyle::caption, true, true);
    m_needsView->setText(
        ManagementRecoveryCopy::text(QStringLiteral("managementNeedsView"), locale));
    global->addRow(m_needsView);
    sections->addWidget(global);

    auto *accounts = new LedgerFormSection;
    accounts->setHeader(AccessCopy::text(QStringLiteral("responsibilityPermissions"), locale));
    accounts->addRow(m_grants);
    sections->addWidget(accounts);

    auto *dividends = new LedgerFormSection;
    dividends->setHeader(AccessCopy::text(QStringLiteral("dividendPermissions"), locale));
    for (const QString &word : kDividendWords)
        addRow(dividends, word);
    auto *hint = ledgerLabel(LedgerTextSize::TextStyle::caption, true, true);
    hint->setText(AccessCopy::text(QStringLiteral("dividendPermissionHint"), locale));
    dividends->addRow(hint);
    sections->addWidget(dividends);

    auto *capital = new LedgerFormSection;
    capital->setHeader(AccessCopy::text(QStringLiteral("capitalPermissions"), locale));
    for (const QString &word : kCapitalWords)
        addRow(capital, word);
    sections->addWidget(capital);
    sections->addStretch(1);

    auto *scroll = verticalScroll(form, this);

    auto *layout = edgeColumn(this, 0);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);

    connect(&m_model, &MemberFormModel::changed, this, &MemberAdvancedSheet::render);
    // The model may already be loaded and emit nothing soon, so the first state is drawn by hand.
    render();
}

void MemberAdvancedSheet::render()
{
    // Every registered row is read from the model again, since one edit there, such as a role
    // preset, can change several permissions.
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        it.value()->setOn(m_model.permission(it.key()));
    // A disabled switch still shows the draft's value.
    m_rows.value(QStringLiteral("manageCompany"))->setEnabled(!m_model.managementSwitchDisabled());
    m_needsView->setVisible(showsManagementNeedsView());
    // Follows the model's busy(), which covers both the form's own submission and the store's
    // work.
    setBusy(m_model.busy());
}

// True for a draft that manages the company without being able to view it.
// MemberFormModel::valid() refuses the same combination, so the note explains why saving is
// blocked. This sheet has no row for viewCompany.
bool MemberAdvancedSheet::showsManagementNeedsView() const
{
    return m_model.permission(QStringLiteral("manageCompany"))
        && !m_model.permission(QStringLiteral("viewCompany"));
}

// Null for a word without a row here, for example "viewCompany".
PermissionToggleRow *MemberAdvancedSheet::permissionRow(const QString &word) const
{
    return m_rows.value(word);
}
