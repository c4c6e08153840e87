/*
 * Builds the setup page once and afterwards only redraws it from the model. The constructor lays
 * out the widgets and sends input to the model's setters; render() copies texts, visibility and
 * enabled states back, so a choice counts only once the model has taken it. renderOpenings()
 * replaces the account rows when something they show has changed. showFollowUp() keeps the single
 * sheet over the page in step with the model's destination, and a sheet that finishes clears that
 * destination in turn. Only the open or closed history section is the view's own state.
 */
#include "settings/BookkeepingSetupView.h"

#include "accounts/AccountsView.h"
#include "capital/CapitalSettingsView.h"
#include "entry/OpeningBalanceForm.h"
#include "foundation/DatePickers.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingButton.h"
#include "foundation/SymbolIcon.h"
#include "settings/BookkeepingSetupModel.h"
#include "shared/FinancialSettingsCopy.h"
#include "shared/SignInLabel.h"
#include "store/LedgerStore.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Style = LedgerTextSize::TextStyle;

SignInLabel *setupText(Style style, SignInTone tone = SignInTone::muted, bool wraps = true)
{
    return new SignInLabel(style, tone, wraps);
}

// A label beside its value, the value at the trailing end; the value goes under the label when
// the two do not fit the pane side by side, so a long label or menu entry never widens the page.
QWidget *setupLabelled(QWidget *label, QWidget *value)
{
    return new LedgerAdaptivePair(label, value, 12, 6);
}

} // namespace

