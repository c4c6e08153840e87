/*
 * Builds the employee workspace as one scrolled column: a heading, a block per visible account
 * with a balance row and entry buttons for each currency, and the recent records. A new snapshot,
 * locale or palette builds the whole column anew and swaps it in; a change of the store's busy
 * state only enables or disables the entry buttons already there. Rows hand an account, currency
 * and day to the callback that opens the ledger, while entry buttons open a modal form. The
 * pending entry and the name of the widget that had focus outlive a rebuild, so focus can return
 * once the form is closed and the store is idle.
 */
#include "dashboard/EmployeeWorkspaceView.h"

#include "dashboard/DashboardKeys.h"
#include "dashboard/DashboardPageParts.h"
#include "dashboard/EmployeeCurrencyLine.h"
#include "dashboard/EmployeeRecentTitleLine.h"
#include "entry/TransactionForm.h"
#include "foundation/AccessCopy.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerFigureLabel.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingButton.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "period/LedgerDatePresentation.h"
#include "shared/DistributionLedger.h"
#include "shared/LedgerCategoryIcon.h"
#include "shared/LedgerRowText.h"
#include "shared/LedgerSignedAmount.h"
#include "shared/LedgerTypography.h"
#include "store/LedgerStore.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using EmployeeStyle = LedgerTextSize::TextStyle;

// The balance figures' size at the standard text size, in interface points.
constexpr double kBalanceSize = 22;
// The account symbol's and the currency rows' chevron's sizes at the standard text size, in
// interface points.
constexpr double kAccountSymbolSize = 16;
constexpr double kChevronSize = 11;

QPushButton *borderlessButton(const QString &text, const QString &symbol, const QColor &color)
{
    // An action's words wrap in a narrow column rather than widen it.
    auto *button = new LedgerWrappingButton(text);
    LedgerStyle::setButtonKind(button, LedgerStyle::ButtonKind::link);
    button->setFont(ledgerFont(EmployeeStyle::subheadline));
    // The colour is drawn into the icon when the button is built, so a change of palette needs a
    // new button.
    if (!symbol.isEmpty())
        button->setIcon(SymbolIcon::icon(symbol, color));
    button->setMinimumHeight(DashboardPage::kTapHeight);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

EmployeeWorkspaceView::EmployeeWorkspaceView(LedgerStore &store, QSettings &defaults,
                                             OpenLedger openLedger, QWidget *parent)
    : QWidget(parent), m_store(store), m_defaults(defaults), m_openLedger(std::move(openLedger)),
      m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("employeeWorkspace"));
    DashboardPage::fillWithScroll(this, m_scroll);

    // Snapshot and locale reach almost every text in the column, so both rebuild it. The busy
    // state touches only the buttons and keeps the widgets.
    connect(&m_store, &LedgerStore::snapshotChanged, this, &EmployeeWorkspaceView::rebuild);
    connect(&m_store, &LedgerStore::preferredAppLocaleChanged, this,
            &EmployeeWorkspaceView::rebuild);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &EmployeeWorkspaceView::updateBusy);
    rebuild();
}

void EmployeeWorkspaceView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Symbols are pixmaps and the amounts carry their own style sheets, both coloured while
    // building; neither follows a new palette without a rebuild.
    if (event->type() == QEvent::PaletteChange)
        rebuild();
}

