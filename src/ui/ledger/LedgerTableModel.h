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

#include <optional>

class LedgerRowContext;

// The rows of the ledger table: one per display entry, in the page's order. Every text, colour
// and symbol the table lays out or paints is worked out when the rows are rebuilt, together with
// the widths the layout needs (the widest amount, each title's one-line width), so data() only
// indexes a vector and a resize measures nothing. The accessible text of a row, asked for one row
// at a time by assistive technology, is joined when asked.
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

    // Replaces every row (a model reset).
    void rebuild(const QList<LedgerDisplayEntry> &entries, const LedgerRowContext &context,
                 const Look &look);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

    [[nodiscard]] const Row &row(int index) const { return m_rows[index]; }
    [[nodiscard]] const QList<Row> &rows() const { return m_rows; }
    // The settlement record shown by a row, if it shows one.
    [[nodiscard]] const LedgerSettlementRecord *settlement(int index) const;
    // The row of a transaction id, or -1.
    [[nodiscard]] int rowOfTransaction(const QString &transactionID) const;
    // The widest plain amount text (in 14-point medium), rounded up; 0 without rows.
    [[nodiscard]] double widestAmount() const { return m_widestAmount; }
    [[nodiscard]] double receiptTitleWidth() const { return m_receiptTitleWidth; }
    [[nodiscard]] const LedgerTableRowMetrics &metrics() const { return m_metrics; }
    [[nodiscard]] int amountLines(int index) const;

private:
    QList<Row> m_rows;
    QHash<int, LedgerSettlementRecord> m_settlements; // by row; settlements are few
    mutable std::optional<QHash<QString, int>> m_transactionRows; // made on the first question
    QStringList m_headers;
    double m_widestAmount = 0;
    double m_receiptTitleWidth = 0;
    LedgerTableRowMetrics m_metrics;
};
