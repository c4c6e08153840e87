#pragma once

#include <QComboBox>

// A chooser of names members give (participants, recipients, accounts). It asks for the width of
// its longest name, so a name shows whole where its row has room, but narrows to a few characters
// where the row is narrower, showing the chosen name cut with an ellipsis rather than widening
// its sheet past the edge; the list it opens shows every name whole. Its width follows its
// names as they change, through its layout only: unlike a box that adjusts to its contents, it
// never resizes itself a moment after a name is added, past the place its layout gave it.
class LedgerNameChooser : public QComboBox
{
    Q_OBJECT

public:
    // How many average characters the chooser keeps at its narrowest.
    static constexpr int kNarrowestCharacters = 8;

    explicit LedgerNameChooser(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
};

// A name chooser whose chosen text wraps onto more lines where its place is narrower than the
// text, and grows in height for it, instead of ending in an ellipsis: a choice whose last part
// is a figure (a period and its day) keeps that figure whatever the length of the name before
// it. Drawn by LedgerStyle, which lays the text out as LedgerWrappedText does.
class LedgerWrappingChooser : public LedgerNameChooser
{
    Q_OBJECT

public:
    explicit LedgerWrappingChooser(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    // The chooser around a text block of `text`: how it measures itself around its lines.
    [[nodiscard]] QSize around(QSize text) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
