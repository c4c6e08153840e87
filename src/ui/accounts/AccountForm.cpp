/*
 * Builds the account creation sheet once, with most widgets still without text, and then redraws
 * it from AccountFormModel. The constructor lays out and connects everything; render() sets
 * wording, visibility and enabled state from the model and the store's language. Input runs the
 * other way: a click or a picker choice calls a model setter and leaves the redraw to the next
 * render(). Title, name field, search, assignment and funding sections and Cancel are inherited
 * and only placed here. Once a creation's outcome is unknown, the save bar swaps its two buttons
 * for Close.
 */
#include "accounts/AccountForm.h"

#include "accounts/AccountCurrencyChoice.h"
#include "accounts/AccountCurrencyRow.h"
#include "accounts/AccountFormModel.h"
#include "accounts/AccountFormSections.h"
#include "accounts/AccountsCopy.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/FieldExample.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "money/CurrencyInfo.h"
#include "shared/EntryWords.h"
#include "shared/SignInPrimaryButton.h"
#include "store/LedgerStore.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using LedgerTextSize::TextStyle;

// The multi-currency list: as many columns of at least this width as the sheet holds.
constexpr double kCurrencyCellWidth = 140;

// Makes one half of the mode choice. With auto-default off, Return in a dialog does not press it
// by accident.
QPushButton *segment(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setMinimumHeight(32);
    return button;
}

// Stacks the parts in a new block. The block's layout takes over each part's parent, which is why
// the constructor can create labels and buttons without one.
QWidget *stacked(std::initializer_list<QWidget *> parts, int spacing, QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *column = edgeColumn(block, spacing);
    for (QWidget *part : parts)
        column->addWidget(part);
    return block;
}

} // namespace

