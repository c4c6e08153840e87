/*
 * Draws the row of controls that narrow the ledger's list and turns each choice into a new
 * LedgerBrowseState. The controls are drawn from m_state: setState() replaces it from outside,
 * while a choice made here goes through write(), which stores it, redraws and emits
 * browsingChanged. The filter menu is built once and then only brought up to date, whereas the
 * range, currency and account menus are refilled as they open. buildFilterMenu() has to run before
 * the first refresh(), which uses the actions it creates.
 */
#include "ledger/LedgerBrowseHeader.h"

#include "foundation/ButtonMenu.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerPlate.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerV3Copy.h"
#include "foundation/MenuRefill.h"
#include "foundation/SymbolIcon.h"
#include "ledger/LedgerFilterControls.h"
#include "ledger/LedgerFilterCopy.h"
#include "period/LedgerDatePresentation.h"
#include "shared/EntryCopy.h"
#include "shared/LedgerMenuButton.h"
#include "shared/LedgerPeriodControls.h"
#include "shared/LedgerTypography.h"

#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

constexpr int kSearchWidth = 280;
const QString kHeaderSeparator = QStringLiteral(" · ");

// Each string serves twice in buildFilterMenu(): as the value stored in the browsing state's kind
// and as the key its title is looked up by.
const QStringList &filterKinds()
{
    static const QStringList kinds{ "income",       "expense",  "refund",
                                    "transfer",     "exchange", "capitalContribution",
                                    "distribution", "opening",  "reversal" };
    return kinds;
}

} // namespace

