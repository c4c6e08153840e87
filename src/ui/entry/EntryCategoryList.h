#pragma once

#include "foundation/CellTextFit.h"
#include "model/Category.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <functional>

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
// mark when chosen, and the pin at the trailing end; the part of the row that has the keyboard
// is shaded and, after a key moved the focus, ringed. The name wraps onto as many lines as it
// needs, inside a word wider than its line too, and the row is as high as its lines.
class EntryCategoryRowDelegate : public QStyledItemDelegate, public CellTextFit
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setKindColor(std::function<QColor(const QString &)> color) { m_color = std::move(color); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const override;
    [[nodiscard]] QStringList cutTexts(const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Where the pin of a row lies.
    [[nodiscard]] static QRect pinRect(const QRect &row);
    // Where the rest of the row, the choose button, lies.
    [[nodiscard]] static QRect chooseRect(const QRect &row);
    // Where the name of a row lies, beside its icon and before its check mark when `chosen`.
    [[nodiscard]] static QRect nameRect(const QRect &row, bool chosen);

private:
    std::function<QColor(const QString &)> m_color;
};

// The list of the browser. Each row holds two controls, the row itself (choose the category)
// and its pin (pin or unpin it), and both are reached from the keyboard and by assistive
// technology: the arrow key towards the trailing end moves from the row to its pin, the other
// one back, up and down keep to the same control; Return, Enter and Space act on the control
// that has the keyboard. For assistive technology every row is two buttons, named and marked
// selected as the controls are (see EntryCategoryListAccessible).
class EntryCategoryList : public QListView
{
    Q_OBJECT

public:
    enum class Part { choose, pin };

    explicit EntryCategoryList(QWidget *parent = nullptr);

    // Which control of the current row has the keyboard.
    [[nodiscard]] Part keyboardPart() const { return m_part; }
    // Chooses the row's category or pins it; nothing while the list is disabled.
    void activate(const QModelIndex &index, Part part);
    // Gives the keyboard to a control of a row, as the keys would.
    void focusPart(const QModelIndex &index, Part part);
    // Where a control of a row lies, in the viewport.
    [[nodiscard]] QRect partRect(const QModelIndex &index, Part part) const;

    // The accessible child of a control, and back: two children per row, its row first.
    [[nodiscard]] static int accessibleChild(int row, Part part);
    [[nodiscard]] static std::pair<int, Part> accessiblePart(int child);

signals:
    void chooseRequested(const QString &categoryID);
    void pinRequested(const QString &categoryID);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

public slots:
    // New rows (a search, or a pin that left the pins-only list): the keyboard stays at the
    // same place in the list rather than falling out of it.
    void reset() override;

private:
    void setKeyboardPart(Part part);
    // Tells assistive technology which control has the keyboard now.
    void announceFocus();
    [[nodiscard]] Part partAt(const QModelIndex &index, const QPoint &point) const;

    Part m_part = Part::choose;
    int m_lastRow = -1;
    QPersistentModelIndex m_pressed;
};