// The base is constructed first and given the model, which is why pageModel() can be cast here;
// the cast needs no check because this constructor made the model itself. Members are initialised
// in the order the class declares them, not in the order of this list, so m_openingList has to be
// declared before m_openingLayout, which is built on it.
BookkeepingSetupView::BookkeepingSetupView(LedgerStore &store, bool embeddedInSettings,
                                           QWidget *parent)
    : FinancialPageFrame(store, new BookkeepingSetupModel(store), embeddedInSettings,
                         QStringLiteral("setup"), QStringLiteral("confirmStart"), parent),
      m_model(static_cast<BookkeepingSetupModel *>(&pageModel())),
      m_setupHint(setupText(Style::subheadline)), m_editable(new QWidget),
      m_modeLabel(setupText(Style::body, SignInTone::ink)), m_modePicker(new QComboBox),
      m_modeHint(setupText(Style::caption)), m_dateLabel(setupText(Style::body, SignInTone::ink)),
      m_datePicker(new QDateEdit), m_dateLimit(setupText(Style::caption)), m_confirmed(new QWidget),
      m_confirmedDateLabel(setupText(Style::body, SignInTone::ink)),
      m_confirmedDate(setupText(Style::body, SignInTone::ink, false)),
      m_confirmedModeRow(new QWidget),
      m_confirmedModeLabel(setupText(Style::body, SignInTone::ink)),
      m_confirmedMode(setupText(Style::body, SignInTone::ink, false)),
      m_initialized(setupText(Style::caption)), m_dateLocked(setupText(Style::caption)),
      m_openingTitle(setupText(Style::headline, SignInTone::ink)),
      m_openingHint(setupText(Style::caption)), m_openingList(new QWidget),
      m_openingLayout(new QVBoxLayout(m_openingList)), m_openingScope(setupText(Style::caption)),
      m_accounts(new LedgerWrappingButton), m_disclosure(new LedgerWrappingToolButton),
      m_historyBody(new QWidget), m_historyHint(setupText(Style::caption)),
      m_capital(new LedgerWrappingButton), m_dividendHint(setupText(Style::caption))
{
    setObjectName(QStringLiteral("bookkeepingSetup"));
    setPageSize(620, 580);
    m_modePicker->setObjectName(QStringLiteral("startMode"));
    m_datePicker->setObjectName(QStringLiteral("startDate"));
    m_confirmedDate->setObjectName(QStringLiteral("confirmedStartDate"));
    m_accounts->setObjectName(QStringLiteral("manageAccounts"));
    m_disclosure->setObjectName(QStringLiteral("historyBasis"));
    m_capital->setObjectName(QStringLiteral("historyBasisButton"));
    // Qt makes push buttons inside a dialog auto-default, and then Return pressed in a field could
    // open one of these sheets.
    for (QPushButton *button : { m_accounts, m_capital })
        button->setAutoDefault(false);
    m_accounts->setMinimumHeight(44);
    m_capital->setMinimumHeight(44);
    // The list type is spelled out because push buttons and a tool button share no type the
    // compiler could deduce.
    for (QAbstractButton *button :
         std::initializer_list<QAbstractButton *>{ m_accounts, m_disclosure, m_capital })
        button->setFont(LedgerTextSize::font(button->font(), Style::subheadline));
    // Set up before the field is measured: it sizes itself for the calendar's arrow once.
    DatePickers::setUp(m_datePicker, store.locale());
    m_datePicker->setMinimumDate(QDate(100, 1, 1)); // no lower bound of its own
    m_disclosure->setCheckable(true);
    m_disclosure->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_disclosure->setAutoRaise(true);
    // Matches the unchecked disclosure: toggled fires only on a change, so the first state has to
    // be set by hand.
    m_historyBody->setVisible(false);
    m_editable->setObjectName(QStringLiteral("setupEditable"));
    m_confirmed->setObjectName(QStringLiteral("setupConfirmed"));
    m_openingList->setObjectName(QStringLiteral("openingList"));
    m_historyBody->setObjectName(QStringLiteral("historyBody"));
    m_openingLayout->setContentsMargins(0, 0, 0, 0);
    m_openingLayout->setSpacing(4);

    auto *editable = edgeColumn(m_editable, 12);
    editable->addWidget(setupLabelled(m_modeLabel, m_modePicker));
    editable->addWidget(m_modeHint);
    editable->addWidget(setupLabelled(m_dateLabel, m_datePicker));
    editable->addWidget(m_dateLimit);

    // The mode row is a widget of its own so that render() can hide label and value together when
    // the service holds a date but no mode.
    edgeColumn(m_confirmedModeRow, 0)
        ->addWidget(setupLabelled(m_confirmedModeLabel, m_confirmedMode));
    auto *confirmedRow = new QHBoxLayout;
    confirmedRow->setSpacing(6);
    auto *check = new QLabel;
    check->setPixmap(SymbolIcon::pixmap(QStringLiteral("checkmark.circle"), QSize(14, 14),
                                        LedgerTheme::muted(LedgerTheme::scheme(palette())),
                                        devicePixelRatioF()));
    confirmedRow->addWidget(check);
    confirmedRow->addWidget(m_initialized, 1);
    auto *confirmed = edgeColumn(m_confirmed, 12);
    confirmed->addWidget(setupLabelled(m_confirmedDateLabel, m_confirmedDate));
    confirmed->addWidget(m_confirmedModeRow);
    confirmed->addLayout(confirmedRow);

    auto *form = new QVBoxLayout;
    form->setSpacing(12);
    // Both variants of the form stay in the layout and render() shows one of them. The locked-date
    // note lies outside both, so it is there before and after confirmation.
    form->addWidget(m_editable);
    form->addWidget(m_confirmed);
    form->addWidget(m_dateLocked);

    auto *openings = new QVBoxLayout;
    openings->setSpacing(10);
    openings->addWidget(m_openingTitle);
    openings->addWidget(m_openingHint);
    openings->addWidget(m_openingList);
    openings->addWidget(m_openingScope);
    openings->addWidget(m_accounts, 0, Qt::AlignLeading);

    auto *body = new QVBoxLayout(m_historyBody);
    body->setContentsMargins(0, 10, 0, 0);
    body->setSpacing(12);
    body->addWidget(m_historyHint);
    body->addWidget(m_capital, 0, Qt::AlignLeading);
    body->addWidget(m_dividendHint);

    QVBoxLayout *column = contentColumn();
    column->addWidget(m_setupHint);
    column->addLayout(form);
    column->addWidget(ledgerDivider());
    column->addLayout(openings);
    column->addWidget(ledgerDivider());
    column->addWidget(m_disclosure, 0, Qt::AlignLeading);
    column->addWidget(m_historyBody);

    // activated reports only a choice made by the user, not an index set in code, and the item's
    // data carries the mode's key where its text is translated.
    connect(m_modePicker, &QComboBox::activated, this,
            [this](int index) { m_model->setMode(m_modePicker->itemData(index).toString()); });
    // dateChanged, by contrast, fires for dates set in code too, which is why render() blocks the
    // picker's signals.
    connect(m_datePicker, &QDateEdit::dateChanged, m_model, &BookkeepingSetupModel::setStartDate);
    connect(m_accounts, &QPushButton::clicked, this,
            [this] { m_model->setSheet(SetupDestination::accounts()); });
    connect(m_capital, &QPushButton::clicked, this,
            [this] { m_model->setSheet(SetupDestination::capital()); });
    // The model hears nothing of this, so render() refreshes the arrow but never opens or closes
    // the section.
    connect(m_disclosure, &QToolButton::toggled, this, [this](bool open) {
        applyDisclosureSymbol();
        m_historyBody->setVisible(open);
    });
    finishBuilding();
}

