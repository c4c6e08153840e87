/*
 * Builds the accounts page as a column of widgets and opens the sheets that act on an account. A
 * new snapshot, a palette change or a flip of the archived section throws the whole column away
 * and builds it again, while a change of the busy state only switches the entry buttons. Each
 * account becomes a block with one row per currency, and their buttons lead to the creation,
 * settings, entry, archive and report sheets. Those openers check rights and state again at the
 * click and ignore it while a sheet of the same kind is held. The report sheet comes from a
 * factory shared by all pages, which must be set before a report can open.
 */
#include "accounts/AccountsView.h"

#include "accounts/AccountForm.h"
#include "accounts/AccountReportButton.h"
#include "accounts/AccountSettingsForm.h"
#include "accounts/AccountsCopy.h"
#include "entry/OpeningBalanceForm.h"
#include "entry/TransactionForm.h"
#include "foundation/AccessCopy.h"
#include "foundation/ButtonMenu.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/SymbolIcon.h"
#include "shared/AccountsReportCopy.h"
#include "shared/EntryWords.h"
#include "shared/SheetQuestionLook.h"
#include "shared/StoreTask.h"
#include "store/LedgerStore.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Holds the one report factory of the process in a function-local static. It starts empty, and
// openReport does nothing until setReportSheet has filled it.
AccountReportSheet &reportSheetFactory()
{
    static AccountReportSheet sheet;
    return sheet;
}

using LedgerTextSize::TextStyle;

// A symbol given in points follows the member's text size as the texts beside it do.
int scaledSide(double points)
{
    // Needed wherever a symbol stands beside text: a fixed pixel size would stay small while the
    // text grows.
    return LedgerTextSize::scaledPixels(points);
}

QToolButton *menuButton(const QString &symbol, int symbolSize, const QColor &color)
{
    auto *button = new QToolButton;
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(SymbolIcon::icon(symbol, color));
    button->setIconSize(QSize(symbolSize, symbolSize));
    // The clickable area stays 44 by 44 whatever the symbol size. The button has no parent yet; it
    // gets one when the caller's layout takes it in.
    button->setFixedSize(44, 44);
    return button;
}

} // namespace

// The column is created on m_content, so m_content has to be declared before m_column in the
// class: members are initialised in declaration order, not in the order written here. The two
// references are kept, so the store and the settings must outlive the page.
AccountsView::AccountsView(LedgerStore &store, QSettings &defaults, bool embeddedInWorkspace,
                           QWidget *parent)
    : QWidget(parent), m_store(store), m_defaults(defaults), m_embedded(embeddedInWorkspace),
      m_content(new QWidget), m_column(new QVBoxLayout(m_content))
{
    setObjectName(QStringLiteral("accountsView"));
    // The fund details it opens are its children, so the binding never outlives the page.
    m_pendingReceipts = { [this](const QString &transactionID) {
                             // A transaction without an entry yields an empty list, so a reader
                             // need not tell "none pending" from "never stored".
                             return m_localPendingReceipts.value(transactionID);
                         },
                          [this](const QString &transactionID, const QStringList &ids) {
                              // An empty list removes the entry instead of storing it, so the map
                              // holds only transactions that still have ids waiting.
                              if (ids.isEmpty())
                                  m_localPendingReceipts.remove(transactionID);
                              else
                                  m_localPendingReceipts.insert(transactionID, ids);
                          } };
    m_column->setContentsMargins(24, 8, 24, 20);
    m_column->setSpacing(16);
    fillWithVerticalScroll(this, m_content);
    LedgerFormSurface::apply(this);
    // A snapshot can change accounts, balances and rights alike, so it rebuilds everything. The
    // busy state affects nothing but the entry buttons, and handling it apart keeps the blocks in
    // place while a task runs.
    connect(&m_store, &LedgerStore::snapshotChanged, this, &AccountsView::rebuild);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &AccountsView::updateBusy);
    // The connections report later changes only, so the first column has to be built here from
    // whatever the store holds now.
    rebuild();
}

void AccountsView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Icons are drawn in palette colours when they are built and would keep the old ones after a
    // theme switch. The flag ignores a palette change that arrives while rebuild is still running,
    // which would otherwise start a second build inside the first.
    if (event->type() == QEvent::PaletteChange && !m_building)
        rebuild();
}

