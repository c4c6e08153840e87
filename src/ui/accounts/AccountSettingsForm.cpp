#include "accounts/AccountSettingsForm.h"

#include "accounts/AccountCurrencyChoice.h"
#include "accounts/AccountFormSections.h"
#include "accounts/AccountSettingsModel.h"
#include "accounts/AccountsCopy.h"
#include "foundation/AccessCopy.h"
#include "foundation/L.h"
#include "foundation/LedgerFormSection.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTheme.h"
#include "shared/EntryWords.h"
#include "shared/ManagementRecoveryPanel.h"
#include "shared/PermissionToggleRow.h"
#include "store/LedgerStore.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

using LedgerTextSize::TextStyle;

QString joinedCodes(const QList<QString> &codes)
{
    return QStringList(codes).join(QStringLiteral(" · "));
}

} // namespace

AccountSettingsForm::AccountSettingsForm(LedgerStore &store, const Account &account,
                                         QWidget *parent)
    : LedgerSheet(parent, QSize(520, 580), true), m_store(store),
      m_model(new AccountSettingsModel(store, account, this)),
      m_title(ledgerLabel(TextStyle::headline, false, false)), m_cancel(new QPushButton),
      m_save(new QPushButton), m_form(new QWidget), m_nameSection(new LedgerFormSection),
      m_nameLabel(ledgerLabel(TextStyle::subheadline, true, true)), m_name(new QLineEdit),
      m_renameHint(ledgerLabel(TextStyle::caption, true, true)),
      m_currentCurrencies(ledgerLabel(TextStyle::subheadline, true, true)),
      m_currencySection(new LedgerFormSection),
      m_heldCurrencies(ledgerLabel(TextStyle::body, true, true)),
      m_searchLabel(ledgerLabel(TextStyle::subheadline, true, true)), m_search(new QLineEdit),
      m_switches(new QWidget), m_switchLayout(new QVBoxLayout(m_switches)),
      m_currencyHint(ledgerLabel(TextStyle::caption, false, true)),
      m_currencyAccess(new PermissionToggleRow),
      m_currencyFunding(ledgerLabel(TextStyle::caption, false, true)),
      m_assignmentSection(new LedgerFormSection),
      m_assignment(new AccountAssignmentFields(store, account.id)),
      m_fundingSection(new LedgerFormSection),
      m_funding(new AccountFundingFields(store, account.id)), m_handover(new LedgerFormSection),
      m_handoverConfirm(new PermissionToggleRow),
      m_handoverHint(ledgerLabel(TextStyle::caption, true, true)),
      m_message(ledgerLabel(TextStyle::caption, false, true)),
      m_recovery(new ManagementRecoveryPanel)
{
    LedgerFormSurface::apply(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_name->setObjectName(QStringLiteral("accountName"));
    m_name->setMinimumHeight(32);
    m_search->setObjectName(QStringLiteral("currencySearch"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(32);
    m_currencyAccess->setObjectName(QStringLiteral("currencyAccess"));
    m_handoverConfirm->setObjectName(QStringLiteral("handoverConfirm"));
    m_message->setObjectName(QStringLiteral("settingsMessage"));
    m_cancel->setAutoDefault(false);
    m_save->setAutoDefault(false);
    m_save->setDefault(true);
    m_switchLayout->setContentsMargins(0, 0, 0, 0);
    m_switchLayout->setSpacing(2);

    m_nameSection->addRow(m_nameLabel);
    m_nameSection->addRow(m_name);
    m_nameSection->addRow(m_renameHint);
    m_nameSection->addRow(m_currentCurrencies);
    m_currencySection->addRow(m_heldCurrencies);
    m_currencySection->addRow(m_searchLabel);
    m_currencySection->addRow(m_search);
    m_currencySection->addRow(m_switches);
    m_currencySection->addRow(m_currencyHint);
    m_currencySection->addRow(m_currencyAccess);
    m_currencySection->addRow(m_currencyFunding);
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

    auto *scroll = new QScrollArea;
    scroll->setWidget(m_form);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(16, 10, 16, 10);
    toolbar->setSpacing(12);
    toolbar->addWidget(m_cancel);
    toolbar->addWidget(m_title, 1);
    toolbar->addWidget(m_save);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(toolbar);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_recovery);

    connect(m_name, &QLineEdit::textEdited, m_model, &AccountSettingsModel::setName);
    connect(m_search, &QLineEdit::textEdited, m_model, &AccountSettingsModel::setCurrencySearch);
    connect(m_currencyAccess, &PermissionToggleRow::toggled, m_model,
            &AccountSettingsModel::setAcknowledgeCurrencyAccess);
    connect(m_handoverConfirm, &PermissionToggleRow::toggled, m_model,
            &AccountSettingsModel::setAcknowledgeHistory);
    connect(m_assignment, &AccountAssignmentFields::purposeChosen, m_model,
            &AccountSettingsModel::setPurpose);
    connect(m_assignment, &AccountAssignmentFields::operatorChosen, m_model,
            &AccountSettingsModel::setOperatorID);
    connect(m_assignment, &AccountAssignmentFields::returnAccountChosen, m_model,
            &AccountSettingsModel::setReturnAccountID);
    connect(m_funding, &AccountFundingFields::selectionChanged, m_model,
            &AccountSettingsModel::setFundingMemberIDs);
    connect(m_cancel, &QPushButton::clicked, this, &AccountSettingsForm::cancel);
    connect(m_save, &QPushButton::clicked, this, &AccountSettingsForm::startSave);
    connect(m_recovery, &ManagementRecoveryPanel::checkRequested, this,
            &AccountSettingsForm::startCheck);
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(shortcut, &QShortcut::activated, this, &AccountSettingsForm::startSave);
    connect(m_model, &AccountSettingsModel::changed, this, &AccountSettingsForm::render);
    connect(m_model, &AccountSettingsModel::finished, this, &AccountSettingsForm::finish);
    connect(&m_store, &LedgerStore::snapshotChanged, this, &AccountSettingsForm::render);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &AccountSettingsForm::render);
    m_built = true;
    render();
}

QCheckBox *AccountSettingsForm::currencySwitch(const QString &code) const
{
    const qsizetype index = m_switchCodes.indexOf(code);
    return index >= 0 ? m_currencySwitches.at(index) : nullptr;
}

bool AccountSettingsForm::holdsUnsavedWork() const
{
    return m_model->submitting() || (m_model->dirty() && !m_model->unconfirmedRequest());
}

void AccountSettingsForm::askToClose()
{
    cancel();
}

void AccountSettingsForm::reject()
{
    cancel();
}

void AccountSettingsForm::cancel()
{
    if (m_model->submitting())
        return;
    if (!m_model->dirty() || m_model->unconfirmedRequest()) {
        finish();
        return;
    }
    if (m_confirmation)
        return;
    const QString locale = m_store.locale();
    auto *box = new QMessageBox(QMessageBox::NoIcon, QString(),
                                AccountsCopy::text(QStringLiteral("discardTitle"), locale),
                                QMessageBox::NoButton, this);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("discardConfirmation"));
    QPushButton *discard = box->addButton(AccountsCopy::text(QStringLiteral("discard"), locale),
                                          QMessageBox::DestructiveRole);
    QPushButton *keep
        = box->addButton(L{ locale }(QStringLiteral("cancel")), QMessageBox::RejectRole);
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    connect(discard, &QPushButton::clicked, this, &AccountSettingsForm::finish);
    m_confirmation = box;
    box->open();
}

