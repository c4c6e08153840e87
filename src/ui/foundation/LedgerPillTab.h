#pragma once

#include "foundation/LedgerTheme.h"

#include <QAbstractButton>
#include <QColor>

// A tab drawn as a pill: the shown tab's title in the accent colour on the selected fill, a
// rounded rectangle; every other tab's title in the muted colour on no fill. The title is in the
// subheadline font at medium weight, with `padding` on either side of it, and wraps (inside a
// word wider than the tab too) rather than being cut. A page's tabs choose one of its views; a
// list of choices (the icon groups) takes the same look with a shape of its own.
class LedgerPillTab : public QAbstractButton
{
    Q_OBJECT

public:
    struct Shape
    {
        int padding; // beside the title, on either side
        qreal radius = 6; // of the shown tab's fill
        int minimumHeight = 36;
        Qt::Alignment alignment = Qt::AlignHCenter; // of the title between its paddings
        bool idleInInk = false; // an unchosen entry in ink, not muted
    };

    // The title's colour and the fill behind it.
    struct Look
    {
        QColor text;
        QColor fill; // transparent where the tab has none
    };
    [[nodiscard]] static Look look(const Shape &shape, bool shown, LedgerTheme::ColorScheme scheme);

    LedgerPillTab(const QString &title, const Shape &shape, QWidget *parent = nullptr);

    [[nodiscard]] const Shape &shape() const { return m_shape; }
    // The title's font; the subheadline style at medium weight unless a list asks for another.
    [[nodiscard]] virtual QFont titleFont() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shape m_shape;
};