void EmployeeWorkspaceView::rebuild()
{
    const QString locale = m_store.locale();
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    std::optional<LedgerSnapshot> visible;
    // This reduced snapshot feeds what is shown. The entry buttons are decided in actionRow() from
    // the store's whole snapshot instead.
    if (snapshot)
        visible = overviewVisibleSnapshot(*snapshot);

    QVBoxLayout *column = nullptr;
    QWidget *content = DashboardPage::content(QStringLiteral("employeeContent"), &column);

    auto *header = new QVBoxLayout;
    header->setSpacing(6);
    QLabel *title = DashboardPage::text(AccessCopy::text(QStringLiteral("myWork"), locale),
                                        EmployeeStyle::headline, false, true);
    title->setFont(LedgerTypography::font(LedgerTypography::Style::title2, QFont::Medium));
    title->setObjectName(QStringLiteral("workTitle"));
    header->addWidget(title);
    QLabel *company = DashboardPage::text(snapshot ? snapshot->company.name : QString(),
                                          EmployeeStyle::subheadline, true, true);
    company->setObjectName(QStringLiteral("companyLine"));
    header->addWidget(company);
    column->addLayout(header);

    // Covers both a store without a snapshot and a member who sees no account. The ledger button
    // is not built in this case, so viewLedgerButton() returns null.
    if (!visible || visible->accounts.isEmpty()) {
        auto *empty = new EmptyLedgerView(AccessCopy::text(QStringLiteral("myAccounts"), locale),
                                          AccessCopy::text(QStringLiteral("unassigned"), locale),
                                          QStringLiteral("wallet.pass"));
        empty->setObjectName(QStringLiteral("employeeEmpty"));
        column->addWidget(empty);
    } else {
        column->addWidget(
            DashboardPage::text(AccessCopy::text(QStringLiteral("balanceNow"), locale),
                                EmployeeStyle::caption, true, true));
        auto *accounts = new QVBoxLayout;
        accounts->setSpacing(0);
        for (const Account &account : visible->accounts)
            accounts->addWidget(accountBlock(account));
        column->addLayout(accounts);

        const auto scheme = LedgerTheme::scheme(palette());
        QPushButton *viewLedger
            = borderlessButton(AccessCopy::text(QStringLiteral("viewLedger"), locale),
                               QStringLiteral("list.bullet"), LedgerTheme::accent(scheme));
        viewLedger->setObjectName(QStringLiteral("viewLedger"));
        // Two empty texts and no day open the ledger on every account, every currency and no
        // particular day.
        connect(viewLedger, &QPushButton::clicked, this,
                [this] { m_openLedger(QString(), QString(), std::nullopt); });
        column->addWidget(viewLedger, 0, Qt::AlignLeft);
        column->addWidget(
            DashboardPage::text(AccessCopy::text(QStringLiteral("recordHint"), locale),
                                EmployeeStyle::caption, true, true));
        // Adds a note only. Whether a button appears is decided for each account and currency by
        // EmployeeWorkspaceRules::actions().
        if (!m_store.canRecord()) {
            QLabel *readOnly
                = DashboardPage::text(AccessCopy::text(QStringLiteral("readOnly"), locale),
                                      EmployeeStyle::caption, true, true);
            readOnly->setObjectName(QStringLiteral("readOnly"));
            column->addWidget(readOnly);
        }
        if (!visible->transactions.isEmpty())
            column->addWidget(recentSection(*visible));
    }
    // Takes up spare height, so a short column stays at the top of the page.
    column->addStretch(1);

    // The order matters: updateBusy() looks for the buttons inside m_content, so it must already
    // point to the new column. New buttons start enabled, and without this call a rebuild during a
    // busy spell would leave them pressable.
    DashboardKeys::replaceContent(m_scroll, content);
    m_content = content;
    updateBusy();
}

QWidget *EmployeeWorkspaceView::accountBlock(const Account &account)
{
    const QString locale = m_store.locale();
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("account-") + account.id);
    auto *outer = edgeColumn(block, 0);
    // The 12 points of padding belong to this inner column, so the divider added to the outer one
    // stands below the padding, at the block's very edge.
    auto *stack = new QVBoxLayout;
    stack->setContentsMargins(0, 12, 0, 12);
    stack->setSpacing(8);

    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    // The symbol is drawn as the system font's 16 points, grown with the member's text size.
    const QFont symbolFont
        = LedgerTextSize::sized(QApplication::font(), kAccountSymbolSize, QFont::Normal);
    const int side = LedgerTextSize::scaledPixels(kAccountSymbolSize);
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("accountSymbol"));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setPixmap(SymbolIcon::pixmap(QStringLiteral("wallet.pass"), QSize(side, side),
                                       LedgerTheme::ink(LedgerTheme::scheme(palette())),
                                       devicePixelRatioF()));
    QLabel *name = DashboardPage::text(account.name, EmployeeStyle::headline, false, true);
    name->setObjectName(QStringLiteral("accountName"));
    QLabel *tag = nullptr;
    if (account.archived) {
        tag = DashboardPage::text(L{ locale }(QStringLiteral("archived")), EmployeeStyle::caption,
                                  true, false);
        tag->setObjectName(QStringLiteral("archivedTag"));
        // Comes before the baseline is worked out below, so any margin it gives the name is
        // counted there.
        DashboardPage::onFirstBaseline({ name, tag });
    }
    // Name, tag and symbol share the first baseline: a symbol stands centred on the height of
    // its font's capitals above it. Where the symbol would reach above the line, the texts come
    // down instead.
    const int baseline = name->contentsMargins().top() + name->fontMetrics().ascent();
    // With no margin, an ascent of 18, capitals 12 high and a symbol of 16, the top is 18 - 6 - 8
    // = 4. With an ascent of 12 it is -2, and the texts move down by 2 while the symbol stays at
    // 0.
    const int symbolTop = baseline - QFontMetrics(symbolFont).capHeight() / 2 - side / 2;
    if (symbolTop < 0) {
        for (QLabel *text : { name, tag }) {
            // Subtracting the negative top adds to the margin. Name and tag move by the same
            // amount, which keeps their shared baseline.
            if (text)
                text->setContentsMargins(0, text->contentsMargins().top() - symbolTop, 0, 0);
        }
    }
    const int lowered = std::max(0, symbolTop);
    icon->setContentsMargins(0, lowered, 0, 0);
    // The height includes the margin above the symbol: lowered by 4, a symbol of 16 needs a label
    // 20 high, or its lower part would be cut off.
    icon->setFixedSize(side, lowered + side);
    title->addWidget(icon, 0, Qt::AlignTop);
    title->addWidget(name, 1, Qt::AlignTop);
    if (tag)
        title->addWidget(tag, 0, Qt::AlignTop);
    stack->addLayout(title);
    for (const QString &currency : account.currencies) {
        auto *row = new QVBoxLayout;
        row->setSpacing(0);
        row->addWidget(currencyRow(account, currency));
        // An archived account still shows its balances and opens the ledger, but takes no new
        // entries.
        if (!account.archived)
            row->addWidget(actionRow(account, currency));
        stack->addLayout(row);
    }
    outer->addLayout(stack);
    outer->addWidget(ledgerDivider());
    return block;
}