// The model is created in the base call and fetched back through draft(), because the base is
// initialised before any member here; the cast holds as long as both name the same class. m_grid
// must stay declared ahead of m_gridLayout, which is constructed on it. The two currency blocks
// start null and are filled in the body, once the widgets they wrap exist.
AccountForm::AccountForm(LedgerStore &store, QWidget *parent)
    : AccountSheet(store, new AccountFormModel(store), std::nullopt, QSize(520, 480), false,
                   parent),
      m_model(static_cast<AccountFormModel *>(&draft())), m_editor(new QWidget),
      m_nameLabel(ledgerLabel(TextStyle::subheadline, true, true)),
      m_modeLabel(ledgerLabel(TextStyle::subheadline, true, true)), m_single(segment(nullptr)),
      m_multi(segment(nullptr)), m_modeHint(ledgerLabel(TextStyle::caption, true, true)),
      m_needTwo(ledgerLabel(TextStyle::caption, false, true)), m_multiBlock(nullptr),
      m_currenciesLabel(ledgerLabel(TextStyle::subheadline, true, true)), m_grid(new QWidget),
      m_gridLayout(new LedgerAdaptiveGridLayout(kCurrencyCellWidth, 12, 4, m_grid)),
      m_singleBlock(nullptr), m_currencyLabel(ledgerLabel(TextStyle::subheadline, true, true)),
      m_currencyPicker(new QComboBox), m_zeroHint(ledgerLabel(TextStyle::caption, true, true)),
      m_error(ledgerLabel(TextStyle::caption, false, true)),
      m_unknown(ledgerLabel(TextStyle::caption, true, true)), m_close(new QPushButton),
      m_buttons(new QWidget), m_save(new SignInPrimaryButton)
{
    keepRequestedSize();
    m_currencyPicker->setMinimumHeight(32);
    m_error->setObjectName(QStringLiteral("formError"));
    m_unknown->setObjectName(QStringLiteral("unknownCreation"));
    m_close->setAutoDefault(false);
    LedgerStyle::setButtonKind(m_close, LedgerStyle::ButtonKind::primary);
    m_close->setMinimumHeight(32);
    m_cancel->setMinimumHeight(32);

    // The group makes the two modes exclusive, so clicking the chosen one again cannot leave both
    // unchecked. It does not own the buttons; the row layout's widget does.
    auto *modes = new QButtonGroup(this);
    modes->setExclusive(true);
    modes->addButton(m_single);
    modes->addButton(m_multi);
    // Side by side while both fit the sheet, one above the other when they do not.
    auto *modeRow = new LedgerAdaptiveColumns(0);
    modeRow->addWidget(m_single);
    modeRow->addWidget(m_multi);
    auto *modeBlock = new QWidget;
    auto *modeColumn = edgeColumn(modeBlock, 8);
    modeColumn->addWidget(m_modeLabel);
    modeColumn->addWidget(modeRow);
    modeColumn->addWidget(m_modeHint);
    modeColumn->addWidget(m_needTwo);

    // Both currency blocks stay in the layout for good, and render() shows just the one for the
    // current mode.
    m_multiBlock = stacked({ m_currenciesLabel, m_search, m_grid }, 8, nullptr);
    m_singleBlock = stacked({ m_currencyLabel, m_currencyPicker }, 8, nullptr);

    auto *fields = new QVBoxLayout(m_editor);
    fields->setContentsMargins(24, 8, 24, 20);
    fields->setSpacing(18);
    auto *nameExample = ledgerLabel(TextStyle::caption, true, true);
    nameExample->setObjectName(QStringLiteral("accountNameExample"));
    m_nameExample = new FieldExample(m_name, nameExample);
    fields->addWidget(stacked({ m_nameLabel, m_name, nameExample, m_nameProblem }, 10, nullptr));
    fields->addWidget(modeBlock);
    fields->addWidget(m_multiBlock);
    fields->addWidget(m_singleBlock);
    fields->addWidget(m_assignment);
    fields->addWidget(m_funding);
    fields->addWidget(m_zeroHint);
    fields->addStretch(1);

    // With the bar permanently shown, the fields keep their width when a mode change or more
    // funding rows make the content taller than the sheet.
    auto *scroll = verticalScroll(m_editor);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *buttonRow = edgeRow(m_buttons, 12);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_cancel);
    buttonRow->addWidget(m_save);

    // The bar lies outside the scroll area, so the error, the notice and the buttons stay in view
    // wherever the fields are scrolled, and stay usable when render() disables the editor.
    auto *bar = new QVBoxLayout;
    bar->setContentsMargins(24, 12, 24, 12);
    bar->setSpacing(10);
    bar->addWidget(m_error);
    bar->addWidget(m_unknown);
    bar->addWidget(m_close, 0, Qt::AlignTrailing);
    bar->addWidget(m_buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_title);
    layout->addWidget(scroll, 1);
    layout->addWidget(ledgerDivider());
    layout->addLayout(bar);

    // These listen to clicked, not toggled: render() calls setChecked(), which emits toggled but
    // not clicked, so a redraw cannot feed back into the model.
    connect(m_single, &QPushButton::clicked, this, [this] { m_model->setMultiple(false); });
    connect(m_multi, &QPushButton::clicked, this, [this] { m_model->setMultiple(true); });
    // activated reports a choice by the user, not one made in code. The item's data is the
    // currency code; the "choose" entry carries an empty one, which empties the model's set.
    connect(m_currencyPicker, &QComboBox::activated, this, [this](int index) {
        m_model->setSingleCurrency(m_currencyPicker->itemData(index).toString());
    });
    connect(m_close, &QPushButton::clicked, this, &AccountForm::finish);
    connect(m_save, &QPushButton::clicked, this, &AccountForm::startSave);
    finishBuilding();
}

// isVisibleTo() asks whether the block would show if the sheet did, so the answer is right even
// before the sheet is on screen. In single-currency mode the result is null for any code, although
// the rows still exist.
QAbstractButton *AccountForm::currencyRow(const QString &code) const
{
    return m_multiBlock->isVisibleTo(this) ? m_rows.button(code) : nullptr;
}

void AccountForm::reject()
{
    // Escape: Close once locked, otherwise Cancel.
    if (m_model->resultUnknown())
        finish();
    else
        cancel();
}

QString AccountForm::keepDraftTitle() const
{
    return AccountsCopy::text(QStringLiteral("keepEditing"), m_store.locale());
}

// A sheet can be shown more than once. appear() does its work the first time only, while the name
// field takes the focus at each showing.
void AccountForm::showEvent(QShowEvent *event)
{
    LedgerSheet::showEvent(event);
    m_model->appear();
    m_name->setFocus(Qt::OtherFocusReason);
}