// Members are initialised in the order of their declaration, so m_state has to be declared before
// m_navigator, which reads it here, and m_searchBox before the field and button that take it as
// parent.
LedgerBrowseHeader::LedgerBrowseHeader(const QString &locale, QWidget *parent)
    : QWidget(parent), m_locale(locale),
      m_navigator(new LedgerPeriodNavigator(m_state.browsing.browsingPeriod(), locale, true, this)),
      m_range(new LedgerScopeLabel(QString(), QStringLiteral("calendar"), false, this)),
      m_currency(new LedgerScopeLabel(QString(), QString(), false, this)),
      m_account(new LedgerScopeLabel(QString(), QStringLiteral("wallet.bifold"), false, this)),
      m_searchBox(new LedgerPlate(LedgerTheme::background, 6, this)),
      m_search(new QLineEdit(m_searchBox)), m_clearSearch(new QToolButton(m_searchBox)),
      m_filter(new LedgerScopeLabel(QString(), QStringLiteral("line.3.horizontal.decrease"), false,
                                    this)),
      m_clearFilters(new QPushButton(this)), m_rangeItems(new QMenu(this)),
      m_currencyItems(new QMenu(this)), m_accountItems(new QMenu(this)),
      m_filterItems(new QMenu(this))
{
    setObjectName(QStringLiteral("ledgerHeader"));
    const L words{ locale };
    m_range->setObjectName(QStringLiteral("customRange"));
    m_currency->setObjectName(QStringLiteral("currencyMenu"));
    m_account->setObjectName(QStringLiteral("accountMenu"));
    m_filter->setObjectName(QStringLiteral("filterMenu"));
    ButtonMenu::attach(m_range, m_rangeItems);
    ButtonMenu::attach(m_currency, m_currencyItems);
    ButtonMenu::attach(m_account, m_accountItems);
    ButtonMenu::attach(m_filter, m_filterItems);
    // The filter menu is left out because its actions are kept in members and updated in place;
    // refilling it would leave those pointers dangling.
    for (QMenu *menu : { m_rangeItems, m_currencyItems, m_accountItems })
        connect(menu, &QMenu::aboutToShow, this, &LedgerBrowseHeader::rebuildMenus);
    buildFilterMenu();

    // Search: symbol, field, clear button, and Ctrl+F from anywhere in the window.
    m_searchBox->setObjectName(QStringLiteral("searchBox"));
    m_searchBox->setFixedWidth(kSearchWidth);
    m_searchBox->setMinimumHeight(32);
    auto *searchRow = new QHBoxLayout(m_searchBox);
    searchRow->setContentsMargins(10, 0, 10, 0);
    searchRow->setSpacing(8);
    auto *glass = new QLabel(m_searchBox);
    glass->setPixmap(SymbolIcon::pixmap(QStringLiteral("magnifyingglass"), QSize(13, 13),
                                        LedgerTheme::muted(LedgerTheme::scheme(palette())),
                                        devicePixelRatioF()));
    m_search->setObjectName(QStringLiteral("ledgerSearch"));
    m_search->setFrame(false);
    m_search->setPlaceholderText(words(QStringLiteral("search")));
    m_search->setAccessibleName(words(QStringLiteral("search")));
    m_search->setAttribute(Qt::WA_InputMethodEnabled, true);
    // The plate paints the background, so the field must not cover it with its own.
    m_search->setStyleSheet(QStringLiteral("background: transparent;"));
    // The plate is the field's box, and shows where the keyboard is.
    m_searchBox->ringFocusOf(m_search);
    const QString clearSearch = EntryCopy::text(QStringLiteral("clearSearch"), locale);
    m_clearSearch->setObjectName(QStringLiteral("clearSearch"));
    m_clearSearch->setAutoRaise(true);
    m_clearSearch->setIcon(SymbolIcon::icon(QStringLiteral("xmark"),
                                            LedgerTheme::muted(LedgerTheme::scheme(palette()))));
    m_clearSearch->setIconSize(QSize(10, 10));
    m_clearSearch->setMinimumSize(32, 32);
    m_clearSearch->setToolTip(clearSearch);
    m_clearSearch->setAccessibleName(clearSearch);
    searchRow->addWidget(glass);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_clearSearch);
    auto *focusSearch = new QShortcut(QKeySequence::Find, this);
    focusSearch->setContext(Qt::WindowShortcut);
    connect(focusSearch, &QShortcut::activated, this, [this] {
        m_search->setFocus(Qt::ShortcutFocusReason);
        // With the old search selected, typing replaces it.
        m_search->selectAll();
    });
    // textEdited comes only from the user's editing, unlike textChanged, so the setText() in
    // refresh() does not come back here as another write.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) {
        LedgerBrowseState next = m_state.browsing;
        next.search = text;
        write(next);
    });
    // Only the state is cleared here; refresh(), called by write(), then sees that the field's
    // text differs and empties it.
    connect(m_clearSearch, &QToolButton::clicked, this, [this] {
        LedgerBrowseState next = m_state.browsing;
        next.search.clear();
        write(next);
    });

    const QString clearFilters = words(QStringLiteral("clearFilters"));
    m_clearFilters->setObjectName(QStringLiteral("clearFilters"));
    m_clearFilters->setText(LedgerFilterCopy::text(QStringLiteral("clear"), locale));
    m_clearFilters->setFlat(true);
    m_clearFilters->setFont(LedgerTypography::font(LedgerTypography::Style::subheadline));
    m_clearFilters->setForegroundRole(QPalette::PlaceholderText);
    m_clearFilters->setMinimumHeight(32);
    // The button shows a short word, and the tool tip and accessible name carry the fuller one.
    m_clearFilters->setToolTip(clearFilters);
    m_clearFilters->setAccessibleName(clearFilters);
    // Search, kind, receipt filter and flow are reset together; the period, currency and account
    // stay as chosen.
    connect(m_clearFilters, &QPushButton::clicked, this, [this] {
        LedgerBrowseState next = m_state.browsing;
        next.search.clear();
        next.kind.clear();
        next.receiptFilter.clear();
        next.flow = LedgerFlowDirection::all;
        write(next);
    });

    connect(
        m_navigator, &LedgerPeriodNavigator::periodChosen, this,
        [this](const LedgerPeriod &period) { write(choosingPeriod(m_state.browsing, period)); });

    auto *row = new LedgerWrappingRow(12, 8, this);
    row->setContentsMargins(24, 8, 24, 6);
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_navigator, m_range, m_currency, m_account, m_searchBox, m_filter, m_clearFilters })
        row->addWidget(control);
    // Brings the controls in line with the default state, so they are consistent before the first
    // setState().
    refresh();
}

// Sets the three fields that describe the time span together, so that they cannot disagree. The
// state is passed by value, which leaves the caller's copy as it was.
LedgerBrowseState LedgerBrowseHeader::choosingPeriod(LedgerBrowseState browsing,
                                                     const LedgerPeriod &period)
{
    browsing.selectedPeriod = period;
    browsing.month = LedgerMonth(period.anchor());
    browsing.dateRange = LedgerDateRange{ period.startID(), period.dayID(period.end()) };
    return browsing;
}

// Leaves a custom range: the period the state already stands for becomes selectedPeriod, and with
// that set refresh() shows the navigator again instead of the range label. The date range is taken
// from the period turned into a month.
LedgerBrowseState LedgerBrowseHeader::browsingByMonth(LedgerBrowseState browsing)
{
    const LedgerPeriod period = browsing.browsingPeriod();
    const LedgerPeriod month = period.withKind(LedgerPeriodKind::month);
    browsing.selectedPeriod = period;
    browsing.month = LedgerMonth(period.anchor());
    browsing.dateRange = LedgerDateRange{ month.startID(), month.dayID(month.end()) };
    return browsing;
}

// The export icons are drawn in an ink colour taken from the palette, so a new palette needs new
// icons. The two export actions must exist by then.
void LedgerBrowseHeader::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        paintExportIcons();
}