QWidget *EmployeeWorkspaceView::currencyRow(const Account &account, const QString &currency)
{
    const QString locale = m_store.locale();
    auto *row = new DashboardPage::RowButton;
    // currencyRows() finds the rows by this prefix. The account's id and the currency tell one row
    // from another.
    row->setObjectName(QStringLiteral("currencyRow-") + account.id + QLatin1Char(':') + currency);
    QLabel *code = DashboardPage::text(currency, EmployeeStyle::subheadline, true, false);
    // 22 interface points, grown with the member's text size.
    QLabel *balance = new LedgerFigureLabel(
        EmployeeWorkspaceRules::balanceText(account, currency, locale),
        LedgerTextSize::sized(QApplication::font(), kBalanceSize, QFont::Medium));
    balance->setObjectName(QStringLiteral("balance"));
    // The system font's 11 points, grown with the member's text size.
    const int chevronSide = LedgerTextSize::scaledPixels(kChevronSize);
    auto *chevron = new QLabel;
    chevron->setPixmap(SymbolIcon::pixmap(
        QStringLiteral("chevron.right"), QSize(chevronSide, chevronSide),
        LedgerTheme::muted(LedgerTheme::scheme(palette())), devicePixelRatioF()));
    chevron->setObjectName(QStringLiteral("chevron"));
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The line places its three labels itself, so this layout only has to give it the row's full
    // width and the height it asks for.
    layout->addWidget(new EmployeeCurrencyLine(code, balance, chevron));
    row->finish();
    // The amount is spoken with its currency code, which the balance label leaves out, and a
    // missing balance is spoken as words rather than as a dash.
    row->setAccessibleName(
        EmployeeWorkspaceRules::balanceAccessibleText(account, currency, locale));
    row->setAccessibleDescription(AccessCopy::text(QStringLiteral("viewLedger"), locale));
    row->setToolTip(row->accessibleName());
    // The handler runs long after this call. The account belongs to the snapshot that rebuild()
    // holds locally, so the id is copied rather than the reference kept.
    const QString accountID = account.id;
    connect(row, &QAbstractButton::clicked, this,
            [this, accountID, currency] { m_openLedger(accountID, currency, std::nullopt); });
    return row;
}

QWidget *EmployeeWorkspaceView::actionRow(const Account &account, const QString &currency)
{
    const QString locale = m_store.locale();
    // The entries follow the row's code at the leading edge; stacked, the buttons' own 44-point
    // heights keep them apart.
    auto *row = new LedgerAdaptiveActions(16, 0, LedgerAdaptiveActions::Edge::leading);
    row->setObjectName(QStringLiteral("actions-") + account.id + QLatin1Char(':') + currency);
    const auto scheme = LedgerTheme::scheme(palette());
    // Without any permitted kind the loop adds nothing, and the row is returned without buttons.
    for (const QString &kind :
         EmployeeWorkspaceRules::actions(m_store.snapshot(), account, currency)) {
        const bool returning = kind == QLatin1String("transfer");
        // "expense" and "income" are themselves the keys of their texts; only a return has a key
        // and a symbol of its own.
        QPushButton *button = borderlessButton(
            AccessCopy::text(returning ? QStringLiteral("returnFunds") : kind, locale),
            returning ? QStringLiteral("arrow.uturn.backward") : QString(),
            LedgerTheme::accent(scheme));
        button->setObjectName(QStringLiteral("action-") + kind);
        // actionButtons() picks the buttons by this mark, and through it updateBusy() reaches
        // them. An entry button without it would stay enabled while the store is busy.
        button->setProperty("employeeAction", true);
        const QString accountID = account.id;
        connect(button, &QPushButton::clicked, this,
                [this, kind, accountID, currency] { openEntry(kind, accountID, currency); });
        row->addWidget(button);
    }
    return row;
}

