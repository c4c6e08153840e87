/*
 * A sheet that shows one currency's figures for one period and rebuilds them whenever the store's
 * snapshot changes. refresh picks the page: a busy indicator without a snapshot, a locked view
 * without the right to view the company, else content and footer built from one
 * FinanceOverviewData. The bar and the footer are created once in the constructor, while the
 * scrolled page is replaced on each refresh, so pointers into it are reset first. Colours and tab
 * order are settled after the new page is installed. A chosen route waits in m_route until the
 * sheet finishes, when present hands it to the opener.
 */
#include "dashboard/CurrencyFundsDetail.h"

#include "dashboard/CurrencyFundsCopy.h"
#include "dashboard/CurrencyFundsParts.h"
#include "dashboard/CurrencyFundsRules.h"
#include "dashboard/DashboardAccountsData.h"
#include "dashboard/DashboardKeys.h"
#include "finance/DashboardFigureButton.h"
#include "finance/FinancialReportScope.h"
#include "finance/OverviewRecordsSheet.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/FocusChain.h"
#include "foundation/L.h"
#include "foundation/LedgerActivityIndicator.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/TransactionColors.h"
#include "shared/EntryWords.h"
#include "shared/FinanceCopy.h"
#include "shared/OverviewAmount.h"
#include "shared/OverviewRule.h"
#include "store/LedgerStore.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using CurrencyFundsParts::Style;

