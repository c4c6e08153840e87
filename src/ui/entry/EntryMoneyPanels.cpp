/*
 * Builds the widgets in which the accounts, currencies and amounts of an entry are chosen: one
 * panel for a single account, two sides for a transfer or exchange. The form model holds the
 * state: picks, edits and focus changes go straight to it, and render() reads it back into the
 * widgets. Nothing here listens for model changes, so render() has to be called after them. The
 * model is kept by reference and must outlive the widgets.
 */
#include "entry/EntryMoneyPanels.h"
#include "entry/EntryKind.h"

#include "entry/EntryAccountLine.h"
#include "entry/EntryFocusBinding.h"
#include "entry/EntryStatusViews.h"
#include "entry/TransactionFormModel.h"
#include "foundation/ButtonMenu.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerFigureLabel.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPlate.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/MenuRefill.h"
#include "foundation/ShellFonts.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {

using LedgerTextSize::TextStyle;

// The id is what a pick hands back and the name is only shown, so accounts of the same name stay
// distinct.
QList<EntryMenuButton::Option> accountOptions(const QList<Account> &accounts)
{
    QList<EntryMenuButton::Option> options;
    for (const Account &account : accounts)
        options.append({ account.id, account.name });
    return options;
}

QList<EntryMenuButton::Option> currencyOptions(const QStringList &codes, const QString &locale)
{
    QList<EntryMenuButton::Option> options;
    for (const QString &code : codes)
        options.append({ code, EntryWords::currency(code, locale) });
    return options;
}

QString accountTitle(const std::optional<Account> &account, const QString &locale)
{
    return account ? account->name : EntryWords::text(QStringLiteral("selectAccount"), locale);
}

// A label without text is hidden and takes no room in its layout; a present but empty string
// leaves it visible.
void showOptional(QLabel *label, const std::optional<QString> &text)
{
    label->setText(text.value_or(QString()));
    label->setVisible(text.has_value());
}

// The form learns when the user takes the focus to or away from an amount field.
void bindAmountFocus(EntryAmountField *field, TransactionFormModel &model,
                     TransactionFormModel::AmountFocus side)
{
    // A loss of focus clears the model only while it still names this side. When the focus moves
    // from source to target and the gain is reported first, the late loss of the source must not
    // wipe the target.
    new EntryFocusBinding(field, [&model, side](bool focused) {
        if (focused)
            model.setFocusedAmount(side);
        else if (model.focusedAmount() == side)
            model.setFocusedAmount(std::nullopt);
    });
}

} // namespace

// Works in one direction: it gives the focus to the wanted field but takes it from none. A hidden
// or disabled field is passed over, and one that already has the focus is left alone, so repeated
// renders do not disturb it.
void followAmountFocus(EntryAmountField *field, bool wanted)
{
    if (wanted && !field->hasFocus() && field->isVisible() && field->isEnabled())
        field->setFocus(Qt::OtherFocusReason);
}

// ---- Menu button ------------------------------------------------------------------------------

// Where a menu button stands at the start of its line. Absolute: the button runs right to left to
// put its chevron after the text, and a layout reads a plain "left" or "leading" in the direction
// of the widget it places, which would move the button to the far end.
constexpr Qt::Alignment kMenuButtonLeft = Qt::AlignLeft | Qt::AlignAbsolute;

EntryMenuButton::EntryMenuButton(QWidget *parent)
    : LedgerWrappingToolButton(parent), m_menu(new QMenu(this))
{
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The chevron follows the text.
    setLayoutDirection(Qt::RightToLeft);
    setMinimumHeight(44);
    setCursor(Qt::PointingHandCursor);
    setFont(LedgerTextSize::font(font(), TextStyle::subheadline));
    setIconSize(QSize(9, 9));
    // The options are written into the menu as it opens, so it always shows the latest ones.
    m_menu->setLayoutDirection(Qt::LeftToRight);
    connect(m_menu, &QMenu::aboutToShow, this, &EntryMenuButton::fillMenu);
    ButtonMenu::attach(this, m_menu);
    updateIcon();
}

