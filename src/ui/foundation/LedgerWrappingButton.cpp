#include "foundation/LedgerWrappingButton.h"

#include "foundation/LedgerWrappedText.h"

#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>

#include <algorithm>
#include <functional>

namespace {

// A width wide enough that no least width of a style's counts: what a control adds around its
// text is measured around a text this wide.
constexpr int kProbe = 1000;

// The sizes of a control drawn around a wrapping text, given how the control measures itself
// around a text block (`around`).
struct WrappedControl
{
    const QWidget *control;
    QString text;
    std::function<QSize(QSize)> around;

    [[nodiscard]] QSize oneLine() const
    {
        return around(
            LedgerWrappedText::Lines(text, control->font(), LedgerWrappedText::kUnbounded).size());
    }

    [[nodiscard]] int heightForWidth(int width) const
    {
        const int room = width - (around(QSize(kProbe, 0)).width() - kProbe);
        return std::max(
            around(LedgerWrappedText::Lines(text, control->font(), room).size()).height(),
            control->minimumHeight());
    }

    // On one line; laid out narrower than that, a control whose height its size policy fixes to
    // its hint hints at the height of its lines there.
    [[nodiscard]] QSize sizeHint() const
    {
        QSize hint = oneLine();
        if (control->isVisible() && control->width() < hint.width())
            hint.setHeight(heightForWidth(control->width()));
        return hint.expandedTo(control->minimumSize());
    }

    [[nodiscard]] QSize minimumSizeHint() const
    {
        const QSize line
            = LedgerWrappedText::Lines(text, control->font(), LedgerWrappedText::kUnbounded).size();
        return around(
            QSize(LedgerWrappedText::narrowestWidth(text, control->font()), line.height()));
    }
};

// The sizes of `control`, which measures itself around its lines with its `around`.
template <class Control> WrappedControl wrapped(const Control *control)
{
    control->ensurePolished();
    return WrappedControl{ control, control->text(), [control](QSize text) {
                              return control->around(text);
                          } };
}

// A push button's or check box's text block with its icon beside it, as QPushButton and
// QCheckBox measure their contents: the icon, 4 points, then the text.
QSize besideIcon(const QAbstractButton *button, const QStyleOptionButton &option, QSize text)
{
    if (!button->icon().isNull()) {
        text.rwidth() += option.iconSize.width() + (button->text().isEmpty() ? 0 : 4);
        text.setHeight(std::max(text.height(), option.iconSize.height()));
    }
    return text;
}

void wrapsText(QWidget *control, QSizePolicy::ControlType type,
               QSizePolicy::Policy horizontal = QSizePolicy::Preferred)
{
    control->setProperty(LedgerWrappedText::kStyleProperty, true);
    // Narrower than its one line where the place is; as tall as its lines at that width.
    QSizePolicy policy(horizontal, QSizePolicy::Fixed, type);
    policy.setHeightForWidth(true);
    control->setSizePolicy(policy);
}

} // namespace

LedgerWrappingButton::LedgerWrappingButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    wrapsText(this, QSizePolicy::PushButton);
}

QSize LedgerWrappingButton::around(QSize text) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, besideIcon(this, option, text),
                                     this);
}

QSize LedgerWrappingButton::sizeHint() const
{
    return wrapped(this).sizeHint();
}

QSize LedgerWrappingButton::minimumSizeHint() const
{
    return wrapped(this).minimumSizeHint();
}

int LedgerWrappingButton::heightForWidth(int width) const
{
    return wrapped(this).heightForWidth(width);
}

void LedgerWrappingButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
}

LedgerWrappingCheckBox::LedgerWrappingCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
    wrapsText(this, QSizePolicy::CheckBox);
}

QSize LedgerWrappingCheckBox::around(QSize text) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_CheckBox, &option, besideIcon(this, option, text),
                                     this);
}

QSize LedgerWrappingCheckBox::sizeHint() const
{
    return wrapped(this).sizeHint();
}

QSize LedgerWrappingCheckBox::minimumSizeHint() const
{
    return wrapped(this).minimumSizeHint();
}

int LedgerWrappingCheckBox::heightForWidth(int width) const
{
    return wrapped(this).heightForWidth(width);
}

void LedgerWrappingCheckBox::resizeEvent(QResizeEvent *event)
{
    QCheckBox::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
}

bool LedgerWrappingCheckBox::hitButton(const QPoint &position) const
{
    return rect().contains(position);
}

LedgerWrappingToolButton::LedgerWrappingToolButton(QWidget *parent) : QToolButton(parent)
{
    // A tool button keeps to its content: it narrows, but never stretches past its one line.
    wrapsText(this, QSizePolicy::ToolButton, QSizePolicy::Maximum);
}

QSize LedgerWrappingToolButton::around(QSize text) const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // As QToolButton measures its contents: the text with a space's room either side, after
    // the icon and 4 points.
    text.rwidth() += 2 * fontMetrics().horizontalAdvance(QLatin1Char(' '));
    QSize contents = text;
    if (option.toolButtonStyle != Qt::ToolButtonTextOnly && !icon().isNull()) {
        contents.rwidth() += option.iconSize.width() + 4;
        contents.setHeight(std::max(text.height(), option.iconSize.height()));
    }
    return style()->sizeFromContents(QStyle::CT_ToolButton, &option, contents, this);
}

QSize LedgerWrappingToolButton::sizeHint() const
{
    return wrapped(this).sizeHint();
}

QSize LedgerWrappingToolButton::minimumSizeHint() const
{
    return wrapped(this).minimumSizeHint();
}

int LedgerWrappingToolButton::heightForWidth(int width) const
{
    return wrapped(this).heightForWidth(width);
}

void LedgerWrappingToolButton::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
}
