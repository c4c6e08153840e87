#pragma once

#include <QAbstractButton>

class QPainter;

// A grid cell of the category pages: a symbol over a name that wraps as far as it needs, drawn
// by the subclass. The grid gives it its width; its height follows that width.
class CategorySymbolButton : public QAbstractButton
{
    Q_OBJECT

public:
    CategorySymbolButton(const QString &name, double labelSize, QWidget *parent = nullptr);

    // The grid decides the width; the hint only gives the height of a narrow cell.
    [[nodiscard]] QSize sizeHint() const override { return { 44, heightForWidth(72) }; }
    [[nodiscard]] QSize minimumSizeHint() const override { return { 44, 44 }; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }

protected:
    // The name's font: the item label size of the page.
    [[nodiscard]] QFont nameFont() const;
    // The height the name takes, wrapped within `width`.
    [[nodiscard]] int nameHeight(int width) const;
    // Draws the name over lines as wide as `rect`, centred, from its top: the lines
    // `nameHeight` measures, breaking inside a word wider than the line.
    void drawName(QPainter *painter, const QRect &rect) const;

private:
    double m_labelSize;
};
