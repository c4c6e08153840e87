#pragma once

#include "foundation/LedgerTextSize.h"

#include <QAbstractButton>
#include <QFont>

#include <initializer_list>
#include <optional>

class QLabel;
class QLayout;
class QScrollArea;
class QVBoxLayout;

// The pieces the two first pages (the company summary and a member's own workspace) are built
// of: a scrolling page, its content column, labels in a text style and rows that are one button.
namespace DashboardPage {

// A whole row that is one button, shaded while hovered, pressed or focused, with the style's
// ring around it while the keyboard brought the focus there; its texts never take the click.
class RowButton : public QAbstractButton
{
public:
    explicit RowButton(QWidget *parent = nullptr);
    // Lets clicks on the row's children reach the row; call once the row is filled.
    void finish();

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The least height of a row or control a pointer or finger taps.
constexpr int kTapHeight = 44;

// A label in a text style, secondary or not, wrapping or not, in `weight` when given.
[[nodiscard]] QLabel *text(const QString &text, LedgerTextSize::TextStyle style, bool secondary,
                           bool wraps, std::optional<QFont::Weight> weight = std::nullopt);

// Texts placed at the top of one row stand on one first baseline: each is lowered by how much
// less it rises above that baseline than the tallest of them.
void onFirstBaseline(std::initializer_list<QLabel *> texts);

// A widget holding `layout` without margins.
[[nodiscard]] QWidget *plain(QLayout *layout);

// Lays `page` out as one borderless scroll area on the base colour that scrolls vertically only,
// the content replaced on each redraw (DashboardKeys::replaceContent).
void fillWithScroll(QWidget *page, QScrollArea *scroll);

// A fresh content widget named `name` and its column, with the first pages' margins and spacing.
[[nodiscard]] QWidget *content(const QString &name, QVBoxLayout **column);

} // namespace DashboardPage
