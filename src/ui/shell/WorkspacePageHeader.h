#pragma once

#include "shell/WindowDragArea.h"

class QHBoxLayout;
class QLabel;

// The bar above a workspace page: the page's title on the leading side, the page's actions on
// the trailing side, on the surface colour; its empty space moves the window. The title wraps
// rather than being cut and never grows above 20 points.
class WorkspacePageHeader : public WindowDragArea
{
    Q_OBJECT

public:
    explicit WorkspacePageHeader(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    [[nodiscard]] QString title() const;
    // Puts an action at the trailing end, after the ones already added, at least 36 high.
    void addAction(QWidget *action);

    static constexpr int kTitlePointSize = 15;
    static constexpr int kTitleMaximumPointSize = 20;

private:
    QLabel *m_title;
    QHBoxLayout *m_actions;
};
