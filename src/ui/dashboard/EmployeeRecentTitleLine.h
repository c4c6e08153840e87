#pragma once

#include <QWidget>

class QLabel;

// The top line of a recent record on the employee workspace: the title, wrapping, with the day
// at the line's trailing end on the title's first baseline, at least 4 points apart. A long title
// wraps beside the day; only where not even the title's longest word fits beside it (a narrow
// column at a large text size) does the day go under the title, so no word is broken into
// letters.
class EmployeeRecentTitleLine : public QWidget
{
public:
    static constexpr int kGap = 4;
    static constexpr int kStackedSpacing = 2;

    // Takes both labels as its children.
    EmployeeRecentTitleLine(QLabel *title, QLabel *day, QWidget *parent = nullptr);

    // Whether the day stands beside the title at `width`.
    [[nodiscard]] bool dayBeside(int width) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Frames
    {
        QRect title;
        QRect day;
        int height = 0;
    };
    [[nodiscard]] Frames frames(int width) const;
    void place();

    QLabel *m_title;
    QLabel *m_day;
};