// Empties the column and fills it again from the store: the create button, the active accounts or
// a placeholder, then the archived section. What must survive a rebuild, such as m_showArchived,
// lives in the view, not in the widgets.
void AccountsView::rebuild()
{
    m_building = true;
    const QString locale = m_store.locale();
    const L l{ locale };
    m_lists = AccountsPage::accountLists(m_store.snapshot());
    // Forgets the old buttons before their widgets go, so neither updateBusy nor a lookup can
    // reach one that is about to be deleted.
    m_entryMenus.clear();
    m_create = nullptr;
    m_archivedToggle = nullptr;
    // Taking an item out of the layout leaves its widget alive as a child of m_content, so both
    // have to be dealt with. Deletion is deferred because the signal of a widget in this column,
    // such as the archived toggle, may be what led here. Hiding takes the old widget off the page
    // at once and lets currentPart skip it. A stretch has no widget, and deleting the item is
    // enough.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }

    // An embedded page leaves this button out even for a manager, so m_create stays null there as
    // it does for members who cannot manage.
    if (m_store.canManage() && !m_embedded) {
        auto *row = new QWidget;
        row->setMinimumHeight(44);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addStretch(1);
        m_create = new QPushButton(l(QStringLiteral("createAccount")));
        m_create->setObjectName(QStringLiteral("createAccount"));
        LedgerStyle::setButtonKind(m_create, LedgerStyle::ButtonKind::primary);
        m_create->setIcon(SymbolIcon::icon(QStringLiteral("plus"),
                                           LedgerTheme::onAccent(LedgerTheme::scheme(palette()))));
        m_create->setFont(ledgerFont(TextStyle::subheadline, QFont::Medium));
        m_create->setMinimumHeight(44);
        connect(m_create, &QPushButton::clicked, this, &AccountsView::openCreation);
        line->addWidget(m_create);
        m_column->addWidget(row);
    }

    // Only the active list decides on the placeholder. A ledger whose accounts are all archived
    // shows it with the archived section below. Its text differs by right: a manager reads the
    // "empty" wording, others the "unassigned" one.
    if (m_lists.active.isEmpty()) {
        auto *empty = new EmptyLedgerView(l(QStringLiteral("noAccounts")),
                                          AccountsCopy::text(m_store.canManage()
                                                                 ? QStringLiteral("empty")
                                                                 : QStringLiteral("unassigned"),
                                                             locale),
                                          QStringLiteral("wallet.pass"));
        empty->setObjectName(QStringLiteral("accountsEmpty"));
        empty->setMinimumHeight(240);
        m_column->addWidget(empty);
    } else {
        auto *blocks = new QWidget;
        auto *column = edgeColumn(blocks, 0);
        for (const Account &account : m_lists.active)
            column->addWidget(accountBlock(account));
        m_column->addWidget(blocks);
    }

    if (!m_lists.archived.isEmpty()) {
        auto *section = new QWidget;
        auto *column = edgeColumn(section, 12);
        auto *toggle = new QToolButton;
        toggle->setObjectName(QStringLiteral("archivedToggle"));
        toggle->setCheckable(true);
        // The state is set before the signal is connected below. The other way round, restoring an
        // open section would call setShowArchived from within the rebuild.
        toggle->setChecked(m_showArchived);
        toggle->setAutoRaise(true);
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toggle->setArrowType(m_showArchived ? Qt::DownArrow : Qt::RightArrow);
        // The count follows the desktop's number settings, not the interface language.
        toggle->setText(l(QStringLiteral("archived")) + QStringLiteral(" · ")
                        + QLocale::system().toString(qsizetype(m_lists.archived.size())));
        toggle->setFont(ledgerFont(TextStyle::subheadline));
        toggle->setForegroundRole(QPalette::PlaceholderText);
        toggle->setMinimumHeight(44);
        connect(toggle, &QToolButton::toggled, this, &AccountsView::setShowArchived);
        m_archivedToggle = toggle;
        column->addWidget(toggle, 0, Qt::AlignLeading);
        auto *blocks = new QWidget;
        blocks->setObjectName(QStringLiteral("archivedAccounts"));
        auto *archived = edgeColumn(blocks, 0);
        for (const Account &account : m_lists.archived)
            archived->addWidget(accountBlock(account));
        // The archived blocks are built even while the section is closed and are merely hidden, so
        // currentPart finds nothing in them until it is opened.
        blocks->setVisible(m_showArchived);
        column->addWidget(blocks);
        m_column->addWidget(section);
    }
    // Takes up the spare height, so a short list stays at the top instead of being spread over the
    // page.
    m_column->addStretch(1);
    // Fresh buttons start enabled. A rebuild during a running task needs this call to disable
    // them, since no new busy signal may follow.
    updateBusy();
    m_building = false;
}

