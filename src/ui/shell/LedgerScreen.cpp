/*
 * Shows a list and at most one record's detail, either in a side panel or on an overlay stacked
 * over the list. showRecord() is the one place that makes, replaces and deletes the detail panel.
 * The panel's button and the Escape shortcuts only emit closeDetailRequested, so the panel stays
 * until the receiver calls showRecord() without a record. The side and overlay containers live as
 * long as the screen, while panels come and go inside them.
 */
#include "shell/LedgerScreen.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/ShellCopy.h"
#include "foundation/SymbolIcon.h"
#include "shell/WindowDragArea.h"
#include "shell/WorkspacePageHeader.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

TransactionPanel::TransactionPanel(const LedgerTransaction &transaction, bool compact,
                                   const QString &locale, QWidget *detail, QWidget *parent)
    : QWidget(parent), m_transactionID(transaction.id), m_compact(compact), m_detail(detail)
{
    setObjectName(QStringLiteral("transactionPanel"));
    // A click anywhere in the record, on text as on a button, puts the focus in it, so that
    // Escape reaches the panel.
    setFocusPolicy(Qt::ClickFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    const auto scheme = LedgerTheme::scheme(palette());

    auto *bar = new WindowDragArea(this);
    bar->setMinimumHeight(56);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 0, 24, 0);
    auto *button = new QToolButton(bar);
    button->setAutoRaise(true);
    // Over the list, a back button sits at the left, pushed there by the stretch; beside it, the
    // title takes the spare width and the close button ends up at the right.
    if (compact) {
        const QString back = ShellCopy::text(QStringLiteral("backToLedger"), locale);
        button->setObjectName(QStringLiteral("backToLedger"));
        button->setText(back);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIcon(
            SymbolIcon::icon(QStringLiteral("chevron.left"), LedgerTheme::accent(scheme)));
        QPalette accent = button->palette();
        accent.setColor(QPalette::ButtonText, LedgerTheme::accent(scheme));
        button->setPalette(accent);
        row->addWidget(button);
        row->addStretch(1);
    } else {
        auto *title = new QLabel(ShellCopy::text(QStringLiteral("recordDetail"), locale), bar);
        title->setTextFormat(Qt::PlainText);
        title->setWordWrap(true);
        title->setFont(LedgerTextSize::sized(title->font(), 16, QFont::DemiBold));
        const QString close = L{ locale }(QStringLiteral("closeDetail"));
        button->setObjectName(QStringLiteral("closeDetail"));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIcon(SymbolIcon::icon(QStringLiteral("xmark"), LedgerTheme::ink(scheme)));
        const int icon = LedgerTextSize::scaledPixels(12);
        button->setIconSize(QSize(icon, icon));
        button->setFixedSize(32, 32);
        button->setToolTip(close);
        button->setAccessibleName(close);
        row->addWidget(title, 1);
        row->addWidget(button);
    }
    m_close = button;
    // The panel doesn't hide or delete itself; it only passes the click on.
    connect(button, &QToolButton::clicked, this, &TransactionPanel::closeRequested);

    // Identified by the record: another record gets a new panel, so nothing of one record's
    // detail carries over to the next.
    if (!m_detail) {
        m_detail = new QWidget;
        m_detail->setObjectName(QStringLiteral("transactionDetail-") + transaction.id);
    }
    // Deleting the panel now deletes the detail too, whether it was handed in or made here.
    m_detail->setParent(this);

    auto *column = edgeColumn(this, 0);
    column->addWidget(bar);
    column->addWidget(m_detail, 1);
}

