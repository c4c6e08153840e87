/*
 * Shows one capital contribution in a sheet and opens its reversal form or its ledger record from
 * there. The sheet keeps just the record's id and looks the record up in the store again for each
 * rebuild and each action, so it holds no stale copy. refresh() switches between the restricted
 * page and the record page and rebuilds the latter from scratch. The company watcher drives it:
 * while access holds it refreshes, and when access is lost it dismisses the opened sheets and then
 * this one.
 */
#include "capital/CapitalContributionDetail.h"

#include "capital/CapitalActionForm.h"
#include "capital/CapitalContributionAmount.h"
#include "foundation/CompanyChangeWatcher.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SheetTitleBar.h"
#include "ledger/CapitalLedgerRecordSheet.h"
#include "ledger/TransactionDetailView.h"
#include "period/LedgerClock.h"
#include "period/LedgerDatePresentation.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendsCopy.h"
#include "shared/RecordedTime.h"
#include "store/LedgerStore.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

CapitalContributionDetail::CapitalContributionDetail(LedgerStore &store,
                                                     const QString &contributionID, QWidget *parent)
    : LedgerSheet(parent, QSize(520, 420), false), m_store(store), m_contributionID(contributionID),
      m_locale(store.locale()), m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("capitalContributionDetail"));
    const QString title = CapitalCopy::text(QStringLiteral("contributions"), m_locale);
    setWindowTitle(title);
    LedgerFormSurface::apply(this);

    auto *close = new QPushButton(DividendsCopy::text(QStringLiteral("close"), m_locale), this);
    close->setObjectName(QStringLiteral("closeContribution"));
    connect(close, &QPushButton::clicked, this, &LedgerSheet::dismiss);
    QHBoxLayout *bar = sheetTitleBar(
        close, CapitalTextStyle::label(title, CapitalTextStyle::Role::headline, false, this));

    m_restricted = new EmptyLedgerView(DividendsCopy::text(QStringLiteral("restricted"), m_locale),
                                       QString(), QStringLiteral("lock"), m_pages);
    auto *scroll = new QScrollArea(m_pages);
    // The content follows the viewport's width, so the wrapping labels reflow instead of being cut
    // off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_content = new QWidget(scroll);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(24, 8, 24, 20);
    m_column->setSpacing(20);
    scroll->setWidget(m_content);
    // The order of adding fixes the page numbers used elsewhere: 0 is the restricted notice, 1 the
    // record.
    m_pages->addWidget(m_restricted);
    m_pages->addWidget(scroll);
    fillSheetUnderBar(this, bar, m_pages);

    // Another company or member, or the view right gone, closes the record with what it opened.
    auto *watcher = new CompanyChangeWatcher(
        store, [&store] { return store.canViewCapital(); }, this);
    connect(watcher, &CompanyChangeWatcher::lost, this, [this] {
        reset();
        dismiss();
    });
    connect(watcher, &CompanyChangeWatcher::stillValid, this, &CapitalContributionDetail::refresh);
    // The first fill is made directly, so the sheet has content before any watcher signal arrives.
    refresh();
}

CapitalActionForm *CapitalContributionDetail::form() const
{
    return m_form;
}

bool CapitalContributionDetail::showsRecord() const
{
    return m_pages->currentIndex() == 1;
}

// Reads the text back from the built widgets; with no record shown the column is empty and the
// result is an empty string.
QString CapitalContributionDetail::amountText() const
{
    const auto *amount = m_content->findChild<CapitalAmount *>();
    return amount ? amount->text() : QString();
}

QString CapitalContributionDetail::recordedText() const
{
    const auto *label = m_content->findChild<QLabel *>(QStringLiteral("recordedAt"));
    return label ? label->text() : QString();
}

bool CapitalContributionDetail::showsReversed() const
{
    return m_content->findChild<QLabel *>(QStringLiteral("reversedMark")) != nullptr;
}

// Dismisses whichever child sheets are open and forgets the receipts shared with the ledger sheet.
// This sheet itself stays open; the caller dismisses it.
void CapitalContributionDetail::reset()
{
    if (m_form)
        m_form->dismiss();
    if (m_ledger)
        m_ledger->dismiss();
    m_receipts.clear();
}

