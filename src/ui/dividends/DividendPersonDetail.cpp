/*
 * Builds the detail page of one participant in one currency from the store's current snapshot.
 * build() looks the participant up, then adds the figures, the optional advance button, the
 * allocations and the movements, and returns the sheet's title. If the participant cannot be
 * found, it shows a locked placeholder instead and stops there. Opening an advance form or an
 * allocation goes through present(), and actions requested from the movement list or an opened
 * allocation are passed on as this sheet's own actionRequested signal.
 */
#include "dividends/DividendPersonDetail.h"

#include "dividends/DividendBatchDetail.h"
#include "dividends/DividendBookIndex.h"
#include "dividends/DividendDetailData.h"
#include "dividends/DividendMovementList.h"
#include "dividends/DividendRowButton.h"
#include "dividends/DividendSheetLauncher.h"
#include "dividends/DividendsPageData.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "period/LedgerDatePresentation.h"
#include "rules/FinancialFeaturePolicy.h"
#include "shared/CapitalComponents.h"
#include "shared/DividendSharedViews.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DividendPersonDetail::DividendPersonDetail(LedgerStore &store, const QString &participantID,
                                           const QString &currency, bool historyMode,
                                           QWidget *parent)
    : DividendDetailSheet(store, QSize(620, 560), parent), m_participantID(participantID),
      m_currency(currency), m_historyMode(historyMode)
{
    setObjectName(QStringLiteral("dividendPersonDetail"));
    // Called from this constructor and not from the base class, because a virtual call made during
    // base construction would not reach this class's build(). The id, currency and mode that
    // build() reads are already set by then.
    rebuild();
}

