/*
 * Draws the overview page from the store's snapshot and runs its creation menu and sheets. A
 * change of currency, period or store ends in scheduleRebuild(), and rebuild() then replaces the
 * whole scrolled content. What must outlive that, such as the chosen currency, the period and the
 * opened dividend rows, is therefore held by the page and not by the widgets. The creation bar
 * stands outside the scrolled content and is updated in place. A menu entry becomes a route in
 * choose(), and the route opens one of the two sheets.
 */
#include "capital/CapitalOverviewView.h"

#include "capital/CapitalActionForm.h"
#include "capital/CapitalOverviewCurrencySection.h"
#include "capital/CapitalPageParts.h"
#include "capital/CapitalScopeControl.h"
#include "dividends/DividendActionForm.h"
#include "foundation/LedgerStyle.h"
#include "foundation/SymbolIcon.h"
#include "period/LedgerDatePresentation.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CapitalOverviewView::CapitalOverviewView(LedgerStore &store, const QString &currency,
                                         const LedgerPeriod &period, bool historyMode,
                                         QWidget *parent)
    : CapitalPage(store, QStringLiteral("capitalOverview"), parent), m_currency(currency),
      m_period(period), m_historyMode(historyMode),
      m_bar(addBar(QStringLiteral("capitalCreationBar")))
{
    addRefreshShortcut();
    // Being busy only switches the button and needs no rebuild. The button does not exist until
    // the bar is first offered, hence the test.
    connect(&m_store, &LedgerStore::isBusyChanged, this, [this] {
        if (m_add)
            m_add->setEnabled(!m_store.isBusy());
    });
    // Noted before the first drawing, so that the next store change is compared with the codes
    // this drawing shows.
    m_seenCurrencies = currencies();
    rebuild();
}

// The sheets are children of the page and would otherwise be deleted by the QWidget destructor,
// when the members of this class are already gone.
CapitalOverviewView::~CapitalOverviewView()
{
    deleteSheets({ m_form, m_dividendForm });
}

QList<QString> CapitalOverviewView::currencies() const
{
    return CapitalOverview::currencies(m_store);
}

// Both are QPointers, so a deleted sheet reads as null here without any clean-up. The open menu
// does not count as a presentation.
bool CapitalOverviewView::presentationActive() const
{
    return m_form || m_dividendForm;
}

QWidget *CapitalOverviewView::addButton() const
{
    return m_add;
}

CapitalActionForm *CapitalOverviewView::form() const
{
    return m_form;
}

// An empty code means all currencies. The early return stops a listener that hands the same value
// back from starting a loop, and the member is set before the signal so that a listener reading
// currency() gets the new value.
void CapitalOverviewView::setCurrency(const QString &currency)
{
    if (currency == m_currency)
        return;
    m_currency = currency;
    emit currencyChanged(currency);
    scheduleRebuild();
}

void CapitalOverviewView::setPeriod(const LedgerPeriod &period)
{
    if (period == m_period)
        return;
    m_period = period;
    emit periodChanged(period);
    scheduleRebuild();
}

// The constructor takes its currency unchecked, so showing the page is where a code that is not
// offered falls back to all currencies.
void CapitalOverviewView::showEvent(QShowEvent *event)
{
    keepCurrencyValid();
    CapitalPage::showEvent(event);
}

// With USD chosen and only EUR left, the choice becomes empty and the EUR section appears; left
// alone, fullSections() would return nothing. An empty choice is always valid.
void CapitalOverviewView::keepCurrencyValid()
{
    if (!m_currency.isEmpty() && !currencies().contains(m_currency))
        setCurrency(QString());
}

// The choice is checked only when the list of codes has changed, but the page is redrawn each
// time, as figures can change under the same codes.
void CapitalOverviewView::onStoreChanged()
{
    const QList<QString> offered = currencies();
    if (offered != m_seenCurrencies) {
        m_seenCurrencies = offered;
        keepCurrencyValid();
    }
    scheduleRebuild();
}

