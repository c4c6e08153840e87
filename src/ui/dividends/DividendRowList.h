#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QListView>
#include <QString>

class QStyleOptionViewItem;

// The rows of a dividend list, each known by the id `key` names; what a row shows is worked out
// once per snapshot by the model that derives from this.
template <class Entry, QString Entry::*key> class DividendRowModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] const Entry &entry(int row) const { return m_rows.at(row); }
    [[nodiscard]] int rowOf(const QString &id) const
    {
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows.at(i).*key == id)
                return i;
        }
        return -1;
    }
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

protected:
    QList<Entry> m_rows;
};

// A list of delegate-drawn rows that is exactly as tall as its rows at its width: rows wrap with
// the width, and so does the list's height, so it never scrolls inside the page that holds it.
class DividendRowList : public QListView
{
    Q_OBJECT

public:
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    // The width a delegate lays a row out at: the list asks without one, and its own width is
    // the one the row is drawn at.
    [[nodiscard]] static int rowWidth(const QStyleOptionViewItem &option);

protected:
    // Narrower than `narrowest`, the rows are measured as if that wide.
    DividendRowList(int narrowest, QWidget *parent);

    // After every change of the rows.
    void fitHeight();
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] int contentHeight(int width) const;

    int m_narrowest;
};