QLabel *BookkeepingSetupView::confirmedDate() const
{
    return m_confirmedDate;
}

QLabel *BookkeepingSetupView::confirmedMode() const
{
    return m_confirmedMode;
}

QLabel *BookkeepingSetupView::modeHint() const
{
    return m_modeHint;
}

QWidget *BookkeepingSetupView::openingTrailing(const QString &accountID,
                                               const QString &currency) const
{
    // A pair that is not listed gives null.
    return m_trailing.value(SetupDestination::opening(accountID, currency).id());
}

QStringList BookkeepingSetupView::listedAccountNames() const
{
    QStringList names;
    // These are the blocks last drawn, which may lag behind the model until the next render.
    for (const SetupOpeningBlock &block : m_shownBlocks)
        names.append(block.name);
    return names;
}

// Writes the whole page on every call, so it can run after any change without knowing which one.
// The pickers are filled with their signals blocked, so that drawing never counts as a choice. The
// follow-up sheet comes last, when the page beneath it is up to date.
void BookkeepingSetupView::render()
{
    const QString locale = m_store.locale();
    auto word = [&](const QString &key) {
        return FinancialSettingsCopy::text(key, locale);
    };
    const BookkeepingSetupModel &model = *m_model;

    setTitle(word(QStringLiteral("setup")));
    m_setupHint->setText(word(QStringLiteral("setupHint")));

    const bool confirmed = model.confirmed();
    m_editable->setVisible(!confirmed);
    m_confirmed->setVisible(confirmed);
    // Disabling the container disables both pickers at once.
    m_editable->setEnabled(model.formEnabled());
    m_modeLabel->setText(word(QStringLiteral("startMode")));
    {
        const QSignalBlocker blocker(m_modePicker);
        // The entries are made anew each time because their texts depend on the locale.
        m_modePicker->clear();
        for (const QString &mode :
             { QStringLiteral("fromBeginning"), QStringLiteral("fromExisting") })
            m_modePicker->addItem(word(mode), mode);
        // Looked up by key rather than by text, so the translation plays no part; the model holds
        // only the two modes added above, so the search succeeds.
        m_modePicker->setCurrentIndex(m_modePicker->findData(model.mode()));
    }
    m_modeHint->setText(word(model.mode() == u"fromExisting" ? QStringLiteral("existingHint")
                                                             : QStringLiteral("beginningHint")));
    m_dateLabel->setText(word(QStringLiteral("startDate")));
    DatePickers::setUp(m_datePicker, locale);
    {
        // A start later than the bound (an earlier entry arrived after loading) is shown as
        // chosen; the service's answer decides.
        const QSignalBlocker blocker(m_datePicker);
        const QDate bound = model.maximumDate();
        // The maximum has to be widened before the date is set, since the picker clamps. With a
        // bound of 3 March and a chosen 10 March the maximum becomes 10 March; with the bare bound
        // the field would show 3 March while the model still sent the 10th.
        m_datePicker->setMaximumDate(std::max(bound, model.startDate()));
        m_datePicker->setDate(model.startDate());
    }
    m_dateLimit->setText(word(QStringLiteral("dateLimit")));
    m_confirmedDateLabel->setText(word(QStringLiteral("startDate")));
    m_confirmedDate->setText(model.confirmedStartDate().value_or(QString()));
    const std::optional<QString> storedMode = model.confirmedMode();
    m_confirmedModeRow->setVisible(confirmed && storedMode.has_value());
    m_confirmedModeLabel->setText(word(QStringLiteral("startMode")));
    // The stored mode serves as the text key itself, so the confirmed page words it as the menu
    // did.
    m_confirmedMode->setText(storedMode ? word(*storedMode) : QString());
    m_initialized->setText(word(QStringLiteral("initialized")));
    m_dateLocked->setText(word(QStringLiteral("dateLocked")));

    m_openingTitle->setText(word(QStringLiteral("opening")));
    m_openingHint->setText(word(QStringLiteral("openingHint")));
    m_openingScope->setText(word(QStringLiteral("openingScope")));
    m_accounts->setText(word(QStringLiteral("accounts")));
    m_accounts->setIcon(SymbolIcon::icon(QStringLiteral("wallet.bifold"),
                                         LedgerTheme::accent(LedgerTheme::scheme(palette()))));
    m_accounts->setEnabled(model.accountsEnabled());
    renderOpenings();

    m_disclosure->setText(word(QStringLiteral("historyBasis")));
    applyDisclosureSymbol();
    m_historyHint->setText(word(QStringLiteral("historyBasisHint")));
    m_capital->setText(word(QStringLiteral("historyBasis")));
    // The same right is tested by the model's setSheet(), so a visible button is one the model
    // will answer.
    m_capital->setVisible(m_store.canManageCapital());
    m_dividendHint->setText(word(QStringLiteral("historicalDividendHint")));
    renderFrame();

    // The page is drawn far more often than the destination changes. Comparing with the
    // destination last acted on opens a sheet once: a second render with the accounts sheet still
    // wanted does nothing.
    if (model.sheet() != m_followUpShown)
        showFollowUp();
}

