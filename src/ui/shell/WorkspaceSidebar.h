#pragma once

#include "shell/WorkspacePage.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

// One page button of the sidebar: the page's symbol above its title (at most two lines,
// shrinking to 82 % before it is cut), accent on the selection colour when selected, its
// Ctrl+digit shortcut, its title as tooltip and accessible name. The title is laid out once in
// the selected (semibold) face and drawn on those same lines in either state, so selecting a
// button never changes its height or its line breaks.
class WorkspaceSidebarButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QString cutText READ cutText)

public:
    WorkspaceSidebarButton(WorkspacePage page, QWidget *parent = nullptr);

    [[nodiscard]] WorkspacePage page() const { return m_page; }
    void setTitle(const QString &title);
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    // The title when drawing it at the current width cuts it, else the empty text.
    [[nodiscard]] QString cutText() const;
    // The narrowest button whose title's longest word fits at the smallest size.
    [[nodiscard]] int minimumWidthForTitle() const;
    [[nodiscard]] int minimumWidthForTitle(const QString &title) const;

    static constexpr double kTitlePointSize = 10.5;
    static constexpr double kTitleShrink = 0.82;
    // Room between the title and the edges of the selection.
    static constexpr int kTitlePadding = 2;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct TitleLayout
    {
        QFont font; // the semibold face at the chosen size
        QStringList lines;
        bool cut = false;
    };
    // The title's size in pixels at its most shrunk, at the member's text size.
    [[nodiscard]] static int smallestTitleSize();
    [[nodiscard]] QFont titleFont(double pixelSize, bool semibold) const;
    [[nodiscard]] TitleLayout layoutTitle(int width) const;
    [[nodiscard]] int titleWidth() const;

    WorkspacePage m_page;
    bool m_selected = false;
};

// The narrow column of page buttons: the product name on top, a button per page except the
// settings, and the settings button always last at the bottom.
class WorkspaceSidebar : public QWidget
{
    Q_OBJECT

public:
    explicit WorkspaceSidebar(QWidget *parent = nullptr);

    struct Entry
    {
        WorkspacePage page;
        QString title;
        bool enabled = true;
    };
    // Rebuilds the buttons when the list of pages changed; otherwise only updates them.
    void setEntries(const QList<Entry> &entries, WorkspacePage current);
    void setProductName(const QString &name);

    [[nodiscard]] WorkspaceSidebarButton *button(WorkspacePage page) const;
    [[nodiscard]] QList<WorkspaceSidebarButton *> buttons() const { return m_buttons; }

    // The column's width, unless the longest word of any page title in any language needs
    // more room; it never grows past the maximum, where a title would be cut. The titles grow
    // with the member's text size, and so does the maximum. Whatever the width, it is the same
    // for every member and every language.
    static constexpr int kWidth = 74;
    static constexpr int kMaximumWidth = 120;
    // The maximum at the member's text size.
    [[nodiscard]] static int maximumWidth();
    static constexpr int kButtonInset = 8;
    // The product name's size in standard points, before it shrinks to fit.
    static constexpr double kProductNamePointSize = 13;

signals:
    void pageChosen(WorkspacePage page);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitProductName();

    int m_fittedWidth = 0;
    QLabel *m_productName;
    QVBoxLayout *m_pageButtons;
    QVBoxLayout *m_companySlot;
    QList<WorkspaceSidebarButton *> m_buttons;
    QList<WorkspacePage> m_pages;
};
