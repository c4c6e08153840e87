#include "accounts/AccountForm.h"

#include "accounts/AccountCurrencyChoice.h"
#include "accounts/AccountFormModel.h"
#include "accounts/AccountFormSections.h"
#include "accounts/AccountsCopy.h"
#include "foundation/L.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "money/CurrencyInfo.h"
#include "shared/EntryWords.h"
#include "shared/SignInPrimaryButton.h"
#include "store/LedgerStore.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using LedgerTextSize::TextStyle;

constexpr int kCurrencyColumns = 3;

QPushButton *segment(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setMinimumHeight(32);
    return button;
}

QWidget *stacked(std::initializer_list<QWidget *> parts, int spacing, QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    for (QWidget *part : parts)
        column->addWidget(part);
    return block;
}

} // namespace

AccountForm::AccountForm(LedgerStore &store, QWidget *parent)
    : LedgerSheet(parent, QSize(520, 480), false), m_store(store),
      m_model(new AccountFormModel(store, this)),
      m_title(ledgerLabel(TextStyle::headline, false, false)), m_editor(new QWidget),
      m_nameLabel(ledgerLabel(TextStyle::subheadline, true, true)), m_name(new QLineEdit),
      m_modeLabel(ledgerLabel(TextStyle::subheadline, true, true)), m_single(segment(nullptr)),
      m_multi(segment(nullptr)), m_modeHint(ledgerLabel(TextStyle::caption, true, true)),
      m_needTwo(ledgerLabel(TextStyle::caption, false, true)), m_multiBlock(nullptr),
      m_currenciesLabel(ledgerLabel(TextStyle::subheadline, true, true)), m_search(new QLineEdit),
      m_grid(new QWidget), m_gridLayout(new QGridLayout(m_grid)), m_singleBlock(nullptr),
      m_currencyLabel(ledgerLabel(TextStyle::subheadline, true, true)),
      m_currencyPicker(new QComboBox),
      m_assignment(new AccountAssignmentFields(store, std::nullopt)),
      m_funding(new AccountFundingFields(store, std::nullopt)),
      m_zeroHint(ledgerLabel(TextStyle::caption, true, true)),
      m_error(ledgerLabel(TextStyle::caption, false, true)),
      m_unknown(ledgerLabel(TextStyle::caption, true, true)), m_close(new QPushButton),
      m_buttons(new QWidget), m_cancel(new QPushButton), m_save(new SignInPrimaryButton)
{
    keepRequestedSize();
    LedgerFormSurface::apply(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_name->setObjectName(QStringLiteral("accountName"));
    m_name->setMinimumHeight(32);
    m_search->setObjectName(QStringLiteral("currencySearch"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(32);
    m_currencyPicker->setMinimumHeight(32);
    m_error->setObjectName(QStringLiteral("formError"));
    m_unknown->setObjectName(QStringLiteral("unknownCreation"));
    m_close->setAutoDefault(false);
    m_close->setMinimumHeight(32);
    m_cancel->setAutoDefault(false);
    m_cancel->setMinimumHeight(32);

    auto *modes = new QButtonGroup(this);
    modes->setExclusive(true);
    modes->addButton(m_single);
    modes->addButton(m_multi);
    auto *modeRow = new QHBoxLayout;
    modeRow->setSpacing(0);
    modeRow->addWidget(m_single, 1);
    modeRow->addWidget(m_multi, 1);
    auto *modeBlock = new QWidget;
    auto *modeColumn = new QVBoxLayout(modeBlock);
    modeColumn->setContentsMargins(0, 0, 0, 0);
    modeColumn->setSpacing(8);
    modeColumn->addWidget(m_modeLabel);
    modeColumn->addLayout(modeRow);
    modeColumn->addWidget(m_modeHint);
    modeColumn->addWidget(m_needTwo);

    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setHorizontalSpacing(12);
    m_gridLayout->setVerticalSpacing(4);
    m_multiBlock = stacked({ m_currenciesLabel, m_search, m_grid }, 8, nullptr);
    m_singleBlock = stacked({ m_currencyLabel, m_currencyPicker }, 8, nullptr);

    auto *fields = new QVBoxLayout(m_editor);
    fields->setContentsMargins(24, 8, 24, 20);
    fields->setSpacing(18);
    fields->addWidget(stacked({ m_nameLabel, m_name }, 10, nullptr));
    fields->addWidget(modeBlock);
    fields->addWidget(m_multiBlock);
    fields->addWidget(m_singleBlock);
    fields->addWidget(m_assignment);
    fields->addWidget(m_funding);
    fields->addWidget(m_zeroHint);
    fields->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidget(m_editor);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *buttonRow = new QHBoxLayout(m_buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(12);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_cancel);
    buttonRow->addWidget(m_save);

    auto *bar = new QVBoxLayout;
    bar->setContentsMargins(24, 12, 24, 12);
    bar->setSpacing(10);
    bar->addWidget(m_error);
    bar->addWidget(m_unknown);
    bar->addWidget(m_close, 0, Qt::AlignTrailing);
    bar->addWidget(m_buttons);

    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setForegroundRole(QPalette::Mid);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_title);
    layout->addWidget(scroll, 1);
    layout->addWidget(rule);
    layout->addLayout(bar);

    connect(m_name, &QLineEdit::textEdited, m_model, &AccountFormModel::setName);
    connect(m_search, &QLineEdit::textEdited, m_model, &AccountFormModel::setCurrencySearch);
    connect(m_single, &QPushButton::clicked, this, [this] { m_model->setMultiple(false); });
    connect(m_multi, &QPushButton::clicked, this, [this] { m_model->setMultiple(true); });
    connect(m_currencyPicker, &QComboBox::activated, this, [this](int index) {
        m_model->setSingleCurrency(m_currencyPicker->itemData(index).toString());
    });
    connect(m_assignment, &AccountAssignmentFields::purposeChosen, m_model,
            &AccountFormModel::setPurpose);
    connect(m_assignment, &AccountAssignmentFields::operatorChosen, m_model,
            &AccountFormModel::setOperatorID);
    connect(m_assignment, &AccountAssignmentFields::returnAccountChosen, m_model,
            &AccountFormModel::setReturnAccountID);
    connect(m_funding, &AccountFundingFields::selectionChanged, m_model,
            &AccountFormModel::setFundingMemberIDs);
    connect(m_cancel, &QPushButton::clicked, this, &AccountForm::cancel);
    connect(m_close, &QPushButton::clicked, this, &AccountForm::finish);
    connect(m_save, &QPushButton::clicked, this, &AccountForm::startSave);
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(shortcut, &QShortcut::activated, this, &AccountForm::startSave);
    connect(m_model, &AccountFormModel::changed, this, &AccountForm::render);
    connect(m_model, &AccountFormModel::finished, this, &AccountForm::finish);
    // Rights, the busy flag and the candidates follow the store while the sheet is open.
    connect(&m_store, &LedgerStore::snapshotChanged, this, &AccountForm::render);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &AccountForm::render);
    m_built = true;
    render();
}

QPushButton *AccountForm::currencyRow(const QString &code) const
{
    const qsizetype index = m_rowCodes.indexOf(code);
    return index >= 0 && m_multiBlock->isVisibleTo(this) ? m_rows.at(index) : nullptr;
}

bool AccountForm::holdsUnsavedWork() const
{
    return m_model->submitting() || (m_model->hasDraft() && !m_model->resultUnknown());
}

void AccountForm::askToClose()
{
    cancel();
}

void AccountForm::reject()
{
    // Escape: Close once locked, otherwise Cancel.
    if (m_model->resultUnknown())
        finish();
    else
        cancel();
}

void AccountForm::cancel()
{
    if (m_model->submitting())
        return;
    if (m_model->resultUnknown() || !m_model->hasDraft()) {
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
    QPushButton *keep = box->addButton(AccountsCopy::text(QStringLiteral("keepEditing"), locale),
                                       QMessageBox::RejectRole);
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    connect(discard, &QPushButton::clicked, this, &AccountForm::finish);
    m_confirmation = box;
    box->open();
}

void AccountForm::finish()
{
    m_done = true;
    if (m_confirmation)
        m_confirmation->close();
    dismiss();
}

void AccountForm::startSave()
{
    if (!m_model->canSave())
        return;
    auto task = m_model->save();
    Q_UNUSED(task);
}

void AccountForm::showEvent(QShowEvent *event)
{
    LedgerSheet::showEvent(event);
    m_model->appear();
    m_name->setFocus(Qt::OtherFocusReason);
}

void AccountForm::closeEvent(QCloseEvent *event)
{
    if (!m_done && holdsUnsavedWork()) {
        event->ignore();
        return;
    }
    LedgerSheet::closeEvent(event);
}

void AccountForm::changeEvent(QEvent *event)
{
    LedgerSheet::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_built)
        render();
}

void AccountForm::renderCurrencies()
{
    const QString locale = m_store.locale();
    const QList<CurrencyInfo> shown
        = AccountCurrencyChoice::filtered(m_model->currencySearch(), locale);
    QStringList codes;
    for (const CurrencyInfo &currency : shown)
        codes.append(currency.code);
    if (codes != m_rowCodes || locale != m_rowLocale) {
        qDeleteAll(m_rows);
        m_rows.clear();
        m_rowCodes = codes;
        m_rowLocale = locale;
        for (const QString &code : codes) {
            auto *row = new QPushButton(EntryWords::currency(code, locale), m_grid);
            row->setObjectName(QStringLiteral("currency-") + code);
            row->setFlat(true);
            row->setCheckable(true);
            row->setAutoDefault(false);
            row->setMinimumHeight(44);
            row->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px;"));
            row->setIconSize(QSize(18, 18));
            connect(row, &QPushButton::clicked, this,
                    [this, code] { m_model->chooseCurrency(code); });
            m_gridLayout->addWidget(row, int(m_rows.size()) / kCurrencyColumns,
                                    int(m_rows.size()) % kCurrencyColumns);
            m_rows.append(row);
        }
    }
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const bool chosen = m_model->currencies().contains(m_rowCodes.at(i));
        m_rows.at(i)->setChecked(chosen);
        m_rows.at(i)->setIcon(
            chosen ? SymbolIcon::icon(QStringLiteral("checkmark.circle.fill"),
                                      LedgerTheme::accent(scheme))
                   : SymbolIcon::icon(QStringLiteral("circle"), LedgerTheme::muted(scheme)));
    }

    const QSignalBlocker quiet(m_currencyPicker);
    if (m_currencyPicker->count() == 0 || m_currencyPicker->property("locale") != locale) {
        m_currencyPicker->clear();
        m_currencyPicker->addItem(L{ locale }(QStringLiteral("choose")), QString());
        for (const CurrencyInfo &currency : CurrencyInfo::supported())
            m_currencyPicker->addItem(EntryWords::currency(currency.code, locale), currency.code);
        m_currencyPicker->setProperty("locale", locale);
    }
    const QList<QString> sorted = AccountCurrencyChoice::sorted(m_model->currencies());
    m_currencyPicker->setCurrentIndex(
        std::max(0, m_currencyPicker->findData(sorted.isEmpty() ? QString() : sorted.first())));
}