void CapitalOverviewView::clear()
{
    if (m_menu)
        m_menu->hide();
    if (m_form)
        m_form->dismiss();
    if (m_dividendForm)
        m_dividendForm->reject();
    // The pointers are let go at once, without waiting for the sheets to finish closing, so that
    // updatePresentation() finds nothing open and can report it.
    m_form = nullptr;
    m_dividendForm = nullptr;
    updatePresentation();
}

void CapitalOverviewView::rebuild()
{
    // Comes before the lock test, so the bar is also brought up to date, and hidden, when the page
    // gets locked.
    rebuildBar();
    const auto &snapshot = m_store.snapshot();
    if (!m_store.canViewCapital() || !snapshot || !snapshot->capital) {
        showLocked();
        return;
    }
    // A reference into the store's snapshot. The sections take it for their construction and keep
    // no member for it.
    const CapitalState &book = *snapshot->capital;
    const QString locale = m_store.locale();
    const QList<QString> codes = currencies();

    QWidget *content = CapitalPageParts::stack(16, 24, 8, 24, 20);
    auto *column = static_cast<QVBoxLayout *>(content->layout());

    auto *scope = new QVBoxLayout;
    scope->setSpacing(8);
    auto *control = new CapitalScopeControl(locale, codes, m_currency, m_period, false);
    connect(control, &CapitalScopeControl::periodChosen, this, &CapitalOverviewView::setPeriod);
    scope->addWidget(control);
    QLabel *asOf = CapitalTextStyle::label(
        copy("scope") + QLatin1Char(' ')
            + LedgerDatePresentation::day(CapitalOverview::cutoff(m_period), locale),
        CapitalTextStyle::Role::caption, true);
    asOf->setObjectName(QStringLiteral("overviewCutoff"));
    scope->addWidget(asOf);
    column->addLayout(scope);

    auto *grid = new CapitalCurrencyGrid;
    grid->setObjectName(QStringLiteral("overviewCards"));
    // Cards and full sections share the one set of opened rows, which belongs to the page, so a
    // rebuild does not fold them up.
    for (const QString &code : codes)
        grid->addCard(new CapitalOverviewCurrencySection(m_store, book, *snapshot, code, m_period,
                                                         true, &m_expanded));
    column->addWidget(grid);
    column->addWidget(
        CapitalTextStyle::label(CapitalAnalysisCopy::text(QStringLiteral("overviewHint"), locale),
                                CapitalTextStyle::Role::caption, true));

    // With a single currency, all and chosen come to the same section, so there is nothing to
    // pick.
    if (codes.size() >= 2) {
        auto *picker = new QComboBox;
        picker->setObjectName(QStringLiteral("overviewCurrency"));
        picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        picker->addItem(copy("allCurrencies"), QString());
        for (const QString &code : codes)
            picker->addItem(code, code);
        // Looks for the item's data, not its label; the first item carries an empty string, which
        // matches the empty choice for all currencies.
        picker->setCurrentIndex(picker->findData(m_currency));
        // activated fires only for a choice by the user, so setting the index above does not call
        // setCurrency().
        connect(picker, &QComboBox::activated, this,
                [this, picker](int index) { setCurrency(picker->itemData(index).toString()); });
        column->addWidget(CapitalPageParts::titledMenu(copy("currency"), picker));
    }
    for (const QString &code : CapitalOverview::fullSections(codes, m_currency)) {
        auto *section = new CapitalOverviewCurrencySection(m_store, book, *snapshot, code, m_period,
                                                           false, &m_expanded);
        connect(section, &CapitalOverviewCurrencySection::personRequested, this,
                &CapitalOverviewView::personRequested);
        column->addWidget(section);
    }
    // Without codes the grid and the sections are empty, and this line stands in for them.
    if (codes.isEmpty())
        column->addWidget(
            CapitalTextStyle::label(copy("noContributions"), CapitalTextStyle::Role::body, true));
    column->addStretch(1);
    showContent(content);
}

