/*
 * Shows one dividend batch: its total, each participant's figures with the actions open to them,
 * the batch's movements and, where permitted, a cancel button. build() looks the batch up in the
 * store's current snapshot and lays the lines out as a table or, where that does not fit, as
 * compact blocks. The measured amount width and the last known page width are shared with
 * contentWidthChanged(), which schedules a rebuild when a new width would alter the layout. The
 * buttons look the batch up again when clicked and pass a route to openRoute(), which announces it
 * and presents the action form.
 */
#include "dividends/DividendBatchDetail.h"

#include "dividends/DividendBookIndex.h"
#include "dividends/DividendDetailData.h"
#include "dividends/DividendMovementList.h"
#include "dividends/DividendSheetLauncher.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextMetrics.h"
#include "foundation/LedgerTextSize.h"
#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendSharedViews.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The compact figures stand in columns as wide as the amount column, or as the page where that
// is narrower (never under 160 points), so each amount keeps to one line where it can.
double compactCellWidth(double amountColumnWidth, double tableWidth)
{
    // The floor of 160 applies to the page width, not to the result. With an amount column of 220,
    // a page of 180 gives 180 and a page of 100 gives 160; an amount column of 140 gives 140 on
    // either page.
    return std::min(amountColumnWidth, std::max(tableWidth, 160.0));
}

// A width of 0 leaves the label free to size itself, as the name heading and the compact amounts
// need; a positive width fixes it so that header and rows line up. Vertical centring is added
// here, so callers pass just the horizontal alignment.
QLabel *batchCell(const QString &text, int width, bool muted, Qt::Alignment alignment)
{
    QLabel *label = CapitalTextStyle::label(
        text, muted ? CapitalTextStyle::Role::caption : CapitalTextStyle::Role::subheadline, muted);
    QFont font = label->font();
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (width > 0)
        label->setFixedWidth(width);
    return label;
}

} // namespace

// The batch is remembered by id rather than by pointer, because build() finds the record anew in
// whatever snapshot the store then holds.
DividendBatchDetail::DividendBatchDetail(LedgerStore &store, const QString &batchID,
                                         QWidget *parent)
    : DividendDetailSheet(store, QSize(900, 560), parent), m_batchID(batchID)
{
    setObjectName(QStringLiteral("dividendBatchDetail"));
    rebuild();
}

// Gives null for a participant whose line has no pay button, or when the batch was not found. Each
// build clears the map and creates new buttons, so the pointer should not be kept across a
// rebuild.
QPushButton *DividendBatchDetail::payButton(const QString &participantID) const
{
    return m_pay.value(participantID);
}

// Follows the same rules as payButton(): null when applying is not offered on that line, and
// replaced by the next build.
QPushButton *DividendBatchDetail::applyButton(const QString &participantID) const
{
    return m_apply.value(participantID);
}

// The texts come in the order entitlement, applied, paid, unpaid, whichever layout is showing. An
// unknown participant gives an empty list.
QList<QString> DividendBatchDetail::lineFigures(const QString &participantID) const
{
    return m_lineFigures.value(participantID);
}

// Rebuilds just when the new width changes what is drawn: a switch between table and compact
// blocks, or a different compact cell width. Other width changes are left to the existing layouts.
void DividendBatchDetail::contentWidthChanged()
{
    const double width = contentWidth();
    if (width == m_tableWidth)
        return;
    // The old cell width has to be taken before m_tableWidth is overwritten, or the comparison
    // below would set the new value against itself.
    const double compactCell = compactCellWidth(m_amountColumnWidth, m_tableWidth);
    m_tableWidth = width;
    const bool table = DividendBatchDetailRules::showsTable(m_amountColumnWidth, m_tableWidth,
                                                            LedgerTextSize::isAccessibilitySize());
    // With an amount column of 150, a compact page going from 500 to 400 keeps cells of 150 and
    // needs no rebuild. With an amount column of 200, going from 190 to 180 narrows the cells by
    // 10 and does.
    if (table != m_showsTable
        || (!table && compactCellWidth(m_amountColumnWidth, m_tableWidth) != compactCell))
        scheduleRebuild();
}

