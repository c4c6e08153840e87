#pragma once

#include <QTimer>
#include <QWidget>

class QPainter;

// A small spinning indicator: an open arc that turns while the widget is shown, drawn in the
// secondary text colour of its palette.
class LedgerActivityIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit LedgerActivityIndicator(QWidget *parent = nullptr, int side = 14);

    [[nodiscard]] QSize sizeHint() const override { return { m_side, m_side }; }

    // The arc itself, for controls that draw the indicator inside their own face.
    static void paintArc(QPainter &painter, const QRectF &area, int angle, const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer m_turn;
    int m_angle = 0;
    int m_side;
};