// Emits no browsingChanged itself, so an owner that answers that signal by calling setState() does
// not start a loop.
void LedgerBrowseHeader::setState(const State &state)
{
    m_state = state;
    refresh();
}

// Wraps a change of one field into a handler for a menu's choice. The state is read when the
// choice is made, not when the menu was built, so the filter menu's long-lived handlers do not
// bring back old values. Choosing "expense" as the kind, for example, copies the current state,
// changes its kind alone and writes it.
std::function<void(const QString &)> LedgerBrowseHeader::writing(Change change)
{
    return [this, change](const QString &value) {
        LedgerBrowseState next = m_state.browsing;
        change(next, value);
        write(next);
    };
}

// The state is stored and drawn before the signal goes out. A listener that calls setState() in
// answer therefore has the last word; with the signal first, the assignment would overwrite what
// it set. Only the browsing part changes here, so the filter title, the account's name and the
// flags keep their values until the next setState().
void LedgerBrowseHeader::write(const LedgerBrowseState &browsing)
{
    m_state.browsing = browsing;
    refresh();
    emit browsingChanged(browsing);
}

void LedgerBrowseHeader::refresh()
{
    const L words{ m_locale };
    const LedgerBrowseState &b = m_state.browsing;
    // A range counts as custom only while no period is selected. choosingPeriod() sets both
    // fields, so its result shows the navigator although it has a date range.
    const bool customRange = b.dateRange && !b.selectedPeriod;
    m_navigator->setVisible(!customRange);
    m_range->setVisible(customRange);
    if (customRange)
        m_range->setLabel(
            LedgerDatePresentation::range(b.dateRange->start, b.dateRange->end, m_locale),
            QStringLiteral("calendar"), false);
    else
        m_navigator->setPeriod(b.browsingPeriod());

    // An empty currency means no restriction: the label then shows a short caption, and the last
    // argument tells whether a currency is set.
    m_currency->setLabel(b.currency.isEmpty()
                             ? LedgerFilterCopy::text(QStringLiteral("currencyShort"), m_locale)
                             : b.currency,
                         QString(), !b.currency.isEmpty());
    // With "EUR" chosen the label reads just "EUR", so the accessible name puts the word for
    // currency in front of it, joined by the separator.
    m_currency->setAccessibleName(
        words(QStringLiteral("currency")) + kHeaderSeparator
        + (b.currency.isEmpty() ? words(QStringLiteral("allCurrencies")) : b.currency));
    m_account->setLabel(b.accountID.isEmpty()
                            ? LedgerFilterCopy::text(QStringLiteral("accountShort"), m_locale)
                            : m_state.accountName,
                        QStringLiteral("wallet.bifold"), !b.accountID.isEmpty());
    // The account's name is used here even when no account is chosen, so the state should carry a
    // name for that case too.
    m_account->setAccessibleName(words(QStringLiteral("accounts")) + kHeaderSeparator
                                 + m_state.accountName);
    // setText() moves the cursor to the end and drops the undo history. While the user types, the
    // state already equals the field, and this check keeps the cursor where it is in the middle of
    // a word.
    if (m_search->text() != b.search)
        m_search->setText(b.search);
    m_clearSearch->setVisible(!b.search.isEmpty());
    // The label is marked as active for a kind or a receipt filter only; a search has its own
    // field and does not count.
    m_filter->setLabel(m_state.filterTitle, QStringLiteral("line.3.horizontal.decrease"),
                       !b.kind.isEmpty() || !b.receiptFilter.isEmpty());
    m_clearFilters->setVisible(m_state.hasDetailFilters);
    refreshFilterMenu();
}

void LedgerBrowseHeader::buildFilterMenu()
{
    const L words{ m_locale };
    m_filterItems->addSection(words(QStringLiteral("kind")));
    // Titles and values run in parallel and must stay the same length. The first pair is "all"
    // with an empty value, which means no filter; the next is the title of "income" with "income".
    QStringList kindTitles{ words(QStringLiteral("all")) };
    QStringList kindValues{ QString() };
    for (const QString &kind : filterKinds()) {
        kindTitles.append(words(kind));
        kindValues.append(kind);
    }
    m_kindChoices = LedgerMenuButton::addChoices(
        m_filterItems, kindTitles, kindValues, m_state.browsing.kind,
        writing([](LedgerBrowseState &next, const QString &value) { next.kind = value; }));
    m_filterItems->addSection(words(QStringLiteral("receipts")));
    m_receiptChoices = LedgerMenuButton::addChoices(
        m_filterItems,
        { words(QStringLiteral("all")), LedgerV3Copy::text(QStringLiteral("withReceipt"), m_locale),
          LedgerV3Copy::text(QStringLiteral("withoutReceipt"), m_locale) },
        { QString(), QStringLiteral("attached"), QStringLiteral("missing") },
        m_state.browsing.receiptFilter,
        writing([](LedgerBrowseState &next, const QString &value) { next.receiptFilter = value; }));
    m_clearFiltersItem = m_filterItems->addAction(words(QStringLiteral("clearFilters")));
    m_clearFiltersItem->setObjectName(QStringLiteral("clearFiltersAction"));
    // Going through the button keeps one handler for both ways of clearing. click() works on a
    // hidden button, but does nothing on a disabled one.
    connect(m_clearFiltersItem, &QAction::triggered, m_clearFilters, &QPushButton::click);
    m_filterItems->addSeparator();
    m_exportItems = m_filterItems->addMenu(words(QStringLiteral("export")));
    m_exportItems->setObjectName(QStringLiteral("exportMenu"));
    m_exportVisible = m_exportItems->addAction(
        LedgerV3Copy::text(QStringLiteral("exportVisibleRecords"), m_locale));
    connect(m_exportVisible, &QAction::triggered, this, &LedgerBrowseHeader::exportRequested);
    m_download = m_exportItems->addAction(words(QStringLiteral("download")));
    m_download->setObjectName(QStringLiteral("downloadExport"));
    connect(m_download, &QAction::triggered, this, &LedgerBrowseHeader::exportShareRequested);
    // Needs both export actions, so it comes after they are added.
    paintExportIcons();
}