void AccountSettingsForm::finish()
{
    m_done = true;
    if (m_confirmation)
        m_confirmation->close();
    dismiss();
}

void AccountSettingsForm::startSave()
{
    if (!m_model->valid() || !m_model->dirty())
        return;
    auto task = m_model->save();
    Q_UNUSED(task);
}

void AccountSettingsForm::startCheck()
{
    auto task = m_model->checkOutcome();
    Q_UNUSED(task);
}

void AccountSettingsForm::closeEvent(QCloseEvent *event)
{
    if (!m_done && holdsUnsavedWork()) {
        event->ignore();
        return;
    }
    LedgerSheet::closeEvent(event);
}

void AccountSettingsForm::changeEvent(QEvent *event)
{
    LedgerSheet::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_built)
        render();
}

void AccountSettingsForm::renderCurrencies()
{
    const QString locale = m_store.locale();
    const QSet<QString> held(m_model->account().currencies.cbegin(),
                             m_model->account().currencies.cend());
    const QList<CurrencyInfo> shown
        = AccountCurrencyChoice::filtered(m_model->currencySearch(), locale, held);
    QStringList codes;
    for (const CurrencyInfo &currency : shown)
        codes.append(currency.code);
    if (codes != m_switchCodes || locale != m_switchLocale) {
        for (QCheckBox *box : m_currencySwitches) {
            box->hide();
            box->deleteLater();
        }
        m_currencySwitches.clear();
        m_switchCodes = codes;
        m_switchLocale = locale;
        for (const QString &code : codes) {
            auto *box = new QCheckBox(EntryWords::currency(code, locale), m_switches);
            box->setObjectName(QStringLiteral("add-") + code);
            box->setMinimumHeight(28);
            connect(box, &QCheckBox::clicked, this,
                    [this, code](bool on) { m_model->setCurrencyAdded(code, on); });
            m_switchLayout->addWidget(box);
            m_currencySwitches.append(box);
        }
    }
    for (qsizetype i = 0; i < m_currencySwitches.size(); ++i)
        m_currencySwitches.at(i)->setChecked(
            m_model->addedCurrencies().contains(m_switchCodes.at(i)));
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
    const bool operating = model.purpose() == QLatin1String("operating");

    m_title->setText(access("editAccount"));
    m_cancel->setText(l(locked ? QStringLiteral("close") : QStringLiteral("cancel")));
    m_cancel->setEnabled(!model.submitting());
    m_save->setText(l(QStringLiteral("save")));
    m_save->setEnabled(model.valid() && model.dirty());

    m_nameLabel->setText(l(QStringLiteral("accountName")));
    if (m_name->text() != model.name())
        m_name->setText(model.name());
    m_renameHint->setText(access("renameHint"));
    const QString held = joinedCodes(model.account().currencies);
    m_currentCurrencies->setText(held);
    m_currencySection->setHeader(l(QStringLiteral("currencies")));
    m_heldCurrencies->setText(held);
    m_searchLabel->setText(words("currencySearch"));
    m_search->setPlaceholderText(words("currencySearch"));
    renderCurrencies();
    const bool adding = !model.addedCurrencies().isEmpty();
    m_currencyHint->setText(words("currencyHint"));
    m_currencyHint->setVisible(adding);
    m_currencyAccess->setTitle(words("currencyAccess"));
    m_currencyAccess->setOn(model.acknowledgeCurrencyAccess());
    m_currencyAccess->setVisible(adding);
    m_currencyFunding->setText(words("currencyFunding"));
    m_currencyFunding->setVisible(adding && !operating);

    m_assignment->setValues(model.currencySet(), model.purpose(), model.operatorID(),
                            model.returnAccountID());
    m_fundingSection->setVisible(!operating);
    m_funding->setValues(model.currencySet(), model.fundingMemberIDs());
    m_handover->setHeader(access("handover"));
    m_handover->setVisible(model.needsHandover());
    m_handoverConfirm->setTitle(access("handoverConfirm"));
    m_handoverConfirm->setOn(model.acknowledgeHistory());
    m_handoverHint->setText(access("handoverHint"));

    QPalette red = m_message->palette();
    red.setColor(QPalette::WindowText, LedgerTheme::danger(LedgerTheme::scheme(palette())));
    m_message->setPalette(red);
    m_message->setText(model.errorMessage().value_or(QString()));
    m_message->setVisible(model.errorMessage().has_value());
    // While any operation of the store runs the draft takes no input, as during the form's own
    // save or check: the snapshot its choices are checked against may be replaced.
    m_form->setEnabled(!model.submitting() && !locked && !m_store.isBusy());

    m_recovery->setLocale(locale);
    m_recovery->setBusy(model.submitting() || m_store.isBusy());
    m_recovery->setVisible(locked);

    setBusy(model.submitting());
    setDismissal(model.dirty() && !locked ? Dismissal::never : Dismissal::unlessBusy);
}