// Rebuilds the list from nothing rather than patching rows, but only when blocks, locale or the
// enabled state differ from the last drawing.
void BookkeepingSetupView::renderOpenings()
{
    const QList<SetupOpeningBlock> blocks = m_model->openingBlocks();
    const QString locale = m_store.locale();
    const bool enabled = m_model->openingEnabled();
    // Leaving an unchanged list alone keeps its buttons, and with them the keyboard focus, alive
    // across renders. The last test asks whether drawn rows and wanted blocks agree on being there
    // at all.
    if (blocks == m_shownBlocks && locale == m_shownLocale && enabled == m_shownOpeningEnabled
        && !m_trailing.isEmpty() == !blocks.isEmpty())
        return;
    m_shownBlocks = blocks;
    m_shownLocale = locale;
    m_shownOpeningEnabled = enabled;
    // Cleared before the widgets go, so openingTrailing() cannot hand out a deleted one.
    m_trailing.clear();
    // takeAt() gives up the layout item only; the widget belongs to its parent and has to be
    // deleted separately.
    while (QLayoutItem *item = m_openingLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const SetupOpeningBlock &block : blocks) {
        auto *blockWidget = new QWidget;
        blockWidget->setObjectName(QStringLiteral("openingBlock"));
        auto *column = new QVBoxLayout(blockWidget);
        column->setContentsMargins(0, 8, 0, 0);
        column->setSpacing(4);
        auto *name = new SignInLabel(Style::subheadline, SignInTone::ink, true);
        name->setWeight(QFont::Medium);
        name->setText(block.name);
        column->addWidget(name);
        for (const SetupOpeningRow &row : block.rows) {
            auto *rowWidget = new QWidget;
            rowWidget->setObjectName(QStringLiteral("openingRow"));
            rowWidget->setMinimumHeight(40);
            auto *line = edgeRow(rowWidget, 12);
            auto *currency = new SignInLabel(Style::subheadline, SignInTone::ink, false);
            QFont mono = currency->font();
            // The style hint helps where no family of the name below exists: Qt then looks for a
            // fixed-width font.
            mono.setStyleHint(QFont::Monospace);
            mono.setFamilies({ QStringLiteral("monospace") });
            currency->setFont(mono);
            currency->setText(row.currency);
            line->addWidget(currency);
            line->addSpacing(8);
            // One string such as "opening/acc-1/IDR" serves as object name, as key in m_trailing
            // and as what openingTrailing() looks up, so all three must come from id().
            const QString id = SetupDestination::opening(block.accountID, row.currency).id();
            QWidget *trailing = nullptr;
            if (row.status == SetupOpeningStatus::enter) {
                auto *enter = new LedgerWrappingButton(
                    FinancialSettingsCopy::text(QStringLiteral("enterOpening"), locale));
                enter->setFont(LedgerTextSize::font(enter->font(), Style::subheadline));
                enter->setAutoDefault(false);
                // Set only while building, which is why the enabled state is among the values
                // compared above.
                enter->setEnabled(enabled);
                // Account and currency are captured by copy because the blocks looped over end
                // with this call. The model tests openingEnabled() again on the click.
                connect(enter, &QPushButton::clicked, this,
                        [this, account = block.accountID, code = row.currency] {
                            m_model->setSheet(SetupDestination::opening(account, code));
                        });
                trailing = enter;
            } else {
                // statusKey() is empty only for the enter status, which has taken the other
                // branch, so a label here has a key to show.
                auto *status = new SignInLabel(Style::caption, SignInTone::muted, true);
                status->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
                status->setText(FinancialSettingsCopy::text(
                    BookkeepingSetupRows::statusKey(row.status), locale));
                trailing = status;
            }
            trailing->setObjectName(id);
            m_trailing.insert(id, trailing);
            // The status or button gives way before the code: it wraps within what is left.
            if (qobject_cast<QLabel *>(trailing))
                line->addWidget(trailing, 1);
            else
                line->addWidget(trailing, 1, Qt::AlignTrailing | Qt::AlignVCenter);
            column->addWidget(rowWidget);
        }
        m_openingLayout->addWidget(blockWidget);
    }
}

