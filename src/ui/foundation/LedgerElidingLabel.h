#pragma once

#include <QLabel>

// A plain-text label held to one line, for a text its page limits to one line: where its place
// is narrower than the text, the end gives way to an ellipsis instead of the label widening its
// place. It asks for its whole text's width and makes do with a few characters. text() and what
// assistive technology reads stay the whole text, and so does the tooltip while the text is
// shortened. Never for a figure (an amount, a count, a date), which must show whole.
class LedgerElidingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LedgerElidingLabel(QWidget *parent = nullptr);
    explicit LedgerElidingLabel(const QString &text, QWidget *parent = nullptr);

    // The narrowest the label becomes while its text is longer than this many average
    // characters; a shorter text keeps its own width.
    static constexpr int kMinimumCharacters = 4;

    // Whether the label shows its text shortened at its current width.
    [[nodiscard]] bool isElided() const;
    // The text as the label shows it at its current width.
    [[nodiscard]] QString shownText() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QRect textArea() const;
    // The text on one line: a line break reads as a space.
    [[nodiscard]] QString oneLine() const;
};
