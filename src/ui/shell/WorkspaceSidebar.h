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
// Ctrl+digit shortcut, its title as tooltip and accessible name.
class WorkspaceSidebarButton : public QAbstractButton
{
    Q_OBJECT

public:
    WorkspaceSidebarButton(WorkspacePage page, QWidget *parent = nullptr);

    [[nodiscard]] WorkspacePage page() const { return m_page; }
    void setTitle(const QString &title);
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    static constexpr double kTitlePointSize = 10.5;
    static constexpr double kTitleShrink = 0.82;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QFont titleFont(double pointSize) const;
    [[nodiscard]] int titleHeight(const QFont &font, int width) const;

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

    static constexpr int kWidth = 74;

signals:
    void pageChosen(WorkspacePage page);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitProductName();

    QLabel *m_productName;
    QVBoxLayout *m_pageButtons;
    QVBoxLayout *m_companySlot;
    QList<WorkspaceSidebarButton *> m_buttons;
    QList<WorkspacePage> m_pages;
};
