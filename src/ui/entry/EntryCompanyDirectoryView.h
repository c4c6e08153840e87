#pragma once

#include "entry/EntryCategoryDirectory.h"

#include <QWidget>

#include <functional>
#include <optional>

class EntryCategoryGrid;
class QLabel;
class QScrollArea;
class QToolButton;

// The member's categories of the entry's kind as a directory: a heading with the count and the
// add and my-categories actions, the selection with the search action, and the scrolling grid
// (or a hint when there is none). It shows what it is given and reports actions; it changes no
// data.
class EntryCompanyDirectoryView : public QWidget
{
    Q_OBJECT

public:
    struct Content
    {
        QList<Category> categories;
        QString kind;
        QString selectedID;
        std::optional<QString> selectedName;
        QList<QString> pinnedIDs;
        QString locale;
        bool canAdd = false;
    };

    explicit EntryCompanyDirectoryView(QWidget *parent = nullptr);

    void setContent(const Content &content);
    void setKindColors(const std::function<QColor(const QString &kind)> &color);

    [[nodiscard]] EntryCategoryGrid *grid() const { return m_grid; }
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    [[nodiscard]] QLabel *heading() const { return m_heading; }
    [[nodiscard]] QLabel *selection() const { return m_selection; }
    [[nodiscard]] QLabel *emptyHint() const { return m_empty; }
    [[nodiscard]] QToolButton *addButton() const { return m_add; }
    [[nodiscard]] QToolButton *manageButton() const { return m_manage; }
    [[nodiscard]] QToolButton *searchButton() const { return m_search; }
    // The scroll area's height rule: 224 at an accessibility size, else the grid's height
    // between 1 and 200.
    [[nodiscard]] static int scrollHeight(double gridHeight, bool accessibilitySize);

signals:
    void categoryChosen(const QString &categoryID);
    void pinRequested(const QString &categoryID);
    void createRequested();
    void manageRequested();
    void searchRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitScrollArea();
    void centerSelection();
    void updateSymbols();

    Content m_content;
    QLabel *m_heading;
    QToolButton *m_add;
    QToolButton *m_manage;
    QLabel *m_selection;
    QToolButton *m_search;
    QLabel *m_empty;
    QScrollArea *m_scroll;
    EntryCategoryGrid *m_grid;
    QStringList m_scrolledFor;
};
