#pragma once

#include <QAbstractItemModel>
#include <QMap>
#include <QString>

// The cells of the first row whose `column` cell reads `text`, by column title; empty when no
// row does.
inline QMap<QString, QString> rowWhere(const QAbstractItemModel &model, const QString &column,
                                       const QString &text)
{
    QMap<QString, QString> cells;
    int key = -1;
    for (int c = 0; c < model.columnCount() && key < 0; ++c) {
        if (model.headerData(c, Qt::Horizontal).toString() == column)
            key = c;
    }
    for (int row = 0; row < model.rowCount() && key >= 0 && cells.isEmpty(); ++row) {
        if (model.data(model.index(row, key)).toString() != text)
            continue;
        for (int c = 0; c < model.columnCount(); ++c)
            cells.insert(model.headerData(c, Qt::Horizontal).toString(),
                         model.data(model.index(row, c)).toString());
    }
    return cells;
}
