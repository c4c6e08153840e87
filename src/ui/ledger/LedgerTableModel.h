#pragma once

#include "foundation/LedgerTheme.h"
#include "ledger/LedgerSettlement.h"
#include "ledger/LedgerTableLayout.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class LedgerRowContext;

// The rows of the ledger table: one per display entry, in the page's order. A rebuild works out
// what the layout needs of every row (each title's one-line width, the lines of its accounts and
// amounts, the widest amount), so a resize measures nothing; the texts, colours and symbols a row
// paints are made the first time the row is asked for and kept until the next rebuild, so a year
// of tens of thousands of rows costs only the rows a view shows. The accessible text of a row,
// asked for one row at a time by assistive technology, is joined when asked.
//
// The records of the entries are read until the next rebuild: the row context given to a rebuild
// must keep them alive (a page source's index keeps its cut), or the snapshot must outlive the
// model's rows.
class LedgerTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { DateColumn, PurposeColumn, AccountColumn, AmountColumn, ReceiptColumn };
    static constexpr int kColumnCount = 5;

    enum Role {
        IdentityRole = Qt::UserRole + 1, // "transaction:…" or "settlement:…"
        SubtitleRole, // the line under the title in a wide table
        NarrowSubtitleRole, // the same in a narrow table (accounts · note)
        ReversedLineRole, // "Reversed" under a reversed record, else empty
        SymbolRole,
        SymbolColorRole,
        MemberRole, // the account cell's second line
        AmountLinesRole, // QStringList, one per leg
        AmountColorsRole, // QList<QColor>, one per line
        ReceiptClipRole, // bool: the paper clip shows
        IsSettlementRole,
    };

    struct Row
    {
        QString identity; // a settlement's; a record's is made from its id when asked
        QString transactionID; // empty for a settlement
        QString date;
        QString title;
        QString subtitle;
        QString narrowSubtitle;
        QString reversedLine;
        QString symbol;
        QColor symbolColor;
        QString accounts;
        QString member;
        QColor accountColor;
        QStringList amounts;
        QList<QColor> amountColors;
        QString receipt;
        bool receiptClip = false;
        QString receiptAccessible;
        double titleWidth = 0; // the title on one line, in points
        int accountLines = 1; // lines the accounts take in the account column
    };

    // What the rows are made with: the interface locale, the colour scheme and the chosen
    // colours per kind.
    struct Look
    {
        QString locale;
        LedgerTheme::ColorScheme scheme = LedgerTheme::ColorScheme::light;
        QMap<QString, QString> colors;
    };

    explicit LedgerTableModel(QObject *parent = nullptr);
    ~LedgerTableModel() override;

    // Replaces every row (a model reset).
    void rebuild(const QList<LedgerDisplayEntry> &entries, const LedgerRowContext &context,
                 const Look &look);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

    // Made on the first call for a row; the reference holds until the next rebuild.
    [[nodiscard]] const Row &row(int index) const;
    // The settlement record shown by a row, if it shows one.
    [[nodiscard]] const LedgerSettlementRecord *settlement(int index) const;
    // The row of a transaction id, or -1.
    [[nodiscard]] int rowOfTransaction(const QString &transactionID) const;
    // The widest plain amount text (in 14-point medium), rounded up; 0 without rows.
    [[nodiscard]] double widestAmount() const { return m_widestAmount; }
    [[nodiscard]] double receiptTitleWidth() const { return m_receiptTitleWidth; }
    [[nodiscard]] const LedgerTableRowMetrics &metrics() const { return m_metrics; }
    // What the layout reads of a row, known for every row without making its texts.
    [[nodiscard]] int amountLines(int index) const { return m_shapes[size_t(index)].amountLines; }
    [[nodiscard]] double titleWidth(int index) const { return m_shapes[size_t(index)].titleWidth; }
    [[nodiscard]] int accountLines(int index) const
    {
        return m_shapes[size_t(index)].accountLines;
    }
    [[nodiscard]] bool hasReversedLine(int index) const
    {
        return m_shapes[size_t(index)].reversedLine;
    }

private:
    struct Shape
    {
        double titleWidth = 0;
        int amountLines = 0;
        int accountLines = 1;
        bool reversedLine = false;
    };
    class RowMaker;

    [[nodiscard]] Row makeTransactionRow(const LedgerTransaction &transaction, int index) const;

    QList<LedgerDisplayEntry> m_entries;
    std::vector<Shape> m_shapes;
    mutable std::vector<std::unique_ptr<Row>> m_made; // by row, made when first asked for
    std::unique_ptr<RowMaker> m_maker;
    QHash<int, LedgerSettlementRecord> m_settlements; // by row; settlements are few
    mutable std::optional<QHash<QString, int>> m_transactionRows; // made on the first question
    QStringList m_headers;
    double m_widestAmount = 0;
    double m_receiptTitleWidth = 0;
    LedgerTableRowMetrics m_metrics;
};
