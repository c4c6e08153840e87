/*
 * Builds the widgets of the account editing sheet once, then redraws them from
 * AccountSettingsModel in render(). Input flows the other way: switches and buttons call the
 * model's setters or start its coroutines, and the next render shows the result. The currency
 * switches are built while rendering, because their list depends on the search text, the locale
 * and the currencies already held. While a request is unconfirmed the recovery panel appears, and
 * its check leads to the model's checkOutcome().
 */
#include "accounts/AccountSettingsForm.h"

#include "accounts/AccountCurrencyChoice.h"
#include "accounts/AccountFormSections.h"
#include "accounts/AccountSettingsModel.h"
#include "accounts/AccountsCopy.h"
#include "foundation/AccessCopy.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerFormSection.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SheetTitleBar.h"
#include "shared/EntryWords.h"
#include "shared/ManagementRecoveryPanel.h"
#include "shared/PermissionToggleRow.h"
#include "store/LedgerStore.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using LedgerTextSize::TextStyle;

// Keeps the given order, so EUR and USD become "EUR · USD"; an empty list gives an empty string.
QString joinedCodes(const QList<QString> &codes)
{
    return QStringList(codes).join(QStringLiteral(" · "));
}

} // namespace

// The model is created in the base class call and fetched back through draft(), so the static_cast
// relies on that argument staying an AccountSettingsModel. m_switches must stay declared before
// m_switchLayout, which is built on it.
AccountSettingsForm::AccountSettingsForm(LedgerStore &store, const Account &account,
                                         QWidget *parent)
    : AccountSheet(store, new AccountSettingsModel(store, account), account.id, QSize(520, 580),
                   true, parent),
      m_model(static_cast<AccountSettingsModel *>(&draft())), m_save(new QPushButton),
      m_form(new QWidget), m_nameSection(new LedgerFormSection),
      m_nameLabel(ledgerLabel(TextStyle::subheadline, true, true)),
      m_renameHint(ledgerLabel(TextStyle::caption, true, true)),
      m_currentCurrencies(ledgerLabel(TextStyle::subheadline, true, true)),
      m_currencySection(new LedgerFormSection),
      m_heldCurrencies(ledgerLabel(TextStyle::body, true, true)),
      m_searchLabel(ledgerLabel(TextStyle::subheadline, true, true)), m_switches(new QWidget),
      m_switchLayout(new QVBoxLayout(m_switches)),
      m_currencyHint(ledgerLabel(TextStyle::caption, false, true)),
      m_currencyAccess(new PermissionToggleRow),
      m_currencyFunding(ledgerLabel(TextStyle::caption, false, true)),
      m_assignmentSection(new LedgerFormSection), m_fundingSection(new LedgerFormSection),
      m_handover(new LedgerFormSection), m_handoverConfirm(new PermissionToggleRow),
      m_handoverHint(ledgerLabel(TextStyle::caption, true, true)),
      m_message(ledgerLabel(TextStyle::caption, false, true)),
      m_recovery(new ManagementRecoveryPanel)
{
    m_currencyAccess->setObjectName(QStringLiteral("currencyAccess"));
    m_handoverConfirm->setObjectName(QStringLiteral("handoverConfirm"));
    // The form's switches are titled in its own text size.
    m_currencyAccess->setTitleStyle(TextStyle::body);
    m_handoverConfirm->setTitleStyle(TextStyle::body);
    m_message->setObjectName(QStringLiteral("settingsMessage"));
    m_save->setAutoDefault(false);
    m_save->setDefault(true);
    // Save stands where a sheet puts its confirming action, on the accent as every such Save.
    LedgerStyle::setButtonKind(m_save, LedgerStyle::ButtonKind::primary);
    m_switchLayout->setContentsMargins(0, 0, 0, 0);
    m_switchLayout->setSpacing(2);

    m_nameSection->addRow(m_nameLabel);
    m_nameSection->addRow(m_name);
    m_nameSection->addRow(m_nameProblem);
    m_nameSection->addRow(m_renameHint);
    m_nameSection->addRow(m_currentCurrencies);
    m_currencySection->addRow(m_heldCurrencies);
    m_currencySection->addRow(m_searchLabel);
    m_currencySection->addRow(m_search);
    m_currencySection->addRow(m_switches);
    m_currencySection->addRow(m_currencyHint);
    m_currencySection->addRow(m_currencyAccess);
    m_currencySection->addRow(m_currencyFunding);
    // The assignment and funding fields come from the base sheet. Each gets a section of its own
    // here, so render() can hide the funding section as a whole for an operating account.
    m_assignmentSection->addRow(m_assignment);
    m_fundingSection->addRow(m_funding);
    m_handover->addRow(m_handoverConfirm);
    m_handover->addRow(m_handoverHint);

    auto *sections = new QVBoxLayout(m_form);
    sections->setContentsMargins(16, 8, 16, 16);
    sections->setSpacing(14);
    for (QWidget *section :
         { static_cast<QWidget *>(m_nameSection), static_cast<QWidget *>(m_currencySection),
           static_cast<QWidget *>(m_assignmentSection), static_cast<QWidget *>(m_fundingSection),
           static_cast<QWidget *>(m_handover), static_cast<QWidget *>(m_message) })
        sections->addWidget(section);
    sections->addStretch(1);
    m_form->setBackgroundRole(QPalette::Window);
    m_form->setAutoFillBackground(true);

    auto *scroll = verticalScroll(m_form);

    auto *layout = edgeColumn(this, 0);
    // A title whose word cannot stand between Cancel and Save goes under them.
    layout->addLayout(sheetTitleBar(m_cancel, m_title, m_save, QMargins(16, 10, 16, 10)));
    // The stretch factor gives spare height to the scroll area. The recovery panel lies outside
    // m_form, so it can still be used when render() disables the form.
    layout->addWidget(scroll, 1);
    layout->addWidget(m_recovery);

    // Both setters return without emitting changed() when the value stays the same, so setting a
    // switch from the model during a render cannot set off another round.
    connect(m_currencyAccess, &PermissionToggleRow::toggled, m_model,
            &AccountSettingsModel::setAcknowledgeCurrencyAccess);
    connect(m_handoverConfirm, &PermissionToggleRow::toggled, m_model,
            &AccountSettingsModel::setAcknowledgeHistory);
    connect(m_save, &QPushButton::clicked, this, &AccountSettingsForm::startSave);
    connect(m_recovery, &ManagementRecoveryPanel::checkRequested, this,
            &AccountSettingsForm::startCheck);
    // Stays last: by now the widgets that render() touches exist and are connected.
    finishBuilding();
}