// Only stores the list; the menu reads it at its next opening, so a render while the menu is open
// leaves the entries on screen as they are. When `chosen` matches no option, no check mark is
// drawn.
void EntryMenuButton::setOptions(const QList<Option> &options, const QString &chosen)
{
    m_options = options;
    m_chosen = chosen;
}

void EntryMenuButton::fillMenu()
{
    // Without this each opening would add the options once more below the earlier ones.
    clearMenu(m_menu);
    const QColor ink = LedgerTheme::ink(LedgerTheme::scheme(palette()));
    for (const Option &option : std::as_const(m_options)) {
        QAction *action = m_menu->addAction(option.title);
        if (option.value == m_chosen)
            action->setIcon(SymbolIcon::icon(QStringLiteral("checkmark"), ink));
        // The value is captured as a copy, since `option` refers into m_options, which a render
        // may replace before the action is triggered.
        connect(action, &QAction::triggered, this, [this, value = option.value] { choose(value); });
    }
}

// Only announces the pick: m_chosen and the button's text stay as they were until they are set
// again. The value is not checked against the options.
void EntryMenuButton::choose(const QString &value)
{
    emit chosen(value);
}

// The icon is made with its colour, so a new accent needs a new icon. The palette is copied and
// only its two text roles are replaced, which leaves the backgrounds as they were.
void EntryMenuButton::updateIcon()
{
    const QColor accent = LedgerTheme::accent(LedgerTheme::scheme(palette()));
    setIcon(SymbolIcon::icon(QStringLiteral("chevron.down"), accent));
    QPalette tinted = palette();
    tinted.setColor(QPalette::ButtonText, accent);
    tinted.setColor(QPalette::WindowText, accent);
    setPalette(tinted);
}

void EntryMenuButton::changeEvent(QEvent *event)
{
    LedgerWrappingToolButton::changeEvent(event);
    // Recolouring sets a palette, which reports a palette change of its own.
    if (event->type() == QEvent::PaletteChange && !m_recoloring) {
        // The nested event arrives while setPalette() is still running, so holding the flag just
        // for this call is enough to stop updateIcon() from running inside itself.
        m_recoloring = true;
        updateIcon();
        m_recoloring = false;
    }
}

// ---- Amount field -----------------------------------------------------------------------------

EntryAmountField::EntryAmountField(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setPlaceholderText(QStringLiteral("0"));
    setMinimumHeight(44);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // textChanged also covers text set by showText(), which textEdited would not report.
    connect(this, &QLineEdit::textChanged, this, &EntryAmountField::fitFont);
    // The empty field has sent no change yet, so its first size is set here.
    fitFont();
}

void EntryAmountField::setKindColor(const QColor &color)
{
    QPalette tinted = palette();
    tinted.setColor(QPalette::Text, color);
    // Lets the surface behind the field show through instead of a box of the field's own.
    tinted.setColor(QPalette::Base, Qt::transparent);
    setPalette(tinted);
}

void EntryAmountField::showText(const QString &text)
{
    if (this->text() != text)
        setText(text);
}

// Refits at once, because a text change that would do it may not follow.
void EntryAmountField::setPointSizes(double regular, double longText)
{
    m_regular = regular;
    m_long = longText;
    fitFont();
}

// Counts every character, separators included, not just digits: "123456789.12" has 12 and keeps
// the regular size, "1234567890.12" has 13 and takes the smaller one. With the initial sizes that
// is 28 and 22 before scaling.
void EntryAmountField::fitFont()
{
    const double points = LedgerTextSize::scaled(text().size() > 12 ? m_long : m_regular);
    setFont(ShellFonts::sized(font(), points, QFont::Medium));
}

// ---- Single panel -----------------------------------------------------------------------------

