#pragma once

#include "foundation/CellTextFit.h"
#include "model/Category.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <functional>

// One row of the categories page as the list draws it.
struct CategoryPageRow
{
    Category category;
    QString name;
    bool editRow = false; // the whole row opens the editor
    bool showsButton = false; // the selection button
    bool selected = false;
    bool enabled = true;
    bool highlighted = false;
};

// The page's rows: uniform records, no widget per row.
class CategoryPageListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { IDRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<CategoryPageRow> rows);
    // The words of a row's action: the selection button's two labels and the editor's hint.
    void setActionTexts(QString hide, QString select, QString editHint);
    [[nodiscard]] QString buttonText(const CategoryPageRow &row) const;
    [[nodiscard]] const QList<CategoryPageRow> &rows() const { return m_rows; }
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QModelIndex indexOf(const QString &categoryID) const;

private:
    QList<CategoryPageRow> m_rows;
    QString m_hide;
    QString m_select;
    QString m_editHint;
};

// Draws a row (icon, name, inactive mark, pencil or selection button) and answers its clicks:
// an edit row anywhere, a selection row only on its button. The name wraps, inside a word too,
// and each row is as high as its name needs.
class CategoryPageRowDelegate : public QStyledItemDelegate, public CellTextFit
{
    Q_OBJECT

public:
    CategoryPageRowDelegate(const CategoryPageListModel &model, QObject *parent = nullptr);

    // The inactive mark; the button's words come from the model.
    void setArchivedText(QString archived) { m_archived = std::move(archived); }
    void setKindColors(std::function<QColor(const QString &)> color) { m_color = std::move(color); }

    [[nodiscard]] QRect buttonRect(const QStyleOptionViewItem &option,
                                   const CategoryPageRow &row) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    [[nodiscard]] QStringList cutTexts(const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const override;

signals:
    void editRequested(const Category &category);
    void toggleRequested(const Category &category, bool shownSelected);

private:
    [[nodiscard]] QRect nameRect(const QStyleOptionViewItem &option,
                                 const CategoryPageRow &row) const;

    const CategoryPageListModel &m_model;
    QString m_archived;
    std::function<QColor(const QString &)> m_color;
};
