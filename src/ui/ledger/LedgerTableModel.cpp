#include "ledger/LedgerTableModel.h"

#include "foundation/L.h"
#include "foundation/LedgerV3Copy.h"
#include "ledger/LedgerRowPieces.h"
#include "ledger/LedgerSettlementCopy.h"
#include "model/SharedTextMemo.h"
#include "money/Money.h"
#include "period/IcuDateFormat.h"
#include "period/LedgerClock.h"
#include "period/LedgerDatePresentation.h"
#include "shared/DistributionLedger.h"
#include "shared/LedgerRowText.h"
#include "shared/LedgerTypography.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QSize>

#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace {

const QString kTableSeparator = QStringLiteral(" · ");

// The height a line of `font` takes in a row: the font's own height, or the whole pixels the
// table draws the line in where those are more, as at some larger text sizes they are.
double lineHeight(const QFont &font)
{
    return std::max(QFontMetricsF(font).height(), double(QFontMetrics(font).height()));
}

// Day cells repeat within a period, so each distinct day is formatted once per rebuild.
class LedgerDayCells
{
public:
    explicit LedgerDayCells(const QString &locale)
        : m_locale(locale), m_zone(LedgerClock::timeZone()),
          m_calendar(LedgerClock::systemCalendar())
    {
    }

    QString cell(const QString &day)
    {
        const auto found = m_cells.constFind(day);
        if (found != m_cells.cend())
            return *found;
        // Formatting a day with ICU costs far more than a row; the next snapshot's rebuild
        // shows mostly the same days, so they are kept per locale, zone and calendar.
        thread_local QHash<QString, QString> formatted;
        const QString key = m_setting + day;
        QString text = formatted.value(key);
        if (text.isNull()) {
            const std::optional<QDate> date = LedgerDatePresentation::parseDay(day);
            text = date
                ? IcuDateFormat::day(*date, m_locale, QStringLiteral("MMdd"), m_zone, m_calendar)
                : day;
            if (formatted.size() >= 4096)
                formatted.clear();
            formatted.insert(key, text);
        }
        m_cells.insert(day, text);
        return text;
    }

private:
    QString m_locale;
    QTimeZone m_zone;
    QString m_calendar;
    QString m_setting
        = m_locale + u'\n' + QString::fromUtf8(m_zone.id()) + u'\n' + m_calendar + u'\n';
    QHash<QString, QString> m_cells;
};

// Colours of kinds repeat on every row, so each is resolved once per rebuild.
class LedgerKindColors
{
public:
    explicit LedgerKindColors(const LedgerTableModel::Look &look) : m_look(look) { }

    QColor of(const QString &kind)
    {
        const auto found = m_colors.constFind(kind);
        if (found != m_colors.cend())
            return *found;
        const QColor color = LedgerTheme::transaction(kind, m_look.scheme, m_look.colors);
        m_colors.insert(kind, color);
        return color;
    }

private:
    const LedgerTableModel::Look &m_look;
    QHash<QString, QColor> m_colors;
};

// Amount texts are measured to size the amount column, and shaping each of thousands of them is
// most of a rebuild. In a font whose digits all have one advance, two amounts differing only in
// their digits are equally wide, so each pattern of digits is shaped once.
class LedgerAmountWidths
{
public:
    explicit LedgerAmountWidths(const QFontMetricsF &metrics) : m_metrics(metrics)
    {
        const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
        for (char digit = '1'; digit <= '9'; ++digit)
            m_tabular = m_tabular && metrics.horizontalAdvance(QLatin1Char(digit)) == zero;
    }

    double of(const QString &text)
    {
        if (!m_tabular)
            return std::ceil(m_metrics.horizontalAdvance(text));
        QString pattern = text;
        for (QChar &c : pattern) {
            if (c >= u'1' && c <= u'9')
                c = u'0';
        }
        auto found = m_widths.constFind(pattern);
        if (found == m_widths.cend())
            found = m_widths.insert(pattern, std::ceil(m_metrics.horizontalAdvance(pattern)));
        return *found;
    }

