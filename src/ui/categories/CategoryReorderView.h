#pragma once

#include "categories/CategoryOrderState.h"
#include "foundation/CellTextFit.h"
#include "foundation/LedgerSheet.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>

class EmptyLedgerView;
class QAction;
class QLabel;
class QMessageBox;
class QPushButton;

// The rows of the order sheet: the working order, read from the sheet's state.
class CategoryOrderListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit CategoryOrderListModel(const CategoryOrderState &state, QObject *parent = nullptr);

    void reload();
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    [[nodiscard]] Qt::DropActions supportedDropActions() const override;

private:
    const CategoryOrderState &m_state;
};

// A row: icon, name (and the inactive mark), then the up and down step buttons, which the
// delegate draws and hits itself; the keyboard reaches the steps through the sheet's actions.
class CategoryOrderRowDelegate : public QStyledItemDelegate, public CellTextFit
{
    Q_OBJECT

public:
    CategoryOrderRowDelegate(const CategoryOrderState &state, QObject *parent = nullptr);

    // The words the rows draw: a vanished category and the inactive mark.
    void setTexts(QString changed, QString archived);

    [[nodiscard]] static QRect stepRect(const QRect &row, bool up);
    // The fonts of a row: the name in the body size, the notes (inactive, gone) in the caption
    // size.
    [[nodiscard]] static QFont nameFont(const QFont &base);
    [[nodiscard]] static QFont noteFont(const QFont &base);
    // The height of the row of `id` in a list `width` wide: its name and note wrap.
    [[nodiscard]] int rowHeight(const QFont &base, const QString &id, int width) const;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    [[nodiscard]] QStringList cutTexts(const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const override;

signals:
    void stepRequested(const QString &id, bool up);

private:
    // What a row shows: the name and the inactive mark under it, or only the note that the
    // category is gone (no name).
    struct RowTexts
    {
        QString name;
        QString note;
    };
    [[nodiscard]] RowTexts rowTexts(const QString &id) const;
    // Where a row's name and mark go, between the icon and the step buttons.
    [[nodiscard]] static QRect textRect(const QRect &row);

    const CategoryOrderState &m_state;
    QString m_changed;
    QString m_archived;
};

// The list drags rows within itself; a drop becomes one move of the working order.
class CategoryOrderListView : public QListView
{
    Q_OBJECT

public:
    using QListView::QListView;

    // What a drop of `rows` before `destination` does; also the path tests take.
    std::function<void(const QList<int> &rows, int destination)> dropRows;

protected:
    void dropEvent(QDropEvent *event) override;
};

// The sheet that sets the company-wide order of one kind's categories, inactive ones included.
// The order is saved with the order it started from, so a list that changed meanwhile is
// refused rather than overwritten; a save of unknown outcome locks the sheet for good.
class CategoryReorderView : public LedgerSheet
{
    Q_OBJECT

public:
    CategoryReorderView(LedgerStore &store, const QString &kind, QWidget *parent);
    ~CategoryReorderView() override;

    [[nodiscard]] CategoryOrderState &state() const { return *m_state; }
    [[nodiscard]] CategoryOrderListView *list() const { return m_list; }
    [[nodiscard]] CategoryOrderRowDelegate *rowDelegate() const { return m_delegate; }
    [[nodiscard]] QPushButton *saveButton() const { return m_save; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton *resetButton() const { return m_reset; }
    [[nodiscard]] QLabel *statusLabel() const { return m_status; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    [[nodiscard]] EmptyLedgerView *emptyView() const { return m_empty; }
    [[nodiscard]] QMessageBox *discardConfirmation() const;
    // The focused row's step up or down: Alt+Up and Alt+Down, also in the list's context menu.
    [[nodiscard]] QAction *stepAction(bool up) const { return up ? m_stepUp : m_stepDown; }

    void save();
    void cancel();
    void reject() override;
    void askToClose() override { cancel(); }

private:
    void update();
    // Moves a row one place and keeps it the focused, selected row, so steps can repeat.
    void step(const QString &id, bool up);
    void updateStepActions();

    LedgerStore &m_store;
    CategoryOrderState *m_state;
    CategoryOrderListModel *m_model;
    CategoryOrderRowDelegate *m_delegate;
    CategoryOrderListView *m_list;
    QLabel *m_title;
    QLabel *m_hint;
    QLabel *m_status;
    QPushButton *m_reset;
    QLabel *m_error;
    EmptyLedgerView *m_empty;
    QWidget *m_progress;
    QPushButton *m_cancel;
    QPushButton *m_save;
    QAction *m_stepUp;
    QAction *m_stepDown;
    QFont m_statusFont;
    QPointer<QMessageBox> m_confirmation;
};