void AccountsView::setShowArchived(bool shown)
{
    // Stops a call that changes nothing from rebuilding the page. The rebuild also brings the
    // arrow and the visibility of the blocks in line with the new value.
    if (shown == m_showArchived)
        return;
    m_showArchived = shown;
    rebuild();
}

void AccountsView::updateBusy()
{
    for (QToolButton *menu : m_entryMenus)
        menu->setEnabled(!m_store.isBusy());
}

// Builds the header, the column headings, one row per currency and, for a manager, the button to
// add a currency. The actions capture a copy of the account, because m_lists is replaced on the
// next rebuild while a click may still refer to this block.
QWidget *AccountsView::accountBlock(const Account &account)
{
    const QString locale = m_store.locale();
    const L l{ locale };
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    const bool manages = m_store.canManage();
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("account-") + account.id);
    block->setAccessibleName(account.name);
    auto *column = edgeColumn(block, 0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 8, 0, 4);
    header->setSpacing(12);
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("accountSymbol"));
    // An 18-point symbol in its 24 by 28 frame, both growing with the text beside them.
    const int side = scaledSide(18);
    // The frame sizes are lower limits. At a side of 18 the frame is 24 by 28; at 26 it is 26 by
    // 28; at 30 it is 30 by 30, so a scaled symbol is not clipped.
    icon->setFixedSize(std::max(24, side), std::max(28, side));
    // The symbol follows the owner, while the caption follows the stated purpose, so an owned
    // account without a purpose shows a person beside the operating label. The device pixel ratio
    // keeps the pixmap sharp on scaled screens.
    icon->setPixmap(SymbolIcon::pixmap(account.ownerMemberID ? QStringLiteral("person.crop.square")
                                                             : QStringLiteral("wallet.pass"),
                                       QSize(side, side), LedgerTheme::muted(scheme),
                                       devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    header->addWidget(icon, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(5);
    // The name and the caption, which names the responsible member, wrap, inside a word too, so
    // no name widens the page.
    auto *name = new LedgerWrappingLabel(account.name);
    name->setObjectName(QStringLiteral("name"));
    name->setFont(ledgerFont(TextStyle::headline));
    auto *caption = new LedgerWrappingLabel;
    caption->setFont(ledgerFont(TextStyle::caption));
    caption->setForegroundRole(QPalette::PlaceholderText);
    caption->setObjectName(QStringLiteral("caption"));
    caption->setText(AccountsPage::caption(account, m_store.snapshot(), locale));
    titles->addWidget(name);
    titles->addWidget(caption);
    header->addLayout(titles, 1);
    header->addSpacing(8);
    // An archived account gets a plain label in place of all controls, even for a manager. An
    // active one gets controls for a manager and nothing here for others.
    if (account.archived) {
        auto *archived = ledgerLabel(TextStyle::caption, true, false);
        archived->setText(l(QStringLiteral("archived")));
        header->addWidget(archived, 0, Qt::AlignTop);
    } else if (manages) {
        auto *settings = new QPushButton(AccessCopy::text(QStringLiteral("editAccount"), locale));
        settings->setObjectName(QStringLiteral("settings-") + account.id);
        settings->setFlat(true);
        settings->setFont(ledgerFont(TextStyle::subheadline));
        settings->setMinimumHeight(44);
        connect(settings, &QPushButton::clicked, this, [this, account] { openSettings(account); });
        header->addWidget(settings, 0, Qt::AlignTop);
        auto *menuButtonWidget
            = menuButton(QStringLiteral("ellipsis"), 18, palette().color(QPalette::ButtonText));
        menuButtonWidget->setObjectName(QStringLiteral("menu-") + account.id);
        menuButtonWidget->setAccessibleName(
            account.name + QStringLiteral(" · ")
            + AccountsCopy::text(QStringLiteral("actions"), locale));
        auto *menu = new QMenu(menuButtonWidget);
        QAction *edit = menu->addAction(AccessCopy::text(QStringLiteral("editAccount"), locale));
        connect(edit, &QAction::triggered, this, [this, account] { openSettings(account); });
        QAction *archive = menu->addAction(l(QStringLiteral("archive")));
        archive->setObjectName(QStringLiteral("archive"));
        archive->setEnabled(AccountsPage::canArchive(account));
        connect(archive, &QAction::triggered, this, [this, account] { askToArchive(account); });
        // The note is empty when canArchive holds, so it appears along with a disabled archive
        // item. It is itself a disabled item, there to be read and not chosen.
        const QString note = AccountsPage::archiveNote(account, locale);
        if (!note.isEmpty()) {
            QAction *noteItem = menu->addAction(note);
            noteItem->setObjectName(QStringLiteral("archiveNote"));
            noteItem->setEnabled(false);
        }
        ButtonMenu::attach(menuButtonWidget, menu);
        header->addWidget(menuButtonWidget, 0, Qt::AlignTop);
    }
    column->addLayout(header);

    auto *headings = new QHBoxLayout;
    headings->setContentsMargins(0, 8, 0, 0);
    auto *currencyHeading = ledgerLabel(TextStyle::caption, true, false);
    currencyHeading->setText(l(QStringLiteral("currency")));
    auto *balanceHeading = ledgerLabel(TextStyle::caption, true, false);
    balanceHeading->setText(AccountsReportCopy::text(QStringLiteral("currentBalance"), locale));
    headings->addWidget(currencyHeading);
    headings->addStretch(1);
    headings->addWidget(balanceHeading);
    column->addLayout(headings);

    for (qsizetype i = 0; i < account.currencies.size(); ++i) {
        column->addWidget(currencyRow(account, account.currencies.at(i)));
        // Divides rows from each other only: three currencies get two dividers, a single one gets
        // none. The line that closes the block is added at its end.
        if (i + 1 < account.currencies.size())
            column->addWidget(ledgerDivider());
    }

    if (!account.archived && manages) {
        auto *add = new QPushButton(AccountsCopy::text(QStringLiteral("addCurrency"), locale));
        add->setObjectName(QStringLiteral("addCurrency-") + account.id);
        add->setFlat(true);
        add->setIcon(SymbolIcon::icon(QStringLiteral("plus"), LedgerTheme::accent(scheme)));
        add->setFont(ledgerFont(TextStyle::caption));
        add->setMinimumHeight(44);
        // Adding a currency has no sheet of its own; it opens the same settings form as the edit
        // button.
        connect(add, &QPushButton::clicked, this, [this, account] { openSettings(account); });
        column->addWidget(add, 0, Qt::AlignLeading);
    }
    column->addSpacing(8);
    column->addWidget(ledgerDivider());
    return block;
}

// Builds one report button out of the currency name, the balance and the chevron, with the entry
// menu beside it. The object names join the account id and the currency code, and entryMenu and
// balanceLabel search for exactly these names, so both sides must change together.
QWidget *AccountsView::currencyRow(const Account &account, const QString &code)
{
    const QString locale = m_store.locale();
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("row-") + account.id + QLatin1Char('-') + code);
    auto *line = edgeRow(row, 16);
    line->setContentsMargins(0, 2, 0, 2);
    // The currency's name wraps; the balance, a figure, is never cut and moves under the name
    // when both do not fit on one line.
    auto *label = ledgerLabel(TextStyle::subheadline, true, true);
    label->setText(EntryWords::currency(code, locale));
    auto *balance = new QLabel(AccountsPage::balanceText(account, code, locale));
    balance->setObjectName(QStringLiteral("balance"));
    balance->setTextFormat(Qt::PlainText);
    balance->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    balance->setFont(ledgerFont(TextStyle::title3, QFont::Medium));
    balance->setAccessibleName(AccountsPage::balanceAccessibleText(account, code, locale));
    // Beside the balance, the currency's first line stands level with it.
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // Reads the height the balance wants, so its text and font have to be set before this line.
    label->setMinimumHeight(balance->sizeHint().height());
    auto *chevron = new QLabel;
    chevron->setObjectName(QStringLiteral("chevron"));
    const int chevronSide = scaledSide(10);
    chevron->setPixmap(
        SymbolIcon::pixmap(QStringLiteral("chevron.right"), QSize(chevronSide, chevronSide),
                           palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
    auto *figure = new QWidget;
    auto *figureLine = edgeRow(figure, 16);
    figureLine->addStretch(1);
    figureLine->addWidget(balance);
    figureLine->addWidget(chevron);
    // The label and balance are one button that opens the account's fund details.
    auto *report = new AccountReportButton(label, figure);
    report->setObjectName(QStringLiteral("report-") + account.id + QLatin1Char('-') + code);
    // Puts together the label's text and the balance's accessible name, so a screen reader hears
    // currency and amount as one button. Both must be filled in by now.
    report->setAccessibleName(label->text() + QStringLiteral(" \u00B7 ")
                              + balance->accessibleName());
    report->setAccessibleDescription(
        AccountsReportCopy::text(QStringLiteral("viewDetail"), locale));
    // Captures only the id and the code; openReport reads the company and the right to view from
    // the snapshot current at the click.
    connect(report, &QPushButton::clicked, this,
            [this, id = account.id, code] { openReport(id, code); });
    line->addWidget(report, 1);

    const QList<AccountEntryAction> actions
        = AccountsPage::allowedEntryActions(m_store, account.id);
    // Without a permitted action, or on an archived account, the row has no entry button at all.
    // The opening item is treated differently: with the right but against the opening rules it
    // stays in the menu, disabled.
    if (!account.archived && !actions.isEmpty()) {
        auto *entry = menuButton(QStringLiteral("plus"), scaledSide(16),
                                 palette().color(QPalette::ButtonText));
        entry->setObjectName(QStringLiteral("entry-") + account.id + QLatin1Char('-') + code);
        entry->setAccessibleName(account.name + QLatin1Char(' ') + code + QStringLiteral(" · ")
                                 + L{ locale }(QStringLiteral("newEntry")));
        auto *menu = new QMenu(entry);
        for (const AccountEntryAction &action : actions) {
            QAction *item = menu->addAction(L{ locale }(action.kind));
            item->setObjectName(action.kind);
            if (action.kind == QLatin1String("opening"))
                item->setEnabled(AccountsPage::openingAllowed(m_store, account.id, code));
            const QString kind = action.kind;
            connect(item, &QAction::triggered, this,
                    [this, kind, account, code] { openEntry(kind, account, code); });
        }
        ButtonMenu::attach(entry, menu);
        // This registration is what lets updateBusy switch the button and entryMenu find it.
        m_entryMenus.append(entry);
        line->addWidget(entry);
    }
    return row;
}

namespace {

// A named part of the current blocks; parts of replaced blocks wait hidden for their deletion.
template <class T> T *currentPart(const QWidget *content, const QString &name)
{
    // isVisibleTo asks whether the part would show if the content did, so the search works before
    // the page is on screen. It passes over parts that are hidden themselves or sit in a hidden
    // parent, such as a closed archived section.
    for (T *part : content->findChildren<T *>(name)) {
        if (part->isVisibleTo(content))
            return part;
    }
    return nullptr;
}

} // namespace

QToolButton *AccountsView::accountMenu(const QString &accountID) const
{
    return currentPart<QToolButton>(m_content, QStringLiteral("menu-") + accountID);
}

QPushButton *AccountsView::settingsButton(const QString &accountID) const
{
    return currentPart<QPushButton>(m_content, QStringLiteral("settings-") + accountID);
}

QPushButton *AccountsView::addCurrencyButton(const QString &accountID) const
{
    return currentPart<QPushButton>(m_content, QStringLiteral("addCurrency-") + accountID);
}

QToolButton *AccountsView::entryMenu(const QString &accountID, const QString &currency) const
{
    // Needs no visibility test, because rebuild clears this list and it holds buttons of the
    // current blocks alone. The result is null for an archived account or a member without entry
    // rights.
    for (QToolButton *menu : m_entryMenus) {
        if (menu->objectName()
            == QStringLiteral("entry-") + accountID + QLatin1Char('-') + currency)
            return menu;
    }
    return nullptr;
}

QLabel *AccountsView::balanceLabel(const QString &accountID, const QString &currency) const
{
    // Finds the row first, since the balance label has the same name, "balance", in each row. A
    // row in the closed archived section counts as not found.
    QWidget *row = currentPart<QWidget>(
        m_content, QStringLiteral("row-") + accountID + QLatin1Char('-') + currency);
    return row ? row->findChild<QLabel *>(QStringLiteral("balance")) : nullptr;
}

void AccountsView::presentSheet(LedgerSheet *sheet)
{
    // The sheet deletes itself once closed, so callers must not delete it. open returns at once
    // without waiting for an answer, and the sheet blocks only the window it belongs to.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->open();
}

void AccountsView::openCreation()
{
    // Asks for the right again, because it may have been withdrawn since the button was built. A
    // second click while the form is held does nothing.
    if (m_creating || !m_store.canManage())
        return;
    m_creating = new AccountForm(m_store, this);
    presentSheet(m_creating);
}

void AccountsView::openSettings(const Account &account)
{
    if (m_editing || !m_store.canManage())
        return;
    m_editing = new AccountSettingsForm(m_store, account, this);
    presentSheet(m_editing);
}

void AccountsView::openEntry(const QString &kind, const Account &account, const QString &currency)
{
    if (m_entry)
        return;
    // The route checks the busy state, the archived flag and the right at the moment of the click,
    // and nothing opens without one. The opening rules are asked earlier, when currencyRow enables
    // the item.
    const auto route = AccountsPage::entryRoute(m_store, kind, account, currency);
    if (!route)
        return;
    // Kept for as long as the sheet is open; the finished signal clears it whether the entry was
    // saved or cancelled.
    m_entryRoute = route;
    // An opening balance has its own form, which needs neither a kind nor the settings. The other
    // four kinds share the transaction form, which is told the kind.
    if (route->kind == QLatin1String("opening"))
        m_entry = new OpeningBalanceForm(m_store, route->accountID, route->currency, this);
    else
        m_entry = new TransactionForm(m_store, m_defaults, route->kind, route->accountID,
                                      route->currency, this);
    connect(m_entry, &QDialog::finished, this, [this] { m_entryRoute.reset(); });
    presentSheet(m_entry);
}

void AccountsView::askToArchive(const Account &account)
{
    // Tests the balances again on the copy of the account the menu captured, so the question is
    // not asked unless each listed currency stands at a known zero.
    if (m_archiveDialog || !m_store.canManage() || !AccountsPage::canArchive(account))
        return;
    const QString locale = m_store.locale();
    const SheetQuestionTexts texts{
        .title = AccountsCopy::text(QStringLiteral("archiveTitle"), locale),
        .informative = AccountsCopy::text(QStringLiteral("archiveHint"), locale),
        .confirm = AccountsPage::archiveConfirmTitle(account, locale),
        .keep = L{ locale }(QStringLiteral("cancel")),
        .icon = QMessageBox::NoIcon,
        .destructive = false,
    };
    // This question has always had no window title, and Return archives.
    const SheetQuestionLook look{ .boxName = QStringLiteral("archiveConfirmation"),
                                  .confirmName = QStringLiteral("confirmArchive"),
                                  .keepName = QString(),
                                  .windowTitled = false,
                                  .confirmIsDefault = true };
    // The answer captures the store and the account id, not the page or the account, so the
    // archiving task does not depend on this block surviving the next rebuild.
    LedgerStore *store = &m_store;
    m_archiveDialog = askSheetQuestion(this, texts, look, [store, id = account.id] {
        runStoreTask(*store, [store, id]() { return store->archiveAccount(id); });
    });
}

void AccountsView::setPendingReceipts(PendingReceiptsBinding pendingReceipts)
{
    // Replaces the reader and the writer together; from then on new report sheets no longer use
    // the page's own map.
    m_pendingReceipts = std::move(pendingReceipts);
}

void AccountsView::setReportSheet(AccountReportSheet sheet)
{
    // Applies to all accounts pages at once, as they share the factory. An empty function turns
    // reports off again.
    reportSheetFactory() = std::move(sheet);
}

void AccountsView::openReport(const QString &accountID, const QString &currency)
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    // Gives up quietly while a report is held, no factory is set, no snapshot is loaded or the
    // member may not view the account. The snapshot test has to come before the two reads through
    // it.
    if (m_report || !reportSheetFactory() || !snapshot
        || !snapshot->currentMember.can(QStringLiteral("view"), accountID))
        return;
    // A ledger asked for from the sheet is followed once, after the sheet has gone.
    m_report = reportSheetFactory()(
        m_store, AccountReportRoute{ snapshot->company.id, accountID, currency }, m_embedded,
        m_pendingReceipts,
        [self = QPointer<AccountsView>(this)](const LedgerActivityRoute &route) {
            if (self)
                self->m_pendingLedgerRoute = route;
        },
        this);
    m_report->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_report, &QDialog::finished, this, [this] {
        // Takes the route and clears it in one step before emitting, so a request is not repeated
        // when a later report closes. Closing without a request emits nothing.
        if (const std::optional<LedgerActivityRoute> route
            = std::exchange(m_pendingLedgerRoute, std::nullopt))
            emit ledgerRequested(*route);
    });
    m_report->open();
}
