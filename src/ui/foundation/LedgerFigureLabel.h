#pragma once

#include "foundation/LedgerWrappingLabel.h"

// An amount, or another text of figures, already formatted and in a font of its own. A figure is
// never shortened nor split: wider than its place, the text wraps at its blanks only (a currency
// code goes above its figure), and a figure wider than a whole line is drawn smaller, just small
// enough to stand whole on it.
class LedgerFigureLabel : public LedgerWrappingLabel
{
public:
    LedgerFigureLabel(const QString &figures, const QFont &font, QWidget *parent = nullptr);

    // The text as given, without what keeps its figures whole.
    [[nodiscard]] QString figures() const { return m_figures; }
    // Shows other figures in the same font, kept whole as the first were.
    void setFigures(const QString &figures);
    // The font the figures take wherever they fit.
    [[nodiscard]] QFont fullFont() const { return m_font; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The font the figures are drawn in where the text has `width`.
    [[nodiscard]] QFont fontAt(int width) const;
    [[nodiscard]] int sides() const;

    QString m_figures;
    QFont m_font;
};