QWidget *EmployeeWorkspaceView::recentSection(const LedgerSnapshot &visible)
{
    const QString locale = m_store.locale();
    const auto scheme = LedgerTheme::scheme(palette());
    const QMap<QString, QString> colors = companyTransactionColors(m_store.snapshot());
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("recent"));
    auto *stack = edgeColumn(section, 8);
    // The heading wraps in a narrow column at a large text size rather than widen the page.
    QLabel *heading = DashboardPage::text(AccessCopy::text(QStringLiteral("recent"), locale),
                                          EmployeeStyle::headline, false, true);
    heading->setObjectName(QStringLiteral("recentHeading"));
    stack->addWidget(heading);
    // Takes the default limit, so at most five rows are built.
    for (const LedgerTransaction &record : EmployeeWorkspaceRules::recentRecords(visible)) {
        const LedgerRowText text(record, visible, locale, QString(), QString(),
                                 LedgerFlowDirection::all);
        auto *row = new DashboardPage::RowButton;
        row->setObjectName(QStringLiteral("recent-") + record.id);
        // The mark by which recentRows() finds these rows.
        row->setProperty("recentRecord", true);
        auto *label = new QVBoxLayout(row);
        label->setContentsMargins(0, 8, 0, 8);
        label->setSpacing(5);
        auto *top = new QHBoxLayout;
        top->setSpacing(12);
        auto *icon = new QLabel;
        const QColor iconColor = LedgerCategoryIcon::color(text.colorKind(), false, scheme, colors);
        icon->setPixmap(
            SymbolIcon::pixmap(text.symbol, QSize(16, 16), iconColor, devicePixelRatioF()));
        // The frame is the same for every symbol, so the titles of all rows start at the same
        // place.
        icon->setFixedSize(LedgerCategoryIcon::kFrame);
        icon->setAlignment(Qt::AlignCenter);
        top->addWidget(icon, 0, Qt::AlignTop);
        // The day stays on the title's line, at its trailing end: a long title wraps beside it.
        QLabel *title = DashboardPage::text(text.title, EmployeeStyle::subheadline, false, true,
                                            QFont::Medium);
        title->setObjectName(QStringLiteral("recentTitle"));
        title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QLabel *day = DashboardPage::text(LedgerDatePresentation::day(record.date, locale),
                                          EmployeeStyle::caption, true, true);
        day->setObjectName(QStringLiteral("recentDay"));
        day->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The stretch gives the line all the width beside the icon, and from that width it decides
        // whether the day fits next to the title.
        top->addWidget(new EmployeeRecentTitleLine(title, day), 1);
        label->addLayout(top);
        label->addWidget(DashboardPage::text(text.accounts, EmployeeStyle::caption, true, true));
        // One line for each leg, so a record with two legs shows two amounts; one without legs
        // shows none.
        for (const LedgerLeg &leg : text.legs) {
            // An amount wraps between its code and its figure, and stands smaller where even
            // the figure alone is wider than the column.
            QLabel *amount = new LedgerFigureLabel(ledgerSignedAmount(leg, locale),
                                                   ledgerFont(EmployeeStyle::body));
            // Only this leg's amount is passed, so each line's colour is worked out apart from the
            // record's other legs.
            const QString kind
                = distributionLedgerColorKind(text.financialKind, { leg.amountMinor });
            const QColor color = LedgerTheme::transaction(kind, scheme, colors);
            // The application's style sheet colours labels; only a sheet of the label's own wins.
            amount->setStyleSheet(QStringLiteral("color: %1").arg(color.name()));
            amount->setObjectName(QStringLiteral("amountLine"));
            label->addWidget(amount);
        }
        row->finish();
        // The row is read as title, day and then every amount: a record with two legs gives four
        // parts joined by dots.
        QStringList spoken{ text.title, LedgerDatePresentation::day(record.date, locale) };
        for (const LedgerLeg &leg : text.legs)
            spoken.append(ledgerSignedAmount(leg, locale));
        row->setAccessibleName(spoken.join(QStringLiteral(" \u00B7 ")));
        row->setAccessibleDescription(AccessCopy::text(QStringLiteral("viewLedger"), locale));
        // Worked out now and captured by value, because the visible snapshot is gone by the time
        // the row is clicked.
        const EmployeeLedgerTarget target
            = EmployeeWorkspaceRules::recordTarget(record, visible, locale);
        connect(row, &QAbstractButton::clicked, this,
                [this, target] { m_openLedger(target.accountID, target.currency, target.day); });
        stack->addWidget(row);
        stack->addWidget(ledgerDivider());
    }
    return section;
}