    // The width of an amount as Money::format writes it. Two amounts alike in sign, in number of
    // digits and in which of their digits are zeros are written alike but for the digits other
    // than zero, so in a font with tabular digits the amount whose other digits are all ones
    // stands for them all and is formatted and measured once.
    double ofAmount(qint64 amountMinor, const QString &currency, const QString &locale)
    {
        if (!m_tabular)
            return of(Money::format(amountMinor, currency, locale));
        const quint64 magnitude = amountMinor < 0 ? 0 - quint64(amountMinor) : quint64(amountMinor);
        quint64 ones = 0;
        for (quint64 rest = magnitude, place = 1; rest > 0; rest /= 10) {
            if (rest % 10 != 0)
                ones += place;
            if (rest >= 10)
                place *= 10;
        }
        const qint64 standIn = amountMinor < 0 ? -qint64(ones) : qint64(ones);
        const std::pair<QString, qint64> key(currency, standIn);
        auto found = m_amountWidths.constFind(key);
        if (found == m_amountWidths.cend())
            found = m_amountWidths.insert(key, of(Money::format(standIn, currency, locale)));
        return *found;
    }

private:
    const QFontMetricsF &m_metrics;
    bool m_tabular = true;
    QHash<QString, double> m_widths;
    QHash<std::pair<QString, qint64>, double> m_amountWidths;
};

QString joinedNonEmpty(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(kTableSeparator);
}

} // namespace

// What a row's texts are made from, kept from a rebuild until the next one.
class LedgerTableModel::RowMaker
{
public:
    RowMaker(const LedgerRowContext &context, const Look &look)
        : context(context), look(look), words(look.locale), days(look.locale),
          kindColors(this->look), ink(LedgerTheme::ink(look.scheme)),
          reversed(words(QStringLiteral("reversed")))
    {
    }

    LedgerRowContext context;
    Look look;
    L words;
    LedgerDayCells days;
    LedgerKindColors kindColors;
    QColor ink;
    QString reversed;
    // The receipt column's texts by receipt count: the same few on every row.
    QHash<qsizetype, std::pair<QString, QString>> receiptMarks;
};

LedgerTableModel::LedgerTableModel(QObject *parent) : QAbstractTableModel(parent) { }

LedgerTableModel::~LedgerTableModel() = default;

