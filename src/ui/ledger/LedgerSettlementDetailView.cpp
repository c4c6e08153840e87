/*
 * Shows one settlement, found by its movement id, in a sheet that stays current while it is open.
 * The constructor lays out two pages, a restricted notice and a scrolling detail page whose title,
 * amount, impact and row values start empty. refresh() derives the record afresh from the store's
 * snapshot, chooses the page and fills those labels; it runs once at the end of construction and
 * again at each snapshotChanged. The locale is read once, when the sheet is built.
 */
#include "ledger/LedgerSettlementDetailView.h"

#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/SheetTitleBar.h"
#include "foundation/SymbolIcon.h"
#include "ledger/LedgerSettlement.h"
#include "ledger/LedgerSettlementCopy.h"
#include "money/Money.h"
#include "period/LedgerClock.h"
#include "period/LedgerDatePresentation.h"
#include "shared/DividendsCopy.h"
#include "shared/LedgerTypography.h"
#include "shared/RecordedTime.h"
#include "store/LedgerStore.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The order is a contract with refresh(), which fills m_values by position: 0 is the status, 1 the
// batch, 2 the advance date, 3 the recorded time. A key added or moved here needs the same change
// there. Each key also names its row's label in LedgerSettlementCopy.
const QStringList &settlementRowKeys()
{
    static const QStringList keys{ "status", "batch", "advanceDate", "recordedAt" };
    return keys;
}

// The participant's name in the title may be long and have no spaces: every text of the sheet
// wraps, inside a word where it must, rather than widen the sheet.
QLabel *plainLabel(const QFont &font, QWidget *parent)
{
    auto *label = new LedgerWrappingLabel(QString(), parent);
    // Names come from the book's data, so markup characters in them are shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

} // namespace

LedgerSettlementDetailView::LedgerSettlementDetailView(LedgerStore &store,
                                                       const QString &movementID, QWidget *parent)
    : LedgerSheet(parent, QSize(520, 430), false), m_store(store), m_movementID(movementID),
      m_locale(store.locale()), m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("settlementDetail"));
    setWindowTitle(LedgerSettlementCopy::text(QStringLiteral("details"), m_locale));

    auto *close
        = new QPushButton(LedgerSettlementCopy::text(QStringLiteral("close"), m_locale), this);
    close->setObjectName(QStringLiteral("closeSettlement"));
    // Closing ends the dialog as rejected, the same result the Escape key gives.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *heading = plainLabel(LedgerTypography::font(LedgerTypography::Style::headline), this);
    heading->setText(LedgerSettlementCopy::text(QStringLiteral("details"), m_locale));
    QHBoxLayout *bar = sheetTitleBar(close, heading);

    m_restricted = new EmptyLedgerView(DividendsCopy::text(QStringLiteral("restricted"), m_locale),
                                       QString(), QStringLiteral("lock"), m_pages);

    auto *scroll = makeVerticalScroll(new QScrollArea(m_pages));
    m_detail = new QWidget(scroll);
    auto *column = new QVBoxLayout(m_detail);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(18);
    auto *top = new QVBoxLayout;
    top->setSpacing(6);
    m_title = plainLabel(LedgerTypography::font(LedgerTypography::Style::title3, QFont::DemiBold),
                         m_detail);
    m_amount = plainLabel(LedgerTypography::font(LedgerTypography::Style::title2, QFont::DemiBold),
                          m_detail);
    top->addWidget(m_title);
    top->addWidget(m_amount);
    column->addLayout(top);

    auto *impactRow = new QHBoxLayout;
    impactRow->setSpacing(6);
    // At the subheadline size of the line it leads, growing with the text size.
    auto *impactSymbol = new QLabel(m_detail);
    impactSymbol->setObjectName(QStringLiteral("impactSymbol"));
    const int impactSide = LedgerTypography::font(LedgerTypography::Style::subheadline).pixelSize();
    impactSymbol->setPixmap(SymbolIcon::pixmap(
        QStringLiteral("equal.circle"), QSize(impactSide, impactSide),
        LedgerTheme::muted(LedgerTheme::scheme(palette())), devicePixelRatioF()));
    m_impact = plainLabel(LedgerTypography::font(LedgerTypography::Style::subheadline), m_detail);
    // The label looks this role up in its palette when it draws, so the muted colour follows a
    // palette change without code here.
    m_impact->setForegroundRole(QPalette::PlaceholderText);
    // Aligned to the top so that the symbol stays beside the first line when the impact sentence
    // wraps.
    impactRow->addWidget(impactSymbol, 0, Qt::AlignTop);
    impactRow->addWidget(m_impact, 1);
    column->addLayout(impactRow);

    auto *rows = new QVBoxLayout;
    rows->setSpacing(0);
    const QFont rowFont = LedgerTypography::font(LedgerTypography::Style::subheadline);
    for (qsizetype i = 0; i < settlementRowKeys().size(); ++i) {
        // Dividers go between rows only: four rows get three.
        if (i > 0) {
            rows->addWidget(ledgerDivider(m_detail));
        }
        QLabel *label = plainLabel(rowFont, m_detail);
        label->setText(LedgerSettlementCopy::text(settlementRowKeys()[i], m_locale));
        QLabel *value = plainLabel(rowFont, m_detail);
        value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        // The value moves under its label where both do not fit on one line.
        auto *row = new LedgerAdaptivePair(label, value, 12, 4, m_detail);
        row->setContentsMargins(0, 10, 0, 10);
        rows->addWidget(row);
        m_values.append(value);
    }
    column->addLayout(rows);
    // Takes up spare height, so the rows stay together at the top of a tall sheet.
    column->addStretch(1);
    scroll->setWidget(m_detail);
    // The order of these two calls sets the page numbers, 0 for the notice and 1 for the detail,
    // which showsRecord() and refresh() use as literals.
    m_pages->addWidget(m_restricted);
    m_pages->addWidget(scroll);
    fillSheetUnderBar(this, bar, m_pages);

    connect(&m_store, &LedgerStore::snapshotChanged, this, &LedgerSettlementDetailView::refresh);
    // The signal reports only later changes, so the snapshot already in the store is read here. It
    // must come after the rows are built, because refresh() indexes m_values.
    refresh();
}