CurrencyFundsDetail::CurrencyFundsDetail(LedgerStore &store, const QString &currency,
                                         const LedgerPeriod &period, const QDateTime &capturedNow,
                                         PendingReceiptsBinding pendingReceipts, QWidget *parent)
    : LedgerSheet(parent, kSize, false), m_store(store), m_currency(currency), m_period(period),
      m_capturedNow(capturedNow), m_pending(std::move(pendingReceipts)), m_title(new QLabel(this)),
      m_toolbarClose(new QPushButton(this)), m_scroll(new QScrollArea(this)),
      m_footer(new QWidget(this)),
      m_footerLine(CurrencyFundsParts::label(QString(), Style::caption)),
      m_footerRange(CurrencyFundsParts::muted(QString(), Style::caption)),
      m_footerClose(new QPushButton(this)), m_ledgerButton(new QPushButton(this))
{
    LedgerFormSurface::apply(this);
    keepRequestedSize();
    auto *layout = edgeColumn(this, 0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(16, 10, 16, 10);
    // Push buttons in a dialog are auto-default unless told otherwise, so Return could press one
    // that lacks the focus. The two footer buttons turn this off as well.
    m_toolbarClose->setAutoDefault(false);
    connect(m_toolbarClose, &QPushButton::clicked, this, &LedgerSheet::dismiss);
    m_title->setFont(LedgerTypography::font(Style::headline));
    bar->addWidget(m_toolbarClose);
    bar->addWidget(m_title, 1, Qt::AlignCenter);
    layout->addLayout(bar);

    makeVerticalScroll(m_scroll);
    layout->addWidget(m_scroll, 1);

    // The footer stays under the scrolling content.
    auto *footerLayout = edgeColumn(m_footer, 0);
    footerLayout->addWidget(new OverviewRule(m_footer));
    auto *footerBar = new QHBoxLayout;
    footerBar->setContentsMargins(24, 12, 24, 12);
    footerBar->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    // Both labels were created without a parent; they get one when footerBar joins the footer's
    // layout below.
    texts->addWidget(m_footerLine);
    texts->addWidget(m_footerRange);
    footerBar->addLayout(texts, 1);
    m_footerClose->setAutoDefault(false);
    connect(m_footerClose, &QPushButton::clicked, this, &LedgerSheet::dismiss);
    LedgerStyle::setButtonKind(m_ledgerButton, LedgerStyle::ButtonKind::primary);
    m_ledgerButton->setAutoDefault(false);
    // The snapshot is read at the click rather than captured, so the route names the company of
    // the current one. Without a snapshot the click does nothing.
    connect(m_ledgerButton, &QPushButton::clicked, this, [this] {
        if (const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot())
            chooseLedger(*snapshot);
    });
    footerBar->addWidget(m_footerClose);
    footerBar->addWidget(m_ledgerButton);
    footerLayout->addLayout(footerBar);
    layout->addWidget(m_footer);

    // Later snapshots arrive through the signal; the direct call fills the sheet the first time
    // and must come after the widgets and layouts above exist.
    connect(&m_store, &LedgerStore::snapshotChanged, this, &CurrencyFundsDetail::refresh);
    refresh();
}

CurrencyFundsDetail *
CurrencyFundsDetail::present(LedgerStore &store, const QString &currency,
                             const LedgerPeriod &period, const QDateTime &capturedNow,
                             PendingReceiptsBinding pendingReceipts, QWidget *parent,
                             std::function<void(const LedgerActivityRoute &)> openLedger)
{
    auto *sheet = new CurrencyFundsDetail(store, currency, period, capturedNow,
                                          std::move(pendingReceipts), parent);
    // The finished handler reads the route from the sheet, so the handler, not the close itself,
    // decides when the sheet is deleted.
    sheet->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(sheet, &QDialog::finished, sheet, [sheet, openLedger = std::move(openLedger)] {
        // The route is copied out before the deletion is scheduled. It is empty when the sheet was
        // closed without choosing the ledger, and then openLedger is not run.
        const std::optional<LedgerActivityRoute> route = sheet->chosenRoute();
        sheet->deleteLater();
        if (route && openLedger)
            openLedger(*route);
    });
    sheet->open();
    return sheet;
}

QString CurrencyFundsDetail::locale() const
{
    return m_store.locale();
}

QWidget *CurrencyFundsDetail::content() const
{
    return m_scroll->widget();
}

void CurrencyFundsDetail::setComparisonExpanded(bool expanded)
{
    // The flag is stored even when no comparison is on show; refresh leaves it alone, so the
    // choice outlives a rebuild of the page.
    m_comparisonExpanded = expanded;
    if (m_comparisonBody)
        m_comparisonBody->setVisible(expanded);
    // The cast yields null both for a missing toggle and for a button of another type, since only
    // a QToolButton has the arrow to turn.
    if (auto *toggle = qobject_cast<QToolButton *>(m_comparisonToggle)) {
        toggle->setChecked(expanded);
        toggle->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    }
}

void CurrencyFundsDetail::openDrilldown(const OverviewDrilldown &request)
{
    // The QPointer clears itself once a closed records sheet has been destroyed, so only one that
    // still exists is scheduled for deletion before the next takes its place.
    if (m_records)
        m_records->deleteLater();
    m_records = new OverviewRecordsSheet(m_store, request, m_pending, this);
    m_records->setAttribute(Qt::WA_DeleteOnClose);
    m_records->open();
}

QString CurrencyFundsDetail::footerActivityText() const
{
    return m_footerLine->text();
}

QStringList CurrencyFundsDetail::contentTexts() const
{
    QStringList texts;
    if (!content())
        return texts;
    for (const QLabel *label : content()->findChildren<QLabel *>()) {
        // isVisibleTo asks whether the label would show if the content did, so labels count even
        // before the sheet is on screen, while those inside a hidden parent drop out.
        if (label->isVisibleTo(content()) && !label->text().isEmpty())
            texts.append(label->text());
    }
    for (const OverviewAmount *amount : content()->findChildren<OverviewAmount *>())
        texts.append(amount->text());
    return texts;
}

QList<DashboardFigureButton *> CurrencyFundsDetail::figureButtons() const
{
    return content() ? content()->findChildren<DashboardFigureButton *>()
                     : QList<DashboardFigureButton *>();
}

void CurrencyFundsDetail::refresh()
{
    const QString lang = locale();
    const L l{ lang };
    m_title->setText(EntryWords::currency(m_currency, lang));
    setWindowTitle(m_title->text());
    m_toolbarClose->setText(l(QStringLiteral("close")));
    m_footerClose->setText(l(QStringLiteral("close")));
    m_ledgerButton->setText(CurrencyFundsCopy::text(QStringLiteral("allActivity"), lang));

    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    // False without a snapshot too. The two lines below use it in opposite senses, so one Close
    // button is offered at a time: the one in the bar while loading or restricted, the footer's
    // otherwise.
    const bool mayView = snapshot && snapshot->currentMember.canViewCompany();
    m_toolbarClose->setVisible(!mayView);
    m_footer->setVisible(mayView);
    // Both point into the page that is about to be deleted. Cleared here, they stay null on the
    // loading and restricted pages, and setComparisonExpanded then skips them instead of touching
    // freed widgets.
    m_comparisonToggle = nullptr;
    m_comparisonBody = nullptr;

    QWidget *page = nullptr;
    if (!snapshot) {
        page = new QWidget;
        auto *box = new QVBoxLayout(page);
        box->setContentsMargins(24, 24, 24, 24);
        box->addWidget(new LedgerActivityIndicator(page), 0, Qt::AlignCenter);
    } else if (!mayView) {
        page = new EmptyLedgerView(FinanceCopy::text(QStringLiteral("companyViewRestricted"), lang),
                                   QString(), QStringLiteral("lock"));
    }
    if (page) {
        // takeWidget hands the old page over to the caller, who must delete it. On the first
        // refresh it returns null, which delete ignores.
        delete m_scroll->takeWidget();
        m_scroll->setWidget(page);
        return;
    }
    // One computation serves the content and the footer.
    const FinanceOverviewData data(*snapshot, m_period, QString(), m_currency, m_capturedNow, true,
                                   std::nullopt);
    buildContent(*snapshot, data);
    buildFooter(*snapshot, data);
    // This needs the new page in the scroll area, because it looks for focusable widgets under
    // content().
    keepFooterLastInTabOrder();
    // Freshly built widgets carry only a colour role, and chevrons are still empty, so both passes
    // run after every rebuild.
    CurrencyFundsParts::applyColors(this, companyTransactionColors(snapshot));
    CurrencyFundsParts::paintChevrons(this);
}

void CurrencyFundsDetail::keepFooterLastInTabOrder()
{
    // Rebuilt content joins the end of the window's chain, behind the footer that was built
    // once; Tab reads the figures first and reaches Close and "View ledger" last.
    QList<QWidget *> order;
    // The focus chain is a ring, so the walk ends when it comes back to the sheet. The order is
    // gathered completely before chainFocus is called, so the walk does not run over a chain being
    // changed.
    QWidget *step = nextInFocusChain();
    while (step && step != this) {
        // The mask keeps widgets that Tab can reach, including those with StrongFocus, and drops
        // click-only ones. The footer buttons lie outside the content and are appended afterwards.
        if (content()->isAncestorOf(step) && (step->focusPolicy() & Qt::TabFocus))
            order.append(step);
        step = step->nextInFocusChain();
    }
    order.append({ m_footerClose, m_ledgerButton });
    chainFocus(order);
}

void CurrencyFundsDetail::buildContent(const LedgerSnapshot &snapshot,
                                       const FinanceOverviewData &data)
{
    auto *inner = new QWidget;
    auto *stack = new QVBoxLayout(inner);
    stack->setContentsMargins(24, 8, 24, 20);
    stack->setSpacing(16);
    stack->setSizeConstraint(QLayout::SetMinAndMaxSize);
    const QList<DashboardAccountSummary> rows
        = CurrencyFundsRules::accountRows(snapshot, m_period, m_capturedNow, m_currency);
    // With no account for the currency the page holds only this message. It is still installed in
    // the scroll area, since refresh goes on to build the footer and the tab order from it.
    if (rows.isEmpty()) {
        stack->addWidget(CurrencyFundsParts::muted(
            CurrencyFundsCopy::text(QStringLiteral("noAccounts"), locale()), Style::subheadline));
        delete m_scroll->takeWidget();
        m_scroll->setWidget(inner);
        return;
    }
    stack->addWidget(summaryBox(snapshot, data));
    const CurrencyFundsRules::Notice notice = CurrencyFundsRules::notice(snapshot, data);
    if (notice != CurrencyFundsRules::Notice::none) {
        QLabel *label = CurrencyFundsParts::muted(
            CurrencyFundsRules::noticeText(notice, locale()),
            CurrencyFundsRules::noticeIsCaption(notice) ? Style::caption : Style::subheadline);
        label->setObjectName(QStringLiteral("funds.notice"));
        stack->addWidget(label);
    }
    stack->addWidget(accountsSection(snapshot, data, rows));
    // A period still to come gets neither a comparison nor a link to pending records; buildFooter
    // disables the ledger button on the same condition.
    if (!data.isFuturePeriod) {
        stack->addWidget(new OverviewRule);
        addComparison(stack, snapshot);
        // A null layout means there is nothing to link to, and no empty slot is added.
        if (QLayout *pending = pendingLink(data))
            stack->addLayout(pending);
    }
    // Takes up spare height, so short content stays at the top instead of spreading out.
    stack->addStretch(1);
    delete m_scroll->takeWidget();
    m_scroll->setWidget(inner);
}

void CurrencyFundsDetail::buildFooter(const LedgerSnapshot &snapshot,
                                      const FinanceOverviewData &data)
{
    const QString lang = locale();
    // Built from the same overview data as the page, so the record count in the footer rests on
    // the same period and cutoff as the figures above it.
    const DashboardActivityData activity(snapshot, data, m_currency, QString(), 5);
    m_footerLine->setText(CurrencyFundsRules::footerActivityLine(
        data, CurrencyFundsRules::totals(&snapshot, data), int(activity.recordIDs.size()), lang));
    m_footerRange->setText(CurrencyFundsRules::countedRange(data, lang));
    m_ledgerButton->setEnabled(!data.isFuturePeriod);
}

void CurrencyFundsDetail::chooseLedger(const LedgerSnapshot &snapshot)
{
    // The ledger shows the records the sheet's figures count: the period up to its cutoff, which
    // follows from the period and the moment the sheet was opened alone.
    const FinancialReportScope scope{ m_period, QString(), std::nullopt, m_currency,
                                      m_capturedNow };
    // The route must be stored before dismiss, because the handler set up in present reads it when
    // the dialog finishes.
    m_route = LedgerActivityRoute{ snapshot.company.id, m_currency, m_period, scope.cutoffDate(),
                                   QString() };
    dismiss();
}

void CurrencyFundsDetail::changeEvent(QEvent *event)
{
    LedgerSheet::changeEvent(event);
    // A new palette needs only the roles resolved again, not a rebuild, so the scroll position and
    // the open comparison are left as they are. Transaction colours come from the snapshot, hence
    // the check.
    if (event->type() == QEvent::PaletteChange && m_store.snapshot()) {
        CurrencyFundsParts::applyColors(this, companyTransactionColors(m_store.snapshot()));
        CurrencyFundsParts::paintChevrons(this);
    }
}

void CurrencyFundsDetail::keyPressEvent(QKeyEvent *event)
{
    // The focused button gets the key first; the base class sees only what that helper did not
    // take.
    if (!DashboardKeys::pressFocusedButton(this, event))
        LedgerSheet::keyPressEvent(event);
}