LedgerScreen::LedgerScreen(WorkspacePageHeader *header, QWidget *list, QWidget *parent)
    : QWidget(parent), m_listColumn(new QWidget(this)), m_overlay(new QWidget(this)),
      m_listArea(new QStackedLayout), m_side(new QWidget(this))
{
    setObjectName(QStringLiteral("ledgerScreen"));
    auto *column = edgeColumn(m_listColumn, 0);
    column->addWidget(header);
    column->addWidget(list, 1);

    m_overlay->setBackgroundRole(QPalette::Base);
    m_overlay->setAutoFillBackground(true);
    auto *overlayLayout = new QVBoxLayout(m_overlay);
    overlayLayout->setContentsMargins(0, 0, 0, 0);

    // Only the current page is visible, so the overlay hides the list column without destroying
    // it.
    m_listArea->setStackingMode(QStackedLayout::StackOne);
    m_listArea->addWidget(m_listColumn);
    m_listArea->addWidget(m_overlay);

    auto *sideLayout = edgeRow(m_side, 0);
    auto *rule = new QWidget(m_side);
    rule->setObjectName(QStringLiteral("detailRule"));
    rule->setFixedWidth(1);
    rule->setAutoFillBackground(true);
    QPalette rulePalette = rule->palette();
    rulePalette.setColor(QPalette::Window, LedgerTheme::rule(LedgerTheme::scheme(palette())));
    rule->setPalette(rulePalette);
    sideLayout->addWidget(rule);
    m_side->hide();
    // The shortcuts sit on the lasting containers rather than on the panel, so they needn't be
    // made again for each record.
    closeOnEscapeIn(m_side);
    closeOnEscapeIn(m_overlay);

    auto *row = edgeRow(this, 0);
    // The list takes all the width that the side panel's fixed width leaves.
    row->addLayout(m_listArea, 1);
    row->addWidget(m_side);
}

void LedgerScreen::setRecordTable(QWidget *table)
{
    m_table = table;
    closeOnEscapeIn(table);
}

// The shortcut belongs to the area and fires only while the focus is in it or in one of its
// children. Call this once per area: two shortcuts with the same key on one widget are ambiguous
// to Qt, and neither would emit activated.
void LedgerScreen::closeOnEscapeIn(QWidget *area)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), area);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &LedgerScreen::closeByEscape);
}

void LedgerScreen::closeByEscape()
{
    if (!m_panel)
        return;
    // Read before the signal: a receiver may call showRecord() at once, which deletes the panel
    // and moves the focus, so m_panel must not be used from the old state afterwards.
    const bool fromPanel = m_panel->isAncestorOf(QApplication::focusWidget())
        || QApplication::focusWidget() == m_panel;
    emit closeDetailRequested();
    // The panel and its focused child are gone: the keyboard goes on in the table.
    if (fromPanel && m_table && m_table->isVisible())
        m_table->setFocus(Qt::ShortcutFocusReason);
}

bool LedgerScreen::detailBesideList() const
{
    return m_panel && !m_panel->isCompact();
}

// Safe to repeat with the same arguments, for instance while the window is resized: the panel is
// kept as long as its record and its placement stay the same, and only the widths and visibility
// are set again.
void LedgerScreen::showRecord(const std::optional<LedgerTransaction> &record, double containerWidth,
                              const QString &locale)
{
    const LedgerDetailPlacement placement = LedgerDetailPlacement::forWidth(containerWidth);
    const bool compact = !placement.besideList;
    // Without a record there is work only if a panel is open. With one, a new id or a change of
    // placement needs a new panel, as when the width goes from 1160 (beside) to 1000 (over the
    // list). New contents or another locale under the same id do not rebuild it.
    const bool rebuild = !record
        ? m_panel != nullptr
        : !m_panel || m_panel->transactionID() != record->id || m_panel->isCompact() != compact;
    if (rebuild) {
        delete m_panel;
        m_panel = nullptr;
        if (record) {
            // A null detail is allowed; the panel then makes an empty one.
            QWidget *detail = m_detailFactory ? m_detailFactory(*record) : nullptr;
            m_panel = new TransactionPanel(*record, compact, locale, detail);
            connect(m_panel, &TransactionPanel::closeRequested, this,
                    &LedgerScreen::closeDetailRequested);
            // The panel was made without a parent; adding it to a container's layout gives it its
            // owner.
            if (compact)
                m_overlay->layout()->addWidget(m_panel);
            else
                m_side->layout()->addWidget(m_panel);
            m_panel->show();
        }
    }
    // One more than the panel for the rule at its left edge: at 1160 points, 371.2 rounds to 371
    // and the side is 372 wide. Set on each call, since the width changes without a rebuild.
    if (m_panel && !compact)
        m_side->setFixedWidth(qRound(placement.panelWidth) + 1);
    m_side->setVisible(m_panel && !compact);
    // With no panel, or with one at the side, the list column comes back to the front.
    m_listArea->setCurrentWidget(m_panel && compact ? m_overlay : m_listColumn);
}