void EmployeeWorkspaceView::updateBusy()
{
    const bool busy = m_store.isBusy();
    for (QAbstractButton *button : actionButtons())
        button->setEnabled(!busy);
    // Must follow the loop: an origin that is still disabled would be passed over and its name
    // forgotten.
    returnFocusAfterEntry();
}

void EmployeeWorkspaceView::returnFocusAfterEntry()
{
    // While a form is open, the store is busy or there is no column yet, the name is kept, and a
    // later call from updateBusy() or from the form's end tries again.
    if (m_entryOrigin.isEmpty() || m_entry || m_store.isBusy() || !m_content)
        return;
    if (auto *origin = m_content->findChild<QWidget *>(m_entryOrigin);
        origin && origin->isEnabled())
        origin->setFocus(Qt::OtherFocusReason);
    // Cleared even when the widget is missing or disabled, so there is one attempt only and a
    // later refresh does not pull the focus away from where the member has gone.
    m_entryOrigin.clear();
}

void EmployeeWorkspaceView::openEntry(const QString &kind, const QString &accountID,
                                      const QString &currency)
{
    // Holds to one form at a time, and starts none while the store is busy.
    if (m_sheet || m_store.isBusy())
        return;
    m_entry = EmployeeEntryRoute{ QUuid::createUuid(), kind, accountID, currency };
    QWidget *focused = window()->focusWidget();
    // A name is kept rather than a pointer, since a new snapshot during the entry replaces every
    // widget in the column. Focus outside the column gives an empty name, and then no focus is
    // moved afterwards.
    m_entryOrigin = m_content && focused && m_content->isAncestorOf(focused) ? focused->objectName()
                                                                             : QString();
    auto *form = new TransactionForm(m_store, m_defaults, kind, accountID, currency, this);
    // The form deletes itself when it closes; until then this view is its parent.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowModality(Qt::WindowModal);
    m_sheet = form;
    QPointer<EmployeeWorkspaceView> self(this);
    // open() returns at once, so the end of the entry is handled here. m_entry is reset first,
    // because returnFocusAfterEntry() does nothing while it is set. If the store is still busy at
    // this point, updateBusy() moves the focus later.
    connect(form, &QDialog::finished, this, [self] {
        if (self) {
            self->m_entry.reset();
            self->returnFocusAfterEntry();
        }
    });
    form->open();
}

QList<QAbstractButton *>
EmployeeWorkspaceView::buttonsWhere(const std::function<bool(const QAbstractButton *)> &pick) const
{
    QList<QAbstractButton *> buttons;
    if (!m_content)
        return buttons;
    // Searches at every depth, since the buttons sit inside account blocks and rows. The list is
    // gathered anew on each call, so it holds no buttons from a column that was replaced.
    for (QAbstractButton *button : m_content->findChildren<QAbstractButton *>()) {
        if (pick(button))
            buttons.append(button);
    }
    return buttons;
}

QList<QAbstractButton *> EmployeeWorkspaceView::currencyRows() const
{
    return buttonsWhere([](const QAbstractButton *button) {
        return button->objectName().startsWith(QLatin1String("currencyRow-"));
    });
}

QList<QAbstractButton *> EmployeeWorkspaceView::actionButtons() const
{
    return buttonsWhere(
        [](const QAbstractButton *button) { return button->property("employeeAction").toBool(); });
}

QList<QAbstractButton *> EmployeeWorkspaceView::recentRows() const
{
    return buttonsWhere(
        [](const QAbstractButton *button) { return button->property("recentRecord").toBool(); });
}

QAbstractButton *EmployeeWorkspaceView::viewLedgerButton() const
{
    // Null before the first column exists and when the column shows no accounts.
    return m_content ? m_content->findChild<QAbstractButton *>(QStringLiteral("viewLedger"))
                     : nullptr;
}

void EmployeeWorkspaceView::keyPressEvent(QKeyEvent *event)
{
    // A key that presses no button goes on to the base class, which leaves it for the parent
    // widgets to handle.
    if (!DashboardKeys::pressFocusedButton(this, event))
        QWidget::keyPressEvent(event);
}