bool LedgerSettlementDetailView::showsRecord() const
{
    return m_pages->currentIndex() == 1;
}

QStringList LedgerSettlementDetailView::texts() const
{
    // While the notice is showing, these are the texts of the last record filled in, or empty ones
    // if there was none; showsRecord() tells which case applies.
    QStringList texts{ m_title->text(), m_amount->text(), m_impact->text() };
    for (const QLabel *value : m_values)
        texts.append(value->text());
    return texts;
}

void LedgerSettlementDetailView::refresh()
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    const std::optional<LedgerSettlementRecord> record
        = snapshot ? LedgerSettlementPresentation::record(m_movementID, *snapshot) : std::nullopt;
    // The notice stands for every way of having no record: no snapshot yet, no permission to view
    // dividends, no dividend book, or a movement that is gone or is no settlement. A sheet already
    // open therefore switches to it when a new snapshot takes the record away.
    m_pages->setCurrentIndex(record ? 1 : 0);
    if (!record)
        return;
    m_title->setText(LedgerSettlementPresentation::title(*record, m_locale));
    // A reversal of 500 is stored as -500 and shown as 500; the title, impact and status say that
    // it is a reversal.
    const qint64 magnitude = record->amountMinor < 0 ? -record->amountMinor : record->amountMinor;
    m_amount->setText(Money::format(magnitude, record->currency, m_locale));
    // The two flags are never set together, so the cases are distinct: a reversal restores, an
    // application undone later no longer counts, and a standing application reduces.
    const QString impact = record->isReversal ? QStringLiteral("reversalImpact")
        : record->wasReversed                 ? QStringLiteral("reversedImpact")
                                              : QStringLiteral("cashImpact");
    m_impact->setText(LedgerSettlementCopy::text(impact, m_locale));
    const QString none = QStringLiteral("—");
    // Both sides of a pair read as reversed: the reversal itself and the application it undid.
    m_values[0]->setText(LedgerSettlementCopy::text(record->isReversal || record->wasReversed
                                                        ? QStringLiteral("reversed")
                                                        : QStringLiteral("active"),
                                                    m_locale));
    m_values[1]->setText(
        record->batchPeriod ? LedgerDatePresentation::month(*record->batchPeriod, m_locale) : none);
    m_values[2]->setText(
        record->advanceDate ? LedgerDatePresentation::day(*record->advanceDate, m_locale) : none);
    // When no label can be made from the creation time, the movement's own day stands in, so this
    // row does not use the dash.
    m_values[3]->setText(RecordedTime::label(record->createdAt, m_locale, LedgerClock::timeZone())
                             .value_or(LedgerDatePresentation::day(record->date, m_locale)));
}
