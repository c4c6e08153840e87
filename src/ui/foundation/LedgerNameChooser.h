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
