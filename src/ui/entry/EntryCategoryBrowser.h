#pragma once

#include "model/Category.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <QWidget>

class EmptyLedgerView;
class EntryNoticeLines;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;
class TransactionFormModel;

// The browser's rows: the matching categories with their names, chosen and pinned marks.
class EntryCategoryRows : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        SymbolRole,
        KindRole,
        ChosenRole,
        PinnedRole,
        PinLabelRole,
    };
    struct Row
    {
        Category category;
        QString name;
        bool chosen = false;
        bool pinned = false;
        QString pinLabel;
        friend bool operator==(const Row &, const Row &) = default;
    };

    explicit EntryCategoryRows(QObject *parent = nullptr);
    void setRows(const QList<Row> &rows);
    [[nodiscard]] const QList<Row> &rows() const { return m_rows; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<Row> m_rows;
};

// Draws a row: the category's icon (in its kind's colour only when chosen), the name, a check
// mark when chosen, and the pin at the trailing end, which takes its own clicks.
class EntryCategoryRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setKindColor(std::function<QColor(const QString &)> color) { m_color = std::move(color); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Where the pin of a row lies.
    [[nodiscard]] static QRect pinRect(const QRect &row);

signals:
    void chooseRequested(const QString &categoryID);
    void pinRequested(const QString &categoryID);

private:
    std::function<QColor(const QString &)> m_color;
};

// The full category list of the entry form, in place of the editor: back, search with the
// new-category button, the pins section and the list (or its empty state).
class EntryCategoryBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit EntryCategoryBrowser(TransactionFormModel &model, QWidget *parent = nullptr);
    void render();

    [[nodiscard]] QPushButton *backButton() const { return m_back; }
    [[nodiscard]] QLineEdit *searchField() const { return m_search; }
    [[nodiscard]] QPushButton *addButton() const { return m_add; }
    [[nodiscard]] QToolButton *pinsSwitch() const { return m_pinsSwitch; }
    [[nodiscard]] QLabel *pinCount() const { return m_count; }
    [[nodiscard]] QListView *list() const { return m_list; }
    [[nodiscard]] EntryCategoryRows *rows() const { return m_rows; }
    [[nodiscard]] EntryCategoryRowDelegate *delegate() const { return m_delegate; }
    [[nodiscard]] EmptyLedgerView *emptyState() const { return m_empty; }
    [[nodiscard]] QPushButton *clearSearchButton() const { return m_clear; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void recolor();

    TransactionFormModel &m_model;
    QPushButton *m_back;
    QLineEdit *m_search;
    QPushButton *m_add;
    QToolButton *m_pinsSwitch;
    QLabel *m_count;
    QLabel *m_hint;
    EntryNoticeLines *m_feedback;
    QListView *m_list;
    EntryCategoryRows *m_rows;
    EntryCategoryRowDelegate *m_delegate;
    QWidget *m_emptyBox;
    EmptyLedgerView *m_empty;
    QPushButton *m_clear;
};