EntryMoneyPanel::EntryMoneyPanel(TransactionFormModel &model, QWidget *parent)
    : QWidget(parent), m_model(model),
      m_accountCaption(ledgerSurfaceLabel(TextStyle::caption, true, true, this)),
      m_account(new EntryMenuButton(this)),
      m_available(ledgerSurfaceLabel(TextStyle::caption, true, true, this)),
      m_amountCaption(ledgerSurfaceLabel(TextStyle::caption, true, true, this)),
      m_currency(new EntryMenuButton(this)), m_amount(new EntryAmountField(this)),
      m_projected(ledgerSurfaceLabel(TextStyle::caption, true, true, this))
{
    m_amountCaption->setWordWrap(false);
    // Created without a parent; adding it to the layout below makes this panel its owner.
    auto *accountLine = new QWidget;
    new EntryAccountLine(m_accountCaption, m_account, m_available, accountLine);

    auto *amountRow = new QHBoxLayout;
    amountRow->setSpacing(12);
    amountRow->addWidget(m_amountCaption);
    amountRow->addWidget(m_currency);
    amountRow->addWidget(m_amount, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(0);
    layout->addWidget(accountLine);
    layout->addLayout(amountRow);
    layout->addSpacing(2);
    layout->addWidget(m_projected);

    // The false is the flag that EntryPairedSide fills with m_receiving. This panel has one
    // account and uses the false side for every kind, income included.
    connect(m_account, &EntryMenuButton::chosen, this,
            [this](const QString &id) { m_model.chooseAccount(false, id); });
    connect(m_currency, &EntryMenuButton::chosen, this,
            [this](const QString &code) { m_model.chooseCurrency(false, code); });
    // textEdited reports only the user's own edits, so text written by render() does not come back
    // to the model as input.
    connect(m_amount, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_model.setAmount(text); });
    bindAmountFocus(m_amount, m_model, TransactionFormModel::AmountFocus::source);
}

void EntryMoneyPanel::render()
{
    const QString locale = m_model.locale();
    const QString kind = m_model.kind();
    // Changes the wording only: the account is the model's primary one whether the money comes in
    // or goes out.
    const bool receiving = kind == EntryKind::income || kind == EntryKind::opening;
    const std::optional<Account> own = m_model.primaryAccount();
    const QList<Account> accounts = m_model.accounts();
    const L words{ locale };

    m_accountCaption->setText(EntryCopy::text(
        receiving ? QStringLiteral("receivingAccount") : QStringLiteral("paymentAccount"), locale));
    m_account->setText(accountTitle(own, locale));
    m_account->setOptions(accountOptions(accounts), own ? own->id : QString());
    m_account->setEnabled(!accounts.isEmpty() && !m_model.locked());
    // The button itself shows just the account name, so the accessible name puts the role before
    // it, or asks for a choice when there is none.
    m_account->setAccessibleName(
        words(receiving ? QStringLiteral("accounts") : QStringLiteral("source")) + QLatin1Char(' ')
        + (own ? own->name : words(QStringLiteral("choose"))));
    showOptional(m_available, m_model.availableBalance());

    // Only the chosen account's currencies are offered. Without an account the list is empty and
    // the currency button below is disabled, so the account has to be picked first.
    const QStringList currencies = own ? QStringList(own->currencies) : QStringList();
    m_amountCaption->setText(words(QStringLiteral("amount")));
    m_currency->setText(m_model.currency().isEmpty() ? words(QStringLiteral("currency"))
                                                     : m_model.currency());
    m_currency->setOptions(currencyOptions(currencies, locale), m_model.currency());
    m_currency->setEnabled(!currencies.isEmpty() && !m_model.locked());
    m_currency->setAccessibleName(words(QStringLiteral("currency")) + QLatin1Char(' ')
                                  + m_model.currency());

    m_amount->showText(m_model.amount());
    // Read-only rather than disabled: a locked amount can still be focused, selected and copied.
    m_amount->setReadOnly(m_model.locked());
    m_amount->setKindColor(entryKindColor(m_model.store(), kind, LedgerTheme::scheme(palette())));
    m_amount->setAccessibleName(words(QStringLiteral("amount")) + QLatin1Char(' ')
                                + m_model.currency());
    showOptional(m_projected, m_model.projectedSummary());
    followAmountFocus(m_amount,
                      m_model.focusedAmount() == TransactionFormModel::AmountFocus::source);
}

void EntryMoneyPanel::paintEvent(QPaintEvent *)
{
    paintLedgerPlate(*this, LedgerTheme::background, 8);
}

// ---- Paired panels ----------------------------------------------------------------------------