void LedgerTableModel::rebuild(const QList<LedgerDisplayEntry> &entries,
                               const LedgerRowContext &context, const Look &look)
{
    beginResetModel();
    m_entries = entries;
    m_shapes.clear();
    m_shapes.resize(size_t(entries.size()));
    m_made.clear();
    m_made.resize(size_t(entries.size()));
    m_settlements.clear();
    m_transactionRows.reset();
    m_maker = std::make_unique<RowMaker>(context, look);

    const QString &locale = look.locale;
    const L words{ locale };
    m_headers
        = { words(QStringLiteral("date")), LedgerV3Copy::text(QStringLiteral("purpose"), locale),
            LedgerV3Copy::text(QStringLiteral("accountMember"), locale),
            words(QStringLiteral("amount")),
            LedgerV3Copy::text(QStringLiteral("receiptShort"), locale) };

    const double scale = LedgerTypography::scale();
    const QFontMetricsF titleMetrics(LedgerTypography::sized(14, QFont::Medium));
    const QFontMetricsF amountMeasure(LedgerTypography::sized(14, QFont::Medium));
    const QFontMetricsF receiptMeasure(LedgerTypography::sized(12));
    m_metrics.titleLine = lineHeight(LedgerTypography::sized(14, QFont::Medium));
    m_metrics.captionLine = lineHeight(LedgerTypography::font(LedgerTypography::Style::caption));
    m_metrics.caption2Line = lineHeight(LedgerTypography::font(LedgerTypography::Style::caption2));
    m_metrics.amountLine
        = lineHeight(LedgerTypography::font(LedgerTypography::Style::body, QFont::Medium));
    const QFont accountFont = LedgerTypography::font(LedgerTypography::Style::subheadline);
    // Whole pixels, as the lines are drawn.
    m_metrics.accountLine = QFontMetrics(accountFont).height();
    // The column holds its title and, on settlement rows, "no receipt": in some languages the
    // latter is the longer, and it is never cut.
    m_receiptTitleWidth
        = std::ceil(std::max(receiptMeasure.horizontalAdvance(m_headers[ReceiptColumn]),
                             receiptMeasure.horizontalAdvance(
                                 LedgerSettlementCopy::text(QStringLiteral("noReceipt"), locale))))
        / scale;

    const QColor &ink = m_maker->ink;
    const QString nonCash = LedgerSettlementCopy::text(QStringLiteral("nonCash"), locale);
    const QString settlementReversed
        = LedgerSettlementCopy::text(QStringLiteral("reversed"), locale);
    const QString noAccount = LedgerSettlementCopy::text(QStringLiteral("noAccount"), locale);
    const QString noReceipt = LedgerSettlementCopy::text(QStringLiteral("noReceipt"), locale);
    double widest = 0;
    LedgerAmountWidths amountWidths(amountMeasure);
    auto measureAmount = [&](qint64 amountMinor, const QString &currency) {
        widest = std::max(widest, amountWidths.ofAmount(amountMinor, currency, locale));
    };
    // Titles are mostly category names that repeat on row after row; shaping text is the
    // costly part of a rebuild, so each distinct title is measured once.
    QHash<QString, double> titleWidths;
    auto titleWidth = [&](const QString &title) {
        auto found = titleWidths.constFind(title);
        if (found == titleWidths.cend())
            found = titleWidths.insert(title, std::ceil(titleMetrics.horizontalAdvance(title)));
        return *found;
    };

    // The account column keeps its width, so the lines of each distinct accounts text are
    // counted once here and a resize counts nothing. An owner's transfers name hundreds of pairs
    // of accounts and the next snapshot's rebuild shows mostly the same ones, so the counts are
    // kept per font, as the day cells are.
    thread_local QHash<QString, QHash<QString, int>> linesPerFont;
    if (linesPerFont.size() >= 8)
        linesPerFont.clear();
    QHash<QString, int> &accountLineCounts = linesPerFont[accountFont.key()];
    if (accountLineCounts.size() >= 16384)
        accountLineCounts.clear();
    auto accountLines = [&](const QString &accounts) {
        auto found = accountLineCounts.constFind(accounts);
        if (found == accountLineCounts.cend())
            found = accountLineCounts.insert(
                accounts,
                int(ledgerWrappedLines(accounts, accountFont, int(LedgerTableColumns().account))
                        .size()));
        return *found;
    };
    // A row's accounts text follows from the accounts of its legs, in order; rows mostly move
    // money between the same few accounts, so the lines are remembered by those accounts and
    // the text is joined once per distinct list.
    const LedgerSnapshotIndex &index = context.index();
    SharedTextMemo<const Account *> accountOf;
    constexpr qsizetype kRememberedLegs = 4;
    using LegAccounts = std::pair<qsizetype, std::array<const Account *, kRememberedLegs>>;
    std::map<LegAccounts, int> linesByAccounts;
    LedgerLegMatcher matcher(context.scope(), index.transactions(), context.flow());

    for (qsizetype at = 0; at < entries.size(); ++at) {
        const LedgerDisplayEntry &entry = entries[at];
        Shape &shape = m_shapes[size_t(at)];
        if (const LedgerTransaction *transaction = entry.transaction()) {
            shape.titleWidth = titleWidth(LedgerRowText::titleOf(*transaction, context)) / scale;
            shape.reversedLine = transaction->reversedBy.has_value();
            // The legs LedgerRowText lists, read in place.
            LegAccounts key{ 0, {} };
            if (matcher.lists(*transaction)) {
                for (const LedgerLeg &leg : transaction->legs) {
                    if (!matcher.matches(leg))
                        continue;
                    measureAmount(leg.amountMinor, leg.currency);
                    if (key.first < kRememberedLegs)
                        key.second[size_t(key.first)] = accountOf.get(
                            leg.accountID, [&](const QString &id) { return index.account(id); });
                    ++key.first;
                }
            }
            shape.amountLines = int(key.first);
            auto lines
                = key.first <= kRememberedLegs ? linesByAccounts.find(key) : linesByAccounts.end();
            if (lines == linesByAccounts.end()) {
                const int counted = accountLines(
                    LedgerRowText(*transaction, context, LedgerRowText::Search::omitted).accounts);
                if (key.first > kRememberedLegs) {
                    shape.accountLines = counted;
                    continue;
                }
                lines = linesByAccounts.emplace(key, counted).first;
            }
            shape.accountLines = lines->second;
        } else {
            const LedgerSettlementRecord &settlement = *entry.settlement();
            auto row = std::make_unique<Row>();
            row->date = m_maker->days.cell(entry.date());
            row->title = LedgerSettlementPresentation::title(settlement, locale);
            row->subtitle
                = settlement.wasReversed ? nonCash + kTableSeparator + settlementReversed : nonCash;
            row->narrowSubtitle = row->subtitle;
            row->symbol = settlement.isReversal ? QStringLiteral("arrow.counterclockwise")
                                                : QStringLiteral("equal.circle");
            row->symbolColor = ink;
            row->accounts = noAccount;
            row->member = settlement.participantName;
            row->accountColor = ink;
            const qint64 magnitude
                = settlement.amountMinor < 0 ? -settlement.amountMinor : settlement.amountMinor;
            row->amounts = { Money::format(magnitude, settlement.currency, locale) };
            row->amountColors = { ink };
            measureAmount(settlement.amountMinor, settlement.currency);
            row->receipt = noReceipt;
            row->receiptAccessible = noReceipt;
            row->identity = entry.id();
            row->titleWidth = titleWidth(row->title) / scale;
            row->accountLines = accountLines(row->accounts);
            shape = Shape{ row->titleWidth, 1, row->accountLines, false };
            m_settlements.insert(int(at), settlement);
            m_made[size_t(at)] = std::move(row);
        }
    }
    m_widestAmount = widest / scale;
    endResetModel();
}

