#pragma once

#include <QListView>

class QScrollArea;

// A list of capital records drawn row by row, as tall as its rows inside the page that scrolls,
// so only the rows in sight are drawn however many there are. One stop of the keyboard: the
// arrows, Home, End and the page keys move between rows (the page follows), Return, Enter or
// Space opens the row, as a click on it does. The model gives each row's record id under
// Qt::UserRole.
class CapitalRecordList : public QListView
{
    Q_OBJECT

public:
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    void recordOpened(const QString &contributionID);

protected:
    explicit CapitalRecordList(QWidget *parent = nullptr);

    // The height of every row with the dividers between them at `width`.
    [[nodiscard]] virtual int contentHeight(int width) const = 0;
    // Runs `reset`, which resets the model; the row the keyboard was on stays on its record when
    // that record is still listed.
    template <class Reset> void resetKeepingCurrent(Reset &&reset)
    {
        const QString current = currentID();
        reset();
        fitHeight();
        keepCurrent(current);
    }
    void fitHeight();

    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    [[nodiscard]] QModelIndex moveCursor(CursorAction action,
                                         Qt::KeyboardModifiers modifiers) override;

private:
    [[nodiscard]] QString currentID() const;
    void keepCurrent(const QString &id);
    void revealCurrent();
    // The page's scroll area this list is laid in, if any.
    [[nodiscard]] QScrollArea *pageScroll() const;
};