void AccountForm::render()
{
    const QString locale = m_store.locale();
    const L l{ locale };
    auto words = [&locale](const char *key) {
        return AccountsCopy::text(QString::fromLatin1(key), locale);
    };
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    m_title->setText(l(QStringLiteral("createAccount")));
    m_nameLabel->setText(l(QStringLiteral("accountName")));
    if (m_name->text() != m_model->name())
        m_name->setText(m_model->name());
    m_name->setPlaceholderText(words("namePlaceholder"));
    m_modeLabel->setText(words("mode"));
    m_single->setText(words("single"));
    m_multi->setText(words("multi"));
    m_single->setChecked(!m_model->multiple());
    m_multi->setChecked(m_model->multiple());
    m_modeHint->setText(words(m_model->multiple() ? "multiHint" : "singleHint"));
    m_needTwo->setText(words("needTwoCurrencies"));
    QPalette accent = m_needTwo->palette();
    accent.setColor(QPalette::WindowText, LedgerTheme::accent(scheme));
    m_needTwo->setPalette(accent);
    m_needTwo->setVisible(m_model->needsTwoCurrencies());
    m_currenciesLabel->setText(l(QStringLiteral("currencies")));
    m_search->setPlaceholderText(words("currencySearch"));
    m_currencyLabel->setText(l(QStringLiteral("currency")));
    m_multiBlock->setVisible(m_model->multiple());
    m_singleBlock->setVisible(!m_model->multiple());
    renderCurrencies();

    m_assignment->setValues(m_model->currencies(), m_model->purpose(), m_model->operatorID(),
                            m_model->returnAccountID());
    m_funding->setVisible(m_model->purpose() != QLatin1String("operating"));
    m_funding->setValues(m_model->currencies(), m_model->fundingMemberIDs());
    m_zeroHint->setText(words("zeroHint"));
    // While any operation of the store runs the draft takes no input, as during the sheet's own
    // save: the snapshot its choices are checked against may be replaced.
    m_editor->setEnabled(!m_model->submitting() && !m_model->resultUnknown() && !m_store.isBusy());

    QPalette red = m_error->palette();
    red.setColor(QPalette::WindowText, LedgerTheme::danger(scheme));
    m_error->setPalette(red);
    m_error->setText(m_model->formError().value_or(QString()));
    m_error->setVisible(m_model->formError().has_value());
    m_unknown->setText(words("unknownCreation"));
    m_unknown->setVisible(m_model->resultUnknown());
    m_close->setText(l(QStringLiteral("close")));
    m_close->setVisible(m_model->resultUnknown());
    m_buttons->setVisible(!m_model->resultUnknown());
    m_cancel->setText(l(QStringLiteral("cancel")));
    m_cancel->setEnabled(!m_model->submitting());
    m_save->setText(words("createZero"));
    m_save->setWorking(m_model->submitting());
    m_save->setEnabled(m_model->canSave());

    setBusy(m_model->submitting());
    setDismissal(m_model->hasDraft() && !m_model->resultUnknown() ? Dismissal::never
                                                                  : Dismissal::unlessBusy);
}

QMessageBox *AccountForm::discardConfirmation() const
{
    return m_confirmation;
}
