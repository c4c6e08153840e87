#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>

// The values of one selection group of the export page (accounts, currencies or record kinds)
// with the page's choice among them. The page owns the choice: the member's edits come out as
// `selectionRequested` with the whole next set, and the page hands back what it kept through
// `setSelection`, so a change runs the page's own reconciliation and one evaluation.
class LedgerExportGroupModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { IDRole = Qt::UserRole + 1 };

    struct Value
    {
        QString id;
        QString label;
        friend bool operator==(const Value &, const Value &) = default;
    };

    using QAbstractListModel::QAbstractListModel;

    // Replaces the offered values; an unchanged list leaves the rows (and the views' focus)
    // alone.
    void setValues(const QList<Value> &values);
    // The chosen ids, also ids that are not offered: they count in the header until the member
    // changes the group.
    void setSelection(const QSet<QString> &selection);

    [[nodiscard]] const QList<Value> &values() const { return m_values; }
    [[nodiscard]] const QSet<QString> &selection() const { return m_selection; }
    [[nodiscard]] bool isSelected(int row) const;

    // The member's edits.
    void toggle(int row);
    void selectAll(); // exactly the offered ids: ids no longer offered drop out
    void clear();

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void selectionRequested(const QSet<QString> &next);
    void selectionCountChanged(qsizetype count);

private:
    QList<Value> m_values;
    QSet<QString> m_selection;
};