// The static_cast relies on renderCurrencies() building each of these buttons as a QCheckBox.
QCheckBox *AccountSettingsForm::currencySwitch(const QString &code) const
{
    return static_cast<QCheckBox *>(m_currencySwitches.button(code));
}

QString AccountSettingsForm::keepDraftTitle() const
{
    return L{ m_store.locale() }(QStringLiteral("cancel"));
}

// The task object is dropped on purpose: a QCoro task starts at once and runs on without it. The
// outcome reaches the form through the model's signals.
void AccountSettingsForm::startCheck()
{
    auto task = m_model->checkOutcome();
    Q_UNUSED(task);
}

void AccountSettingsForm::renderCurrencies()
{
    const QString locale = m_store.locale();
    const QSet<QString> held(m_model->account().currencies.cbegin(),
                             m_model->account().currencies.cend());
    // The builder refers to the local locale, so it has to run within this call. The click handler
    // outlives the call and therefore keeps its own copy of the code.
    m_currencySwitches.show(
        AccountCurrencyChoice::filtered(m_model->currencySearch(), locale, held), locale,
        [this, &locale](const QString &code, qsizetype) {
            auto *box = new QCheckBox(EntryWords::currency(code, locale), m_switches);
            box->setObjectName(QStringLiteral("add-") + code);
            box->setMinimumHeight(28);
            // Listens to clicked, which setChecked() below does not emit, rather than toggled,
            // which it does. setCurrencyAdded() withdraws the access confirmation on each call, so
            // merely redrawing the switches would otherwise lose it.
            connect(box, &QCheckBox::clicked, this,
                    [this, code](bool on) { m_model->setCurrencyAdded(code, on); });
            m_switchLayout->addWidget(box);
            return box;
        });
    // The draft decides what is ticked, not the boxes: a currency added earlier stays added while
    // the search hides its switch.
    m_currencySwitches.forEach([this](QAbstractButton *box, const QString &code) {
        box->setChecked(m_model->addedCurrencies().contains(code));
    });
}

void AccountSettingsForm::render()
{
    const QString locale = m_store.locale();
    const L l{ locale };
    auto access = [&locale](const char *key) {
        return AccessCopy::text(QString::fromLatin1(key), locale);
    };
    auto words = [&locale](const char *key) {
        return AccountsCopy::text(QString::fromLatin1(key), locale);
    };
    const AccountSettingsModel &model = *m_model;
    const bool locked = model.unconfirmedRequest().has_value();
    const bool operating = model.operating();

    m_title->setText(access("editAccount"));
    m_cancel->setText(l(locked ? QStringLiteral("close") : QStringLiteral("cancel")));
    m_cancel->setEnabled(!model.submitting());
    m_save->setText(l(QStringLiteral("save")));
    m_save->setEnabled(model.canSave());

    m_nameLabel->setText(l(QStringLiteral("accountName")));
    m_renameHint->setText(access("renameHint"));
    // These are the currencies of the account as it was opened; the ones added in the draft show
    // only as ticked switches.
    const QString held = joinedCodes(model.account().currencies);
    m_currentCurrencies->setText(held);
    m_currencySection->setHeader(l(QStringLiteral("currencies")));
    m_heldCurrencies->setText(held);
    m_searchLabel->setText(words("currencySearch"));
    renderCurrencies();
    // The hint and the access switch need at least one added currency. The funding note also needs
    // an account that is not operating, as only there does currencyCoverageValid() look at return
    // account and funding members.
    const bool adding = !model.addedCurrencies().isEmpty();
    m_currencyHint->setText(words("currencyHint"));
    m_currencyHint->setVisible(adding);
    m_currencyAccess->setTitle(words("currencyAccess"));
    m_currencyAccess->setOn(model.acknowledgeCurrencyAccess());
    m_currencyAccess->setVisible(adding);
    m_currencyFunding->setText(words("currencyFunding"));
    m_currencyFunding->setVisible(adding && !operating);

    renderDraft();
    m_fundingSection->setVisible(!operating);
    m_handover->setHeader(access("handover"));
    // Follows the current difference from the opened account: choosing another operator shows the
    // section, and going back to the first one hides it if the purpose is unchanged too.
    m_handover->setVisible(model.needsHandover());
    m_handoverConfirm->setTitle(access("handoverConfirm"));
    m_handoverConfirm->setOn(model.acknowledgeHistory());
    m_handoverHint->setText(access("handoverHint"));

    renderMessage(m_message);
    m_form->setEnabled(draftEditable());

    m_recovery->setLocale(locale);
    // Covers other work of the store as well as this draft's own, since checkOutcome() returns
    // without doing anything in either case.
    m_recovery->setBusy(model.submitting() || m_store.isBusy());
    m_recovery->setVisible(locked);

    publishDraftState();
}