EntryPairedSide::EntryPairedSide(TransactionFormModel &model, bool receiving, QWidget *parent)
    : QWidget(parent), m_model(model), m_receiving(receiving),
      m_caption(ledgerSurfaceLabel(TextStyle::caption, true, true, this)),
      m_account(new EntryMenuButton(this)), m_currency(new EntryMenuButton(this)),
      m_currencyText(ledgerSurfaceLabel(TextStyle::subheadline, false, true, this)),
      m_amount(new EntryAmountField(this)),
      m_repeated(new LedgerFigureLabel(QString(), LedgerTextSize::font(TextStyle::title3), this)),
      m_preview(ledgerSurfaceLabel(TextStyle::caption, true, true, this))
{
    m_currencyText->setMinimumHeight(44);
    m_currencyText->setWordWrap(false);
    // The amount as typed on the sent side: it wraps at its blanks and stands smaller where one
    // figure is wider than the side, as every amount does.
    m_repeated->setMinimumHeight(44);
    // The row holds both forms of the currency and of the amount. render() shows one of each, and
    // hidden widgets take no room, so the visible amount gets the remaining width.
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(m_currency);
    row->addWidget(m_currencyText);
    row->addWidget(m_amount, 1);
    row->addWidget(m_repeated, 1);

    auto *layout = edgeColumn(this, 2);
    layout->addWidget(m_caption);
    layout->addWidget(m_account, 0, kMenuButtonLeft);
    layout->addLayout(row);
    layout->addWidget(m_preview);
    setMinimumWidth(240);

    connect(m_account, &EntryMenuButton::chosen, this,
            [this](const QString &id) { m_model.chooseAccount(m_receiving, id); });
    connect(m_currency, &EntryMenuButton::chosen, this,
            [this](const QString &code) { m_model.chooseCurrency(m_receiving, code); });
    // The received field writes the target amount, which the user can type only in an exchange; in
    // a transfer render() hides this field.
    connect(m_amount, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_receiving)
            m_model.setTargetAmount(text);
        else
            m_model.setAmount(text);
    });
    bindAmountFocus(m_amount, m_model,
                    m_receiving ? TransactionFormModel::AmountFocus::target
                                : TransactionFormModel::AmountFocus::source);
}