// Rebuilds the whole column from the store's current data. It may run any number of times, because
// it first removes everything the previous run added.
void CapitalContributionDetail::refresh()
{
    const std::optional<CapitalContribution> contribution
        = CapitalContributions::find(m_store, m_contributionID);
    // Both buttons are deleted with the column below and come back only if their conditions still
    // hold, so the pointers are cleared first to avoid leaving them dangling.
    m_ledgerButton = nullptr;
    m_reverseButton = nullptr;
    while (QLayoutItem *item = m_column->takeAt(0)) {
        // takeAt() hands over the layout item but does not delete its widget, so both are deleted
        // here. For the closing stretch widget() is null, and deleting null does nothing.
        delete item->widget();
        delete item;
    }
    // The column is already empty at this point, so no part of the former record remains behind
    // the restricted page.
    if (!contribution) {
        m_pages->setCurrentIndex(0);
        return;
    }
    m_pages->setCurrentIndex(1);
    using Role = CapitalTextStyle::Role;
    QLabel *name = CapitalTextStyle::label(contribution->participantName, Role::headline);
    name->setFont(CapitalTextStyle::font(Role::headline));
    m_column->addWidget(name);
    m_column->addWidget(new CapitalAmount(CapitalContributionAmount::text(*contribution, m_locale),
                                          true, m_content));
    // The recording time is preferred; when no label can be made from createdAt, the
    // contribution's date stands in for it.
    const QString recorded
        = RecordedTime::label(contribution->createdAt, m_locale, LedgerClock::timeZone())
              .value_or(LedgerDatePresentation::day(contribution->date, m_locale));
    QLabel *when = CapitalTextStyle::label(recorded, Role::caption, true);
    when->setObjectName(QStringLiteral("recordedAt"));
    m_column->addWidget(when);
    if (contribution->reversedBy) {
        QLabel *reversed = CapitalTextStyle::label(
            DividendsCopy::text(QStringLiteral("reversed"), m_locale), Role::body, true);
        reversed->setObjectName(QStringLiteral("reversedMark"));
        m_column->addWidget(reversed);
    }
    // The link appears only when the store yields a transaction for this contribution.
    if (CapitalContributions::transaction(m_store, *contribution)) {
        m_ledgerButton
            = new QPushButton(DividendsCopy::text(QStringLiteral("openLedger"), m_locale));
        m_ledgerButton->setObjectName(QStringLiteral("openLedger"));
        LedgerStyle::setButtonKind(m_ledgerButton, LedgerStyle::ButtonKind::link);
        connect(m_ledgerButton, &QPushButton::clicked, this,
                &CapitalContributionDetail::openLedger);
        m_column->addWidget(m_ledgerButton, 0, Qt::AlignLeading);
    }
    // The same rule decides on each refresh whether reversal is offered, so the button disappears
    // once correction is no longer permitted.
    if (CapitalContributions::mayCorrect(m_store, contribution)) {
        m_column->addWidget(ledgerDivider());
        m_reverseButton = new QPushButton(DividendsCopy::text(QStringLiteral("reverse"), m_locale));
        m_reverseButton->setObjectName(QStringLiteral("reverseContribution"));
        // Reversing takes the record back out of the books: it reads in the danger colour.
        QPalette danger = m_reverseButton->palette();
        // Only the button's text colour changes, taken from the scheme of this sheet's palette at
        // the time of the rebuild.
        danger.setColor(QPalette::ButtonText, LedgerTheme::danger(LedgerTheme::scheme(palette())));
        m_reverseButton->setPalette(danger);
        connect(m_reverseButton, &QPushButton::clicked, this,
                &CapitalContributionDetail::openReversal);
        m_column->addWidget(m_reverseButton, 0, Qt::AlignLeading);
    }
    m_column->addStretch(1);
}

// Opens the reversal form for the record as it stands now. Nothing happens if the record has gone
// since the button was built or if a form is already set.
void CapitalContributionDetail::openReversal()
{
    const std::optional<CapitalContribution> contribution
        = CapitalContributions::find(m_store, m_contributionID);
    if (!contribution || m_form)
        return;
    CapitalFormRoute route;
    route.action = CapitalAction::kReverse;
    route.currency = contribution->currency;
    // The id tells the form which contribution to reverse; the currency comes from the same fresh
    // lookup, so the two agree.
    route.contributionID = contribution->id;
    m_form = new CapitalActionForm(m_store, route, false, this);
    m_form->setAttribute(Qt::WA_DeleteOnClose);
    m_form->open();
}

// Opens the linked ledger transaction in its own sheet, one at a time.
void CapitalContributionDetail::openLedger()
{
    if (m_ledger)
        return;
    // A lookup is passed rather than a transaction: each call searches the store again and gives
    // nothing once the contribution can no longer be found.
    const auto record = [this]() -> std::optional<LedgerTransaction> {
        const std::optional<CapitalContribution> contribution
            = CapitalContributions::find(m_store, m_contributionID);
        return contribution ? CapitalContributions::transaction(m_store, *contribution)
                            : std::nullopt;
    };
    // The sheet receives the address of m_receipts, so both work on one list, which reset()
    // empties.
    m_ledger = new CapitalLedgerRecordSheet(
        m_store, record, &m_receipts, DividendsCopy::text(QStringLiteral("restricted"), m_locale),
        this);
    // The sheet is deleted when it closes, so repeated openings do not pile up under this parent.
    m_ledger->setAttribute(Qt::WA_DeleteOnClose);
    m_ledger->open();
}