void CapitalOverviewView::rebuildBar()
{
    const bool offered = CapitalOverview::barOffered(m_store, m_historyMode);
    m_bar->setVisible(offered);
    if (!offered) {
        if (m_menu)
            m_menu->hide();
        return;
    }
    // The button is made once and then kept through later rebuilds; the stretch already in the bar
    // pushes it to the trailing edge.
    if (!m_add) {
        m_add = new CapitalNewLabel(copy("new"), m_bar);
        m_add->setObjectName(QStringLiteral("capitalAdd"));
        connect(m_add, &QAbstractButton::clicked, this, &CapitalOverviewView::openCreationMenu);
        m_bar->layout()->addWidget(m_add);
    }
    m_add->setEnabled(!m_store.isBusy());
}

// Tests the busy state itself because it can also be called directly, past the disabled button.
// The entries are read afresh at each opening, so they follow the rights of the moment.
void CapitalOverviewView::openCreationMenu()
{
    if (!m_add || m_store.isBusy())
        return;
    delete m_menu;
    const QList<CapitalOverview::CreationItem> items
        = CapitalOverview::creationItems(m_store, m_historyMode);
    if (items.isEmpty())
        return;
    // A popup closes itself on a click outside it, which is the menu's dismissal.
    m_menu = new QFrame(this, Qt::Popup);
    m_menu->setObjectName(QStringLiteral("capitalCreationMenu"));
    m_menu->setFrameShape(QFrame::StyledPanel);
    m_menu->setMinimumWidth(220);
    auto *list = new QVBoxLayout(m_menu);
    list->setContentsMargins(12, 12, 12, 12);
    list->setSpacing(4);
    const QString locale = m_store.locale();
    for (const CapitalOverview::CreationItem &item : items) {
        const QString title = item.dividend ? DividendsCopy::text(item.key, locale)
                                            : CapitalCopy::text(item.key, locale);
        auto *option = new CapitalCreationOption(
            SymbolIcon::icon(item.symbol, palette().color(QPalette::ButtonText)), title, m_menu);
        option->setObjectName(QStringLiteral("create-") + item.action);
        // The item is captured by value, since the list it comes from ends with this function
        // while the button lives on.
        connect(option, &QPushButton::clicked, this, [this, item] { choose(item); });
        list->addWidget(option);
    }
    // The menu needs its final size before it is placed, because menuOrigin() works from its width
    // and height.
    m_menu->adjustSize();
    // Anchored to the button, its trailing edge on the button's; it opens upwards when the
    // window has no room for it below.
    const QRect button(m_add->mapToGlobal(QPoint(0, 0)), m_add->size());
    const QWidget *frame = window();
    const QRect bounds(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    m_menu->move(CapitalOverview::menuOrigin(button, m_menu->size(), bounds));
    m_menu->show();
    // The keyboard moves on into the menu, so Tab, Return and Escape work there at once.
    if (auto *first = m_menu->findChild<QPushButton *>())
        first->setFocus(Qt::PopupFocusReason);
}

void CapitalOverviewView::choose(const CapitalOverview::CreationItem &item)
{
    // Hidden, not deleted: the call usually comes from the click of a button inside this very
    // menu.
    if (m_menu)
        m_menu->hide();
    if (item.dividend)
        presentDividendForm(CapitalOverview::dividendRoute(item.action, m_currency));
    else
        presentForm(CapitalOverview::contributionRoute(m_currency));
}

// A request while this sheet is open is dropped before a second form is created. The QPointer
// empties when the sheet is deleted, which lets the next one open.
void CapitalOverviewView::presentForm(const CapitalFormRoute &route)
{
    if (m_form)
        return;
    present(m_form, new CapitalActionForm(m_store, route, m_historyMode, this));
}

void CapitalOverviewView::presentDividendForm(const DividendActionRoute &route)
{
    if (m_dividendForm)
        return;
    present(m_dividendForm, new DividendActionForm(m_store, route, m_historyMode, false, this));
}