void BookkeepingSetupView::applyDisclosureSymbol()
{
    // Also run from render(), because the arrow's colour comes from the palette and can change
    // without a toggle.
    m_disclosure->setIcon(SymbolIcon::icon(m_disclosure->isChecked()
                                               ? QStringLiteral("chevron.down")
                                               : QStringLiteral("chevron.right"),
                                           LedgerTheme::accent(LedgerTheme::scheme(palette()))));
}

// Leaves m_followUp and the destination as they are; the sheet's finished handler clears them once
// it has really closed.
void BookkeepingSetupView::closeSheets()
{
    if (m_followUp)
        m_followUp->dismiss();
}

QSettings &BookkeepingSetupView::entryDefaults()
{
    // Made on first use and kept as a child of the page, so each accounts sheet is given the same
    // settings object and the reference stays good while the page lives.
    if (!m_entryDefaults)
        m_entryDefaults = new QSettings(this);
    return *m_entryDefaults;
}

// The fund-accounts page as a sheet of its own, with its create row: accounts made or changed
// there show in this setup's rows as soon as the store publishes them.
LedgerSheet *BookkeepingSetupView::makeAccountsSheet()
{
    const QString locale = m_store.locale();
    auto *page = new SettingsNavigationContainer(false);
    page->setObjectName(QStringLiteral("setupAccountsPage"));
    page->setTitle(FinancialSettingsCopy::text(QStringLiteral("accounts"), locale));
    page->setPageSize(760, 560);
    page->setContent(new AccountsView(m_store, entryDefaults(), false));
    auto *close = new QPushButton(FinancialSettingsCopy::text(QStringLiteral("close"), locale));
    close->setObjectName(QStringLiteral("setupAccountsClose"));
    connect(close, &QPushButton::clicked, page, &SettingsNavigationContainer::dismiss);
    page->setActions({ { close, SettingsActionPlacement::confirmation } });
    return new SettingsPageSheet(page, this);
}

// Brings the sheet in line with the model's destination: the old one is let go and dismissed, then
// a new one is made unless none is wanted. The order of the assignments keeps the old sheet's
// finish, and renders set off on the way, from undoing or repeating this.
void BookkeepingSetupView::showFollowUp()
{
    const std::optional<SetupDestination> wanted = m_model->sheet();
    // Noted before anything is dismissed or opened, so a render that runs meanwhile finds no
    // difference and does not come back here.
    m_followUpShown = wanted;
    if (m_followUp) {
        LedgerSheet *old = m_followUp;
        // Forgotten before it is dismissed, so that its finished handler no longer recognises it.
        // When the capital sheet replaces the accounts sheet, the handler would otherwise set the
        // model's destination to none and lose the capital sheet just asked for.
        m_followUp = nullptr;
        old->dismiss();
    }
    if (!wanted)
        return;
    LedgerSheet *sheet = nullptr;
    switch (wanted->kind) {
    case SetupDestination::Kind::opening:
        // The form takes the start date and the opening rules from the store itself.
        sheet = new OpeningBalanceForm(m_store, wanted->accountID, wanted->currency, this);
        break;
    case SetupDestination::Kind::accounts:
        sheet = makeAccountsSheet();
        break;
    case SetupDestination::Kind::capital:
        sheet = new CapitalSettingsView(m_store, QString(), false, this);
        break;
    }
    sheet->setObjectName(QStringLiteral("setupFollowUp"));
    // A closed sheet deletes itself; the next request for the same destination builds a fresh one.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Turns null when the sheet is destroyed. The handler tests it for null as well, because a
    // vanished sheet would otherwise equal an m_followUp that is null during a replacement.
    QPointer<LedgerSheet> guard(sheet);
    connect(sheet, &QDialog::finished, this, [this, guard] {
        // Only the sheet on show clears the destination; one replaced meanwhile says nothing.
        if (guard && guard == m_followUp) {
            m_followUp = nullptr;
            // Reset before the model is told: setSheet() emits changed(), and a render that
            // follows then compares none with none and leaves the sheets alone.
            m_followUpShown.reset();
            m_model->setSheet(std::nullopt);
        }
    });
    // Set before opening, so the handler knows the sheet however soon it finishes. open() returns
    // at once, which leaves the finished signal as the only word of its closing.
    m_followUp = sheet;
    sheet->open();
}
