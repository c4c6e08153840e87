#pragma once

#include <QToolButton>

// The title of a group that opens and closes: a chevron before the button's own symbol and text
// that points onward while the group is closed and turns down while it is open. The open state
// is the checked state; the button is drawn flat, without a pressed look, and its chevron follows
// the size of its text, drawn heavy in the muted colour.
class LedgerDisclosureButton : public QToolButton
{
    Q_OBJECT

public:
    explicit LedgerDisclosureButton(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    // The chevron's side: 0.7 of the text's pixel size, as a caption's mark beside a title.
    [[nodiscard]] int chevronSide() const;
    // Where the chevron is drawn, in the button's coordinates.
    [[nodiscard]] QRect chevronRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The chevron's room before the label: its side and 6 points after it.
    [[nodiscard]] int chevronRoom() const;
};