QString DividendPersonDetail::build(QVBoxLayout *column)
{
    // A person's page spaces its parts wider than the allocation detail it opens.
    column->setSpacing(24);
    const QString locale = m_store.locale();
    const auto &snapshot = m_store.snapshot();
    const DividendBookIndex index(snapshot ? &*snapshot : nullptr);
    const DividendParticipant *participant = index.participant(m_participantID);
    const QString title
        = (participant ? participant->name : DividendsCopy::text(QStringLiteral("details"), locale))
        + QStringLiteral(" · ") + m_currency;
    // Results of an earlier build are reset before the early return below, so the accessors cannot
    // report a button, allocations or figures that the placeholder page does not show.
    m_advance = nullptr;
    m_batchIDs.clear();
    m_figures.clear();
    m_showsRecord = participant != nullptr;
    if (!participant) {
        column->addWidget(
            new EmptyLedgerView(DividendsCopy::text(QStringLiteral("restricted"), locale),
                                QString(), QStringLiteral("lock"), this));
        return title;
    }
    // The dereference relies on the index having a book whenever it has found a participant, so it
    // must stay after the check above.
    const DividendState &book = *index.book();
    const auto outstanding = DividendDisplay::outstanding(book, m_currency, m_participantID);
    const auto advances = DividendDisplay::advances(book, m_currency, m_participantID);
    // The order matters: entry 0 is the payable amount and entry 1 the open advances, and the two
    // metrics below read them by index.
    m_figures = { DividendsPage::figureText(outstanding, m_currency, locale),
                  DividendsPage::figureText(advances, m_currency, locale) };
    auto *figures = new LedgerAdaptiveColumns(20);
    figures->addWidget(new DividendMetric(
        DividendsCopy::text(QStringLiteral("outstanding"), locale), m_figures.at(0), true));
    figures->addWidget(new DividendMetric(DividendsCopy::text(QStringLiteral("unapplied"), locale),
                                          m_figures.at(1), false));
    column->addWidget(figures);

    // When the rules refuse the button, m_advance stays null, so callers of advanceButton() must
    // expect that.
    if (DividendPersonDetailRules::showsAdvance(
            m_store.canPostDividends(), m_store.dividendsEnabled(), m_historyMode, *participant)) {
        m_advance = new QPushButton(DividendsCopy::text(QStringLiteral("advance"), locale));
        m_advance->setObjectName(QStringLiteral("recordAdvance"));
        m_advance->setDefault(true);
        LedgerStyle::setButtonKind(m_advance, LedgerStyle::ButtonKind::prominent);
        connect(m_advance, &QPushButton::clicked, this, &DividendPersonDetail::openAdvance);
        column->addWidget(m_advance, 0, Qt::AlignLeft);
    }

    auto *batches = new DividendSection(DividendsCopy::text(QStringLiteral("batches"), locale), 12);
    // The list holds pointers to batches rather than copies, so they are used only within this
    // build. Anything needed later, such as the id for a click, is copied out.
    const auto listed = DividendPersonDetailRules::batches(book, m_currency, m_participantID);
    if (listed.isEmpty())
        batches->addWidget(
            CapitalTextStyle::label(DividendsCopy::text(QStringLiteral("noBatches"), locale),
                                    CapitalTextStyle::Role::subheadline, true));
    for (const DividendBatch *batch : listed) {
        m_batchIDs.append(batch->id);
        auto *leading = new QWidget;
        auto *texts = edgeColumn(leading, 4);
        QLabel *period
            = CapitalTextStyle::label(LedgerDatePresentation::month(batch->period, locale),
                                      CapitalTextStyle::Role::subheadline, false);
        period->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::Medium));
        texts->addWidget(period);
        // The caption has two cases only: a cancelled allocation says so, and any other is
        // labelled outstanding, whatever its amount.
        texts->addWidget(CapitalTextStyle::label(
            DividendsCopy::text(batch->cancelled ? QStringLiteral("cancelled")
                                                 : QStringLiteral("outstanding"),
                                locale),
            CapitalTextStyle::Role::caption, true));
        auto *trailing = new QWidget;
        auto *amountRow = edgeRow(trailing, 8);
        QLabel *amount
            = CapitalTextStyle::label(DividendPersonDetailRules::batchAmount(
                                          book, *batch, m_participantID, m_currency, locale),
                                      CapitalTextStyle::Role::body, false);
        // Digits of equal width keep the amounts of different rows comparable at a glance.
        amount->setFont(LedgerTextSize::monospacedDigits(amount->font()));
        amountRow->addWidget(amount);
        auto *chevron = new QLabel;
        chevron->setPixmap(SymbolIcon::pixmap(QStringLiteral("chevron.right"), QSize(10, 10),
                                              LedgerTheme::muted(LedgerTheme::currentScheme())));
        amountRow->addWidget(chevron);
        // The row starts without a parent and gets its place when it is added to the section.
        auto *row
            = new DividendRowButton(new LedgerAdaptivePair(leading, trailing, 12, 6), nullptr);
        row->setObjectName(QStringLiteral("personBatch-") + batch->id);
        row->setAccessibleName(period->text());
        // Copied because the batch belongs to the snapshot's book, which may be replaced before
        // the row is clicked.
        const QString id = batch->id;
        connect(row, &QAbstractButton::clicked, this, [this, id] { openBatch(id); });
        batches->addWidget(row);
        batches->addWidget(ledgerDivider());
    }
    column->addWidget(batches);

    auto *records = new DividendSection(
        DividendsCopy::text(QStringLiteral("records"), locale) + QStringLiteral(" · ")
            + DividendsCopy::text(QStringLiteral("history"), locale),
        12);
    // Created on the first build that finds the participant, then reused and moved into each new
    // section. The signal is connected only at creation; connecting on each build would forward
    // one action several times. If the list has been deleted meanwhile, the QPointer is null and a
    // new one is made.
    if (!m_movements) {
        m_movements = new DividendMovementList(m_store);
        connect(m_movements, &DividendMovementList::actionRequested, this,
                &DividendPersonDetail::actionRequested);
    }
    // Movements are already limited to this participant, so each entry carries the same name.
    QList<DividendMovementListEntry> entries;
    for (const DividendMovement *m :
         DividendPersonDetailRules::movements(book, m_currency, m_participantID))
        entries.append({ m->id, m->kind, participant->name, std::nullopt });
    m_movements->setRows(index, entries);
    records->addWidget(m_movements);
    column->addWidget(records);
    return title;
}

// Defined here because turning the QPointer into a plain pointer needs the full class, which the
// header only forward declares. Null until a build has found the participant.
DividendMovementList *DividendPersonDetail::movementList() const
{
    return m_movements;
}

void DividendPersonDetail::openAdvance()
{
    const DividendActionRoute route
        = DividendPersonDetailRules::advanceRoute(m_participantID, m_currency);
    // Listeners hear of the route before the form is created and presented.
    emit actionRequested(route);
    present(DividendSheetLauncher::openActionForm(m_store, route, m_historyMode, false, this));
}

void DividendPersonDetail::openBatch(const QString &batchID)
{
    auto *detail = new DividendBatchDetail(m_store, batchID, this);
    // The detail deletes itself on closing, so repeated openings do not pile up under this sheet.
    // Being its child, it also goes when this sheet is destroyed.
    detail->setAttribute(Qt::WA_DeleteOnClose);
    // Signal to signal: whoever listens to this sheet also receives actions started inside the
    // allocation, without knowing that sheet.
    connect(detail, &DividendBatchDetail::actionRequested, this,
            &DividendPersonDetail::actionRequested);
    present(detail);
    detail->open();
}