const LedgerTableModel::Row &LedgerTableModel::row(int index) const
{
    std::unique_ptr<Row> &made = m_made[size_t(index)];
    if (!made) {
        // Settlement rows are made by the rebuild; every other row shows a record.
        made = std::make_unique<Row>(makeTransactionRow(*m_entries[index].transaction(), index));
    }
    return *made;
}

LedgerTableModel::Row LedgerTableModel::makeTransactionRow(const LedgerTransaction &transaction,
                                                           int index) const
{
    RowMaker &maker = *m_maker;
    const QString &locale = maker.look.locale;
    const Shape &shape = m_shapes[size_t(index)];
    Row row;
    row.date = maker.days.cell(transaction.date);
    const LedgerRowText text(transaction, maker.context, LedgerRowText::Search::omitted);
    row.transactionID = transaction.id;
    row.title = text.title;
    row.subtitle = transaction.note;
    if (text.accounts.isEmpty() || transaction.note.isEmpty())
        row.narrowSubtitle = text.accounts.isEmpty() ? transaction.note : text.accounts;
    else
        row.narrowSubtitle = text.accounts + kTableSeparator + transaction.note;
    if (transaction.reversedBy)
        row.reversedLine = maker.reversed;
    row.symbol = text.symbol;
    row.symbolColor = maker.kindColors.of(text.colorKind());
    row.accounts = text.accounts;
    row.member = text.member;
    row.accountColor = maker.ink;
    for (const LedgerLeg &leg : text.legs) {
        row.amounts.append(
            ledgerSignedText(leg, Money::format(leg.amountMinor, leg.currency, locale)));
        row.amountColors.append(maker.kindColors.of(
            distributionLedgerColorKind(text.financialKind, { leg.amountMinor })));
    }
    const qsizetype count = transaction.attachmentIDs.size();
    auto mark = maker.receiptMarks.constFind(count);
    if (mark == maker.receiptMarks.cend()) {
        mark = maker.receiptMarks.insert(
            count,
            { LedgerRowPieces::receiptMarkText(count),
              LedgerRowPieces::receiptMarkAccessibleName(count, locale) });
    }
    row.receipt = mark->first;
    row.receiptClip = LedgerRowPieces::receiptMarkHasClip(count);
    row.receiptAccessible = mark->second;
    row.titleWidth = shape.titleWidth;
    row.accountLines = shape.accountLines;
    return row;
}

int LedgerTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int LedgerTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant LedgerTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size() || index.column() >= kColumnCount)
        return {};
    const Row &row = this->row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case DateColumn:
            return row.date;
        case PurposeColumn:
            return row.title;
        case AccountColumn:
            return row.accounts;
        case AmountColumn:
            return row.amounts.join(QLatin1Char('\n'));
        case ReceiptColumn:
            return row.receipt;
        }
        return {};
    case Qt::ToolTipRole:
        // The line under the title may be cut; its whole text follows the title, so the
        // accounts of a narrow table, which has no account column, can be read in full.
        if (index.column() == PurposeColumn)
            return row.narrowSubtitle.isEmpty() ? row.title
                                                : row.title + u'\n' + row.narrowSubtitle;
        if (index.column() == AccountColumn)
            return row.accounts;
        return {};
    case Qt::AccessibleTextRole:
        // Asked for by assistive technology only, one row at a time: made on demand rather than
        // for every row at each rebuild.
        return joinedNonEmpty({ row.date, row.title, row.subtitle, row.reversedLine, row.accounts,
                                row.member, row.amounts.join(QLatin1Char(' ')),
                                row.receiptAccessible });
    case IdentityRole:
        // A record's is made when asked: nothing asks while painting.
        return row.identity.isNull() ? LedgerDisplayEntry::transactionIdentity(row.transactionID)
                                     : row.identity;
    case SubtitleRole:
        return row.subtitle;
    case NarrowSubtitleRole:
        return row.narrowSubtitle;
    case ReversedLineRole:
        return row.reversedLine;
    case SymbolRole:
        return row.symbol;
    case SymbolColorRole:
        return row.symbolColor;
    case MemberRole:
        return row.member;
    case AmountLinesRole:
        return row.amounts;
    case AmountColorsRole:
        return QVariant::fromValue(row.amountColors);
    case ReceiptClipRole:
        return row.receiptClip;
    case IsSettlementRole:
        return row.transactionID.isEmpty();
    default:
        return {};
    }
}

QVariant LedgerTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows have no header text to measure: the table gives every row its height in one pass,
    // asking each row's size hint of the header too, and each would otherwise lay out a label.
    if (orientation == Qt::Vertical && role == Qt::SizeHintRole)
        return QSize(0, 0);
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_headers[section];
    if (role == Qt::TextAlignmentRole)
        return int((section == AmountColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

const LedgerSettlementRecord *LedgerTableModel::settlement(int index) const
{
    const auto found = m_settlements.constFind(index);
    return found == m_settlements.cend() ? nullptr : &*found;
}

int LedgerTableModel::rowOfTransaction(const QString &transactionID) const
{
    // Asked only while a record is selected: hashing every row's id at each rebuild would read
    // thousands of ids nobody asks for.
    if (!m_transactionRows) {
        m_transactionRows.emplace();
        m_transactionRows->reserve(m_entries.size());
        // Of two rows of one id, the later one answers.
        for (int i = 0; i < int(m_entries.size()); ++i) {
            if (const LedgerTransaction *transaction = m_entries[i].transaction())
                m_transactionRows->insert(transaction->id, i);
        }
    }
    return m_transactionRows->value(transactionID, -1);
}
