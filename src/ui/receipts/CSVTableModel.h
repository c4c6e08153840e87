#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

// A CSV file shown as a read-only table: its first record is the header, every later record a
// row, each cell exactly as the file holds it (no trimming, no formula mark removed). Records
// of different lengths are padded with absent cells on the right.
class CSVTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The largest file read into a table; a larger one is only offered for saving.
    static constexpr qint64 kMaximumBytes = 64 * 1024 * 1024;

    // The records of a UTF-8 file, read by the one CSV reader of the import after dropping a
    // leading byte-order mark; none when the file is too large or a quoted cell never closes.
    // Pure; runs on any thread.
    [[nodiscard]] static std::optional<QList<QStringList>> read(const QByteArray &bytes);

    explicit CSVTableModel(QList<QStringList> records, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index,
                                int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QStringList m_header;
    QList<QStringList> m_rows;
    int m_columns = 0;
};