void LedgerBrowseHeader::refreshFilterMenu()
{
    const LedgerBrowseState &b = m_state.browsing;
    // A choice is ticked when its data equals the state's value. With an empty kind that is the
    // entry for all kinds, which was built with an empty value.
    for (QAction *choice : m_kindChoices->actions())
        choice->setChecked(choice->data().toString() == b.kind);
    for (QAction *choice : m_receiptChoices->actions())
        choice->setChecked(choice->data().toString() == b.receiptFilter);
    m_clearFiltersItem->setVisible(m_state.hasDetailFilters);
    // A submenu's entry in its parent is its menuAction, so that is what has to be hidden;
    // setVisible() on the menu itself would act on its popup.
    m_exportItems->menuAction()->setVisible(m_state.canExport);
    // Hidden and disabled alike: an entry that was under the keyboard's cursor as it went cannot
    // be chosen with Return either.
    m_download->setVisible(m_state.hasExportFile);
    m_download->setEnabled(m_state.hasExportFile);
}

void LedgerBrowseHeader::paintExportIcons()
{
    const QIcon share = SymbolIcon::icon(QStringLiteral("square.and.arrow.up"),
                                         LedgerTheme::ink(LedgerTheme::scheme(palette())));
    m_exportVisible->setIcon(share);
    m_download->setIcon(share);
}

// Runs as any of the three menus is about to open and refills all of them. Currencies and accounts
// are read from m_state at that moment, so setState() need not touch these menus.
void LedgerBrowseHeader::rebuildMenus()
{
    const L words{ m_locale };
    const LedgerBrowseState &b = m_state.browsing;

    clearMenu(m_rangeItems);
    if (b.dateRange) {
        QAction *span = m_rangeItems->addAction(
            LedgerDatePresentation::range(b.dateRange->start, b.dateRange->end, m_locale));
        // The span only tells which range is in force, so it cannot be chosen.
        span->setEnabled(false);
    }
    QAction *byMonth
        = m_rangeItems->addAction(LedgerV3Copy::text(QStringLiteral("browseByMonth"), m_locale));
    connect(byMonth, &QAction::triggered, this,
            [this] { write(browsingByMonth(m_state.browsing)); });

    clearMenu(m_currencyItems);
    m_currencyItems->setTitle(words(QStringLiteral("currency")));
    // With the currencies "EUR" and "USD" the values become an empty string, "EUR" and "USD"; the
    // empty one stands for all currencies.
    QStringList currencyTitles{ words(QStringLiteral("allCurrencies")) };
    QStringList currencyValues{ QString() };
    currencyTitles.append(m_state.currencies);
    currencyValues.append(m_state.currencies);
    LedgerMenuButton::addChoices(
        m_currencyItems, currencyTitles, currencyValues, b.currency,
        writing([](LedgerBrowseState &next, const QString &value) { next.currency = value; }));

    clearMenu(m_accountItems);
    m_accountItems->setTitle(words(QStringLiteral("accounts")));
    QStringList accountTitles{ LedgerV3Copy::text(QStringLiteral("visibleAccounts"), m_locale) };
    QStringList accountValues{ QString() };
    // Each pair holds the id first and the name second: the name is shown, and the id is what a
    // choice writes into the state.
    for (const auto &account : m_state.accounts) {
        accountTitles.append(account.second);
        accountValues.append(account.first);
    }
    LedgerMenuButton::addChoices(
        m_accountItems, accountTitles, accountValues, b.accountID,
        writing([](LedgerBrowseState &next, const QString &value) { next.accountID = value; }));
}
