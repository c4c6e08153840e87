#pragma once

#include <QWidget>

class QLabel;

// The label of a currency row on the employee workspace. On one line, aligned on the first text
// baseline: the currency code, room that grows, the balance and a chevron, 12 points apart with
// at least 8 more between code and balance. Where that line does not fit the width, the code
// stands above the balance, 4 points apart, and the chevron is left out.
class EmployeeCurrencyLine : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSpacing = 12;
    static constexpr int kFlexibleMinimum = 8;
    static constexpr int kStackedSpacing = 4;

    // Takes the three labels as its children.
    EmployeeCurrencyLine(QLabel *code, QLabel *balance, QLabel *chevron, QWidget *parent = nullptr);

    // Whether the parts stand on one line at `width`.
    [[nodiscard]] bool fitsOnOneLine(int width) const;
    [[nodiscard]] bool isOneLine() const { return fitsOnOneLine(width()); }
    [[nodiscard]] QLabel *chevron() const { return m_chevron; }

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
        QRect code;
        QRect balance;
        QRect chevron; // empty when stacked
        int height = 0;
    };
    [[nodiscard]] Frames frames(int width) const;
    [[nodiscard]] int oneLineWidth() const;
    void place();

    QLabel *m_code;
    QLabel *m_balance;
    QLabel *m_chevron;
};
