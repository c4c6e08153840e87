#pragma once

#include <QWidget>

// The one-point separator of figure pages and category pages: as wide as it is given, in the
// theme's rule colour of the widget's own palette, and silent to assistive technology.
class OverviewRule : public QWidget
{
    Q_OBJECT

public:
    explicit OverviewRule(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return { 0, 1 }; }
    [[nodiscard]] QSize minimumSizeHint() const override { return { 0, 1 }; }

protected:
    void paintEvent(QPaintEvent *event) override;
};