// Fills the column from the current snapshot and returns the sheet's title, which is the same
// whether or not the batch is found. The order of the steps matters: lookups are reset first, then
// widths are measured, then the layout is chosen, and the lines are built to match that choice.
QString DividendBatchDetail::build(QVBoxLayout *column)
{
    const QString locale = m_store.locale();
    const QString title = DividendsCopy::text(QStringLiteral("batch"), locale);
    const auto &snapshot = m_store.snapshot();
    const DividendBookIndex index(snapshot ? &*snapshot : nullptr);
    const DividendBatch *batch = index.batch(m_batchID);
    // The lookups are emptied before the early return below, so a batch that has gone leaves no
    // buttons or figures from the previous build behind.
    m_pay.clear();
    m_apply.clear();
    m_lineFigures.clear();
    m_cancel = nullptr;
    m_showsRecord = batch != nullptr;
    if (!batch) {
        column->addWidget(
            new EmptyLedgerView(DividendsCopy::text(QStringLiteral("restricted"), locale),
                                QString(), QStringLiteral("lock"), this));
        return title;
    }
    // Taken after the null check, because a batch that was found implies that there is a book to
    // dereference.
    const DividendState &book = *index.book();
    // Measured from this batch's own texts at the table's font size, so the width changes with the
    // amounts, the language and the text size. It must be known before showsTable() can tell
    // whether the columns fit.
    m_amountColumnWidth = DividendBatchDetailRules::amountColumnWidth(
        batch, locale, CapitalTextStyle::tableFigureSize(),
        [](const QString &text, double size, QFont::Weight weight) {
            return LedgerTextMetrics::width(text, size, weight);
        });
    m_showsTable = DividendBatchDetailRules::showsTable(m_amountColumnWidth, m_tableWidth,
                                                        LedgerTextSize::isAccessibilitySize());
    const int amountWidth = int(m_amountColumnWidth);

    column->addWidget(new DividendMetric(
        DividendsCopy::text(QStringLiteral("total"), locale) + QStringLiteral(" · ")
            + LedgerDatePresentation::month(batch->period, locale),
        Money::format(batch->amountMinor, batch->currency, locale), true));
    column->addWidget(CapitalTextStyle::label(
        DividendsCopy::text(
            batch->cancelled ? QStringLiteral("cancelled") : QStringLiteral("noCash"), locale),
        CapitalTextStyle::Role::caption, true));
    column->addWidget(
        CapitalTextStyle::label(CapitalCopy::text(QStringLiteral("settlementFormula"), locale),
                                CapitalTextStyle::Role::caption, true));

    // The order here is the table's column order and has to match the figures listed for each row
    // below. The compact layout picks its labels from this list by index, so reordering it would
    // mislabel those amounts too.
    const QList<QString> headings{ CapitalCopy::text(QStringLiteral("entitlement"), locale),
                                   CapitalCopy::text(QStringLiteral("applied"), locale),
                                   CapitalCopy::text(QStringLiteral("paidFormal"), locale),
                                   CapitalCopy::text(QStringLiteral("unpaid"), locale) };
    auto *lines = new QVBoxLayout;
    lines->setSpacing(0);
    // The header's widths, stretch and spacing must be repeated in each row, since they are
    // separate layouts with nothing else to align them. With amounts 100 wide, the minimum is 120
    // + 56 + 4 × 100 plus five gaps of 12, which is 636.
    if (m_showsTable) {
        auto *header = new QHBoxLayout;
        header->setSpacing(12);
        QLabel *name
            = batchCell(CapitalCopy::text(QStringLiteral("name"), locale), 0, true, Qt::AlignLeft);
        name->setMinimumWidth(120);
        header->addWidget(name, 1);
        header->addWidget(batchCell(DividendsCopy::text(QStringLiteral("ratio"), locale), 56, true,
                                    Qt::AlignRight));
        for (const QString &heading : headings)
            header->addWidget(batchCell(heading, amountWidth, true, Qt::AlignRight));
        lines->addLayout(header);
    }
    // Both rights are read once before the loop, so the lines are all judged by the same answer;
    // the settling right also decides on the cancel button further down.
    const bool canPost = m_store.canPostDividends();
    const bool canSettle = m_store.canSettleDividends();
    for (const DividendLine &line : batch->lines) {
        const auto figures
            = DividendBatchDetailRules::line(book, *batch, line, canPost, canSettle, locale);
        // Stored in both layouts, and in table order even though the compact blocks show the
        // figures in another order.
        m_lineFigures.insert(
            line.participantID,
            { figures.entitlement, figures.applied, figures.paid, figures.unpaid });
        auto *block = new QVBoxLayout;
        block->setContentsMargins(0, 4, 0, 4);
        block->setSpacing(10);
        const QString ratio = DividendBatchDetailRules::ratioText(line.ratioBps);
        if (m_showsTable) {
            auto *row = new QHBoxLayout;
            row->setSpacing(12);
            QLabel *name = CapitalTextStyle::nameLabel(
                line.participantName, CapitalTextStyle::Role::subheadline, QFont::Medium);
            name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            name->setMinimumWidth(120);
            name->setMinimumHeight(44);
            row->addWidget(name, 1);
            row->addWidget(batchCell(ratio, 56, true, Qt::AlignRight));
            for (const QString &value :
                 { figures.entitlement, figures.applied, figures.paid, figures.unpaid }) {
                QLabel *figure = batchCell(value, amountWidth, false, Qt::AlignRight);
                // Digits of equal width let the right-aligned amounts line up from row to row.
                figure->setFont(LedgerTextSize::monospacedDigits(
                    CapitalTextStyle::tableFigureFont(QFont::Normal)));
                row->addWidget(figure);
            }
            block->addLayout(row);
        } else {
            QLabel *name = CapitalTextStyle::nameLabel(
                line.participantName, CapitalTextStyle::Role::subheadline, QFont::DemiBold);
            QLabel *ratioLabel = CapitalTextStyle::label(
                DividendsCopy::text(QStringLiteral("ratio"), locale) + u' ' + ratio,
                CapitalTextStyle::Role::caption, true);
            block->addWidget(new LedgerAdaptivePair(name, ratioLabel, 12, 6));
            auto *grid = new QWidget;
            // The cell width passed here is the value contentWidthChanged() compares, so both must
            // go on using compactCellWidth() with the same two members.
            auto *cells = new LedgerAdaptiveGridLayout(
                compactCellWidth(m_amountColumnWidth, m_tableWidth), 12, 12, grid);
            // Entitlement and unpaid come first, unlike in the table, so the two figures that
            // matter most to a settlement lead the block. The indexes 0, 3, 1, 2 pair each heading
            // with its own figure.
            const QList<std::pair<QString, QString>> compact{
                { headings.at(0), figures.entitlement },
                { headings.at(3), figures.unpaid },
                { headings.at(1), figures.applied },
                { headings.at(2), figures.paid },
            };
            for (const auto &[label, value] : compact) {
                auto *metric = new QWidget;
                auto *stack = edgeColumn(metric, 4);
                stack->addWidget(
                    CapitalTextStyle::label(label, CapitalTextStyle::Role::caption, true));
                QLabel *amount = batchCell(value, 0, false, Qt::AlignLeft);
                amount->setFont(LedgerTextSize::monospacedDigits(
                    CapitalTextStyle::tableFigureFont(QFont::Medium)));
                stack->addWidget(amount);
                stack->addStretch(1);
                cells->addWidget(metric);
            }
            block->addWidget(grid);
        }
        // The rules may offer either action, both or neither; with neither, no empty action row is
        // added.
        if (figures.pay || figures.apply) {
            auto *actions = new LedgerAdaptiveActions(16);
            // The id is copied because line refers into the store's snapshot, which may have been
            // replaced by the time a button is clicked. The handlers capture this copy.
            const QString id = line.participantID;
            if (figures.pay) {
                auto *pay = new QPushButton(DividendsCopy::text(QStringLiteral("pay"), locale));
                pay->setObjectName(QStringLiteral("pay-") + id);
                pay->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline));
                pay->setMinimumHeight(32);
                connect(pay, &QPushButton::clicked, this,
                        [this, id] { openLineAction(QStringLiteral("pay"), id); });
                m_pay.insert(id, pay);
                actions->addWidget(pay);
            }
            if (figures.apply) {
                auto *apply = new QPushButton(DividendsCopy::text(QStringLiteral("apply"), locale));
                apply->setObjectName(QStringLiteral("apply-") + id);
                apply->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline));
                apply->setMinimumHeight(32);
                connect(apply, &QPushButton::clicked, this,
                        [this, id] { openLineAction(QStringLiteral("apply"), id); });
                m_apply.insert(id, apply);
                actions->addWidget(apply);
            }
            block->addWidget(actions);
        }
        lines->addLayout(block);
        lines->addWidget(ledgerDivider());
    }
    column->addLayout(lines);

    auto *records = new DividendSection(DividendsCopy::text(QStringLiteral("records"), locale), 12);
    // The list is created once and kept across rebuilds, unlike the other widgets here. Creating
    // and connecting it together avoids a second connection, which would forward each request
    // twice.
    if (!m_movements) {
        m_movements = new DividendMovementList(m_store);
        connect(m_movements, &DividendMovementList::actionRequested, this,
                &DividendBatchDetail::actionRequested);
    }
    QList<DividendMovementListEntry> entries;
    // Each entry copies the movement's id and kind, so it does not depend on these pointers
    // afterwards. The name is looked up among this batch's lines by participant id.
    for (const DividendMovement *m : DividendBatchDetailRules::movements(book, m_batchID))
        entries.append({ m->id, m->kind,
                         DividendBatchDetailRules::lineName(*batch, m->participantID),
                         std::nullopt });
    m_movements->setRows(index, entries);
    // Adding the list to the new section also makes it that section's child, which takes it out of
    // the section it sat in before.
    records->addWidget(m_movements);
    column->addWidget(records);

    // Two separate tests apply: showsCancel() decides whether the button exists at all, and a
    // standing settlement on the batch leaves it visible but disabled. The hint beneath is shown
    // in both states.
    if (DividendBatchDetailRules::showsCancel(*batch, canSettle)) {
        m_cancel = new QPushButton(DividendsCopy::text(QStringLiteral("cancelBatch"), locale));
        m_cancel->setObjectName(QStringLiteral("cancelBatch"));
        m_cancel->setProperty("destructive", true);
        m_cancel->setEnabled(!DividendBatchDetailRules::hasStandingSettlement(book, m_batchID));
        connect(m_cancel, &QPushButton::clicked, this, &DividendBatchDetail::openCancel);
        column->addWidget(m_cancel, 0, Qt::AlignLeft);
        column->addWidget(
            CapitalTextStyle::label(DividendsCopy::text(QStringLiteral("cancelHint"), locale),
                                    CapitalTextStyle::Role::caption, true));
    }
    return title;
}