// Refreshes the multi-currency rows and then the single-currency picker, whichever mode is on, so
// that a mode change only has to show the other block. The search narrows the rows but not the
// picker.
void AccountForm::renderCurrencies()
{
    const QString locale = m_store.locale();
    // The row factory captures `locale` by reference and may therefore run only during this call.
    // The click handler inside it outlives the call, so it copies the code instead.
    m_rows.show(AccountCurrencyChoice::filtered(m_model->currencySearch(), locale), locale,
                [this, &locale](const QString &code, qsizetype) {
                    auto *row = new AccountCurrencyRow(EntryWords::currency(code, locale), m_grid);
                    row->setObjectName(QStringLiteral("currency-") + code);
                    connect(row, &QAbstractButton::clicked, this,
                            [this, code] { m_model->chooseCurrency(code); });
                    m_gridLayout->addWidget(row);
                    return row;
                });
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    // The chosen state is applied in a pass of its own over the rows, taken from the model's set,
    // so it does not depend on when a row was made or on what a click did to it.
    m_rows.forEach([this, scheme](QAbstractButton *row, const QString &code) {
        const bool chosen = m_model->currencies().contains(code);
        row->setChecked(chosen);
        row->setIcon(chosen
                         ? SymbolIcon::icon(QStringLiteral("checkmark.circle.fill"),
                                            LedgerTheme::accent(scheme))
                         : SymbolIcon::icon(QStringLiteral("circle"), LedgerTheme::muted(scheme)));
    });

    // Clearing, filling and selecting below would otherwise emit currentIndexChanged for changes
    // the user did not make.
    const QSignalBlocker quiet(m_currencyPicker);
    if (m_currencyPicker->count() == 0 || m_currencyPicker->property("locale") != locale) {
        m_currencyPicker->clear();
        m_currencyPicker->addItem(L{ locale }(QStringLiteral("choose")), QString());
        for (const CurrencyInfo &currency : CurrencyInfo::supported())
            m_currencyPicker->addItem(EntryWords::currency(currency.code, locale), currency.code);
        m_currencyPicker->setProperty("locale", locale);
    }
    // In single-currency mode the set holds at most one code, so the first is the only one. An
    // empty set looks up the empty code of the "choose" entry at index 0; a code the picker lacks
    // gives -1, which max() also turns into 0.
    const QList<QString> sorted = AccountCurrencyChoice::sorted(m_model->currencies());
    m_currencyPicker->setCurrentIndex(
        std::max(0, m_currencyPicker->findData(sorted.isEmpty() ? QString() : sorted.first())));
}

// Redraws the whole sheet from the model and keeps no state of its own, so it can run after any
// change.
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
    m_nameExample->setText(words("namePlaceholder"));
    m_modeLabel->setText(words("mode"));
    m_single->setText(words("single"));
    m_multi->setText(words("multi"));
    // In an exclusive group the checked button ignores setChecked(false). Going from single to
    // multi, the first call therefore does nothing, and checking m_multi in the second is what
    // unchecks m_single.
    m_single->setChecked(!m_model->multiple());
    m_multi->setChecked(m_model->multiple());
    m_modeHint->setText(words(m_model->multiple() ? "multiHint" : "singleHint"));
    m_needTwo->setText(words("needTwoCurrencies"));
    // The colour is taken from the scheme at each redraw, so the warning follows a change between
    // light and dark.
    QPalette accent = m_needTwo->palette();
    accent.setColor(QPalette::WindowText, LedgerTheme::accent(scheme));
    m_needTwo->setPalette(accent);
    m_needTwo->setVisible(m_model->needsTwoCurrencies());
    m_currenciesLabel->setText(l(QStringLiteral("currencies")));
    m_currencyLabel->setText(l(QStringLiteral("currency")));
    m_multiBlock->setVisible(m_model->multiple());
    m_singleBlock->setVisible(!m_model->multiple());
    renderCurrencies();
    renderDraft();
    m_funding->setVisible(!m_model->operating());
    m_zeroHint->setText(words("zeroHint"));
    m_editor->setEnabled(draftEditable());

    renderMessage(m_error);
    m_unknown->setText(words("unknownCreation"));
    // An unknown result shows the notice and Close and hides Cancel and Save together, so nothing
    // in the bar can send the command a second time.
    m_unknown->setVisible(m_model->resultUnknown());
    m_close->setText(l(QStringLiteral("close")));
    m_close->setVisible(m_model->resultUnknown());
    m_buttons->setVisible(!m_model->resultUnknown());
    m_cancel->setText(l(QStringLiteral("cancel")));
    m_cancel->setEnabled(!m_model->submitting());
    m_save->setText(words("createZero"));
    m_save->setWorking(m_model->submitting());
    // canSave() is already false while a request runs or its result is unknown, so neither needs a
    // test here.
    m_save->setEnabled(m_model->canSave());
    publishDraftState();
}
