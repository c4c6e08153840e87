/*
 * Shows one group of choices as a flat list of tickable rows, without deciding the choice itself.
 * A member's tick goes from setData through toggle and out as selectionRequested, while
 * m_selection stays as it was. The tick changes only when the owner answers with setSelection,
 * which repaints the rows concerned.
 */
#include "exchange/LedgerExportGroupModel.h"

#include <utility>

void LedgerExportGroupModel::setValues(const QList<Value> &values)
{
    if (values == m_values)
        return;
    beginResetModel();
    m_values = values;
    endResetModel();
}

void LedgerExportGroupModel::setSelection(const QSet<QString> &selection)
{
    if (selection == m_selection)
        return;
    // The new set is in place before the signals go out, so a view that asks for data during
    // dataChanged already reads the new tick.
    const QSet<QString> before = std::exchange(m_selection, selection);
    // Only the rows whose tick changed are redrawn.
    for (int row = 0; row < m_values.size(); ++row) {
        const QString &id = m_values.at(row).id;
        if (before.contains(id) != m_selection.contains(id)) {
            const QModelIndex at = index(row);
            emit dataChanged(at, at, { Qt::CheckStateRole });
        }
    }
    // Swapping {a} for {b} repaints two rows but leaves the count at 1, so no count signal is
    // sent.
    if (before.size() != m_selection.size())
        emit selectionCountChanged(m_selection.size());
}

bool LedgerExportGroupModel::isSelected(int row) const
{
    return row >= 0 && row < m_values.size() && m_selection.contains(m_values.at(row).id);
}

void LedgerExportGroupModel::toggle(int row)
{
    if (row < 0 || row >= m_values.size())
        return;
    QSet<QString> next = m_selection;
    const QString &id = m_values.at(row).id;
    // QSet::remove returns false when the id was absent, which is the case where the tick has to
    // be added.
    if (!next.remove(id))
        next.insert(id);
    emit selectionRequested(next);
}

void LedgerExportGroupModel::selectAll()
{
    QSet<QString> next;
    for (const Value &value : m_values)
        next.insert(value.id);
    emit selectionRequested(next);
}

void LedgerExportGroupModel::clear()
{
    emit selectionRequested({});
}

int LedgerExportGroupModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no rows beneath a row, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_values.size());
}

QVariant LedgerExportGroupModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Value &value = m_values.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return value.label;
    case Qt::CheckStateRole:
        return isSelected(index.row()) ? Qt::Checked : Qt::Unchecked;
    case IDRole:
        return value.id;
    default:
        return {};
    }
}

Qt::ItemFlags LedgerExportGroupModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

bool LedgerExportGroupModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const bool wanted = value.value<Qt::CheckState>() == Qt::Checked;
    // Asking for the state a row already has sends no request, so a repeated write cannot flip the
    // tick back.
    if (wanted != isSelected(index.row()))
        toggle(index.row());
    return true;
}

QHash<int, QByteArray> LedgerExportGroupModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IDRole, "id");
    return names;
}