// Looks the batch up again instead of using the one from build(), so the route is made from
// current data. If the batch has disappeared since the button was drawn, the click does nothing.
void DividendBatchDetail::openLineAction(const QString &action, const QString &participantID)
{
    const auto &snapshot = m_store.snapshot();
    const DividendBookIndex index(snapshot ? &*snapshot : nullptr);
    if (const DividendBatch *batch = index.batch(m_batchID))
        openRoute(DividendBatchDetailRules::lineRoute(action, *batch, participantID));
}

// Resolves the batch at click time as openLineAction() does, and likewise does nothing when it is
// gone.
void DividendBatchDetail::openCancel()
{
    const auto &snapshot = m_store.snapshot();
    const DividendBookIndex index(snapshot ? &*snapshot : nullptr);
    if (const DividendBatch *batch = index.batch(m_batchID))
        openRoute(DividendBatchDetailRules::cancelRoute(*batch));
}

// Shared by the line buttons and the cancel button. The signal goes out first, so directly
// connected listeners run before the form is presented. Requests from the movement list do not
// pass through here: they are re-emitted as actionRequested without this method presenting a form.
void DividendBatchDetail::openRoute(const DividendActionRoute &route)
{
    emit actionRequested(route);
    present(DividendSheetLauncher::openActionForm(m_store, route, false, false, this));
}
