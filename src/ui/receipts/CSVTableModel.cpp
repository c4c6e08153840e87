/*
 * Turns the bytes of a CSV file into a read-only table in two steps: read() decodes and parses
 * them into records, and the constructor divides those into header and rows. read() needs no
 * model, so parsing can be over before one exists. Rows keep their own lengths, and data() answers
 * for the cells a short row lacks.
 */
#include "receipts/CSVTableModel.h"

#include "csv/LedgerImportCSV.h"

#include <algorithm>
#include <limits>

std::optional<QList<QStringList>> CSVTableModel::read(const QByteArray &bytes)
{
    if (bytes.size() > kMaximumBytes)
        return std::nullopt;
    QString text = QString::fromUtf8(bytes);
    // Every file the client writes starts with the mark; it belongs to no cell.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    try {
        return LedgerImportCSV::parse(text);
    } catch (const LedgerImportCSV::ParseError &) {
        return std::nullopt;
    }
}

CSVTableModel::CSVTableModel(QList<QStringList> records, QObject *parent)
    : QAbstractTableModel(parent)
{
    if (!records.isEmpty())
        m_header = records.takeFirst();
    m_rows = std::move(records);
    qsizetype widest = m_header.size();
    // With a header of 3 cells and a longest row of 5 the table has 5 columns, the last two
    // without a title.
    for (const QStringList &row : std::as_const(m_rows))
        widest = std::max(widest, row.size());
    m_columns = int(std::min<qsizetype>(widest, std::numeric_limits<int>::max()));
}

int CSVTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid()
        ? 0
        : int(std::min<qsizetype>(m_rows.size(), std::numeric_limits<int>::max()));
}

int CSVTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant CSVTableModel::data(const QModelIndex &index, int role) const
{
    // Past this check row and column lie within the table, so at() below cannot overrun the rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const QStringList &row = m_rows.at(index.row());
    if (index.column() >= row.size())
        return {};
    return row.at(index.column());
}

QVariant CSVTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    if (section < 0 || section >= m_header.size())
        return {};
    return m_header.at(section);
}

Qt::ItemFlags CSVTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