void EntryPairedSide::render()
{
    const QString locale = m_model.locale();
    const L words{ locale };
    const bool exchange = m_model.kind() == QLatin1String("exchange");
    // Any kind but "exchange" is treated as a transfer, whose received side has no currency or
    // amount of its own. With "100" typed on the sent side, the received side shows the same "100"
    // and the same currency as plain labels, while its account can still be chosen.
    const bool transferReceived = m_receiving && !exchange;
    const std::optional<Account> account
        = m_receiving ? m_model.destination() : m_model.primaryAccount();
    const QList<Account> options = m_receiving ? m_model.targetOptions() : m_model.accounts();

    m_caption->setText(EntryWords::text(
        m_receiving ? QStringLiteral("received") : QStringLiteral("sent"), locale));
    m_account->setText(accountTitle(account, locale));
    m_account->setOptions(accountOptions(options), account ? account->id : QString());
    m_account->setEnabled(!options.isEmpty() && !m_model.locked());
    m_account->setAccessibleName(
        words(m_receiving ? QStringLiteral("target") : QStringLiteral("source")) + QLatin1Char(' ')
        + (account ? account->name : words(QStringLiteral("choose"))));

    // Only the received side of an exchange has a currency of its own; the other cases share the
    // entry's currency.
    const QString shownCurrency
        = m_receiving && exchange ? m_model.targetCurrency() : m_model.currency();
    // The received side takes its list from the model rather than from the account's own
    // currencies, as the sent side does.
    const QStringList currencies = m_receiving
        ? m_model.destinationCurrencies()
        : (account ? QStringList(account->currencies) : QStringList());
    m_currency->setVisible(!transferReceived);
    m_currencyText->setVisible(transferReceived);
    m_currencyText->setText(m_model.currency());
    m_currency->setText(
        shownCurrency.isEmpty()
            ? words(m_receiving ? QStringLiteral("targetCurrency") : QStringLiteral("currency"))
            : shownCurrency);
    m_currency->setOptions(currencyOptions(currencies, locale), shownCurrency);
    m_currency->setEnabled(!currencies.isEmpty() && !m_model.locked());
    m_currency->setAccessibleName(
        words(m_receiving ? QStringLiteral("targetCurrency") : QStringLiteral("currency"))
        + QLatin1Char(' ') + shownCurrency);

    const QColor kindColor
        = entryKindColor(m_model.store(), m_model.kind(), LedgerTheme::scheme(palette()));
    // The field and the label swap places here, before the focus is handled at the end:
    // followAmountFocus() skips a hidden field, so it needs the visibility already settled.
    m_amount->setVisible(!transferReceived);
    m_repeated->setVisible(transferReceived);
    // The model's text is repeated without being parsed, and a dash stands for an amount not yet
    // typed.
    m_repeated->setFigures(m_model.amount().isEmpty() ? QStringLiteral("\u2014")
                                                      : m_model.amount());
    QPalette tinted = m_repeated->palette();
    tinted.setColor(QPalette::WindowText, kindColor);
    m_repeated->setPalette(tinted);
    // Filled even while hidden; in a transfer the label above carries what is seen.
    m_amount->showText(m_receiving ? m_model.targetAmount() : m_model.amount());
    m_amount->setReadOnly(m_model.locked());
    m_amount->setKindColor(kindColor);
    m_amount->setAccessibleName((m_receiving ? EntryWords::text(QStringLiteral("received"), locale)
                                             : words(QStringLiteral("amount")))
                                + QLatin1Char(' ') + shownCurrency);
    showOptional(m_preview, m_model.pairedPreview(m_receiving));
    const auto focus = m_receiving ? TransactionFormModel::AmountFocus::target
                                   : TransactionFormModel::AmountFocus::source;
    followAmountFocus(m_amount, m_model.focusedAmount() == focus);
}

EntryPairedPanels::EntryPairedPanels(TransactionFormModel &model, QWidget *parent)
    : QWidget(parent), m_model(model), m_sent(new EntryPairedSide(model, false)),
      m_received(new EntryPairedSide(model, true)), m_warnings(new EntryNoticeLines(this)),
      m_reselect(ledgerSurfaceLabel(TextStyle::caption, false, true, this)),
      m_rate(ledgerSurfaceLabel(TextStyle::subheadline, false, true, this)),
      m_rateHint(ledgerSurfaceLabel(TextStyle::caption, true, true, this))
{
    auto *sides = new LedgerAdaptiveColumns(16);
    sides->addWidget(m_sent);
    sides->addWidget(m_received);
    auto *layout = edgeColumn(this, 8);
    layout->addWidget(sides);
    layout->addWidget(m_warnings);
    layout->addWidget(m_reselect);
    layout->addWidget(m_rate);
    layout->addWidget(m_rateHint);
}

void EntryPairedPanels::render()
{
    const QString locale = m_model.locale();
    m_sent->render();
    m_received->render();
    m_warnings->setLines(EntryStatusLines::currencyWarnings(m_model));
    // The wording is set even while the line is hidden, so it is already in the current locale
    // when it appears.
    m_reselect->setText(EntryWords::text(QStringLiteral("targetReselect"), locale));
    m_reselect->setVisible(m_model.targetNeedsSelection());
    // The accent is worked out again at each render. Unlike the menu button, this line does not
    // follow a palette change by itself and waits for the next render.
    QPalette accent = m_reselect->palette();
    accent.setColor(QPalette::WindowText, LedgerTheme::accent(LedgerTheme::scheme(palette())));
    m_reselect->setPalette(accent);
    // Only an exchange has a rate. Without one, or while the model gives none, both the rate and
    // its hint are hidden.
    const std::optional<QString> rate = m_model.kind() == QLatin1String("exchange")
        ? m_model.enteredExchangeRate()
        : std::nullopt;
    showOptional(m_rate, rate);
    m_rateHint->setText(EntryWords::text(QStringLiteral("enteredRateHint"), locale));
    m_rateHint->setVisible(rate.has_value());
}
