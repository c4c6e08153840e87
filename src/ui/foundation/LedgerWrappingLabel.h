#pragma once

#include <QFont>
#include <QLabel>
#include <QRectF>
#include <QString>

class QPainter;

// Texts a member gives (names above all) wrap between words and, where one word is wider than
// its line, inside the word: a name typed without spaces must not widen what holds it.
namespace LedgerWrappedText {

// The height of `text` in `font` laid out over lines `width` wide.
[[nodiscard]] int height(const QString &text, const QFont &font, int width);
// Draws `text` over lines as wide as `rect`, aligned within it horizontally by `alignment` and
// vertically at its top, its centre or its bottom.
void draw(QPainter *painter, const QRectF &rect, const QString &text, const QFont &font,
          Qt::Alignment alignment);

} // namespace LedgerWrappedText

// A plain-text label that wraps as LedgerWrappedText does. Its natural width is its text on one
// line; it can narrow to a single character, its height following its width.
class LedgerWrappingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LedgerWrappingLabel(const QString &text = QString(), QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
