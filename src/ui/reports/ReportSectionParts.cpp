#include "reports/ReportSectionParts.h"

#include "dashboard/DashboardPageParts.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerLabel.h"
#include "foundation/SymbolIcon.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ReportSection {

namespace {

// A push button whose face is a layout of labels. A plain push button measures only its own
// (empty) text, so a layout asking for its natural width would wrap the labels into a sliver and
// reserve the height of that sliver; this one answers with what its labels need.
class FigureButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

    [[nodiscard]] QSize sizeHint() const override
    {
        const QSize own = QPushButton::sizeHint();
        if (!layout())
            return own;
        return own.expandedTo(layout()->sizeHint());
    }
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        const QSize own = QPushButton::minimumSizeHint();
        if (!layout())
            return own;
        return own.expandedTo(QSize(0, layout()->minimumSize().height()));
    }
};

// A figure button whose face may narrow to what its layout can take, so a pair on it stacks
// instead of keeping the button at its one-line width.
class PairButton : public FigureButton
{
public:
    using FigureButton::FigureButton;

    [[nodiscard]] QSize minimumSizeHint() const override
    {
        if (!layout())
            return FigureButton::minimumSizeHint();
        return layout()->totalMinimumSize();
    }
};

// Parts that answer with their natural one-line size. A word-wrapping label alone would report a
// guessed, narrower width, and an amount that can stack would report its stacked height, so a
// plain box of them would wrap a short title or leave a tall gap beside the other side.
class PairSide : public QWidget
{
public:
    explicit PairSide(Qt::Orientation orientation) : m_orientation(orientation) { }

    [[nodiscard]] QSize sizeHint() const override
    {
        const QLayout *parts = layout();
        int width = 0;
        int shown = 0;
        for (int i = 0; i < parts->count(); ++i) {
            QLayoutItem *item = parts->itemAt(i);
            if (item->isEmpty())
                continue;
            ++shown;
            const int natural
                = int(std::ceil(LedgerAdaptiveLayoutBase::answer(item, std::nullopt).width()));
            width = m_orientation == Qt::Vertical ? std::max(width, natural) : width + natural;
        }
        if (m_orientation == Qt::Horizontal)
            width += parts->spacing() * std::max(shown - 1, 0);
        const QMargins margins = parts->contentsMargins();
        width += margins.left() + margins.right();
        return { width, parts->totalHeightForWidth(width) };
    }
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        // The height follows the width it gets.
        return { layout()->totalMinimumSize().width(), 0 };
    }

private:
    Qt::Orientation m_orientation;
};

} // namespace

QLabel *text(const QString &text, TextStyle style, bool secondary,
             std::optional<QFont::Weight> weight)
{
    return DashboardPage::text(text, style, secondary, true, weight);
}

QWidget *stack(int spacing, QVBoxLayout **column)
{
    auto *box = new QWidget;
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(spacing);
    return box;
}

QWidget *pairSide(const QList<QWidget *> &parts, Qt::Orientation orientation, int spacing)
{
    auto *side = new PairSide(orientation);
    QBoxLayout *box = orientation == Qt::Vertical
        ? static_cast<QBoxLayout *>(edgeColumn(side, spacing))
        : edgeRow(side, spacing);
    for (QWidget *part : parts)
        box->addWidget(part);
    return side;
}

QPushButton *figure(const QString &label, const QString &amount, bool enabled,
                    TextStyle amountStyle, QFont::Weight weight, int minimumHeight, int spacing,
                    const std::optional<QColor> &color, const QString &below)
{
    auto *button = new FigureButton;
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(minimumHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    button->setAccessibleName(label + kDot + amount);
    auto *column = new QVBoxLayout(button);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(spacing);
    QLabel *title = text(label, TextStyle::caption, true);
    QLabel *shown = text(amount, amountStyle, false, weight);
    shown->setObjectName(QStringLiteral("amount"));
    if (color) {
        QPalette palette = shown->palette();
        palette.setColor(QPalette::WindowText, *color);
        shown->setPalette(palette);
    }
    column->addWidget(title);
    column->addWidget(shown);
    if (!below.isEmpty())
        column->addWidget(text(below, TextStyle::caption, true));
    // Figures of one row keep their labels and amounts level, whatever their neighbours hold.
    column->addStretch(1);
    for (QLabel *part : button->findChildren<QLabel *>())
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setEnabled(enabled);
    button->setMinimumHeight(std::max(minimumHeight, column->sizeHint().height()));
    return button;
}

QPushButton *amountRow(const QString &label, const QString &amount, bool enabled)
{
    auto *button = new PairButton;
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(32);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    button->setAccessibleName(label + kDot + amount);
    auto *column = new QVBoxLayout(button);
    column->setContentsMargins(4, 2, 4, 2);
    QLabel *shown = text(amount, TextStyle::subheadline, false, QFont::Medium);
    shown->setObjectName(QStringLiteral("amount"));
    shown->setWordWrap(false);
    // The chevron is a symbol of the caption-2 size, so it grows with the member's text size.
    const int side = ledgerFont(TextStyle::caption2).pixelSize();
    auto *chevron = new QLabel;
    chevron->setObjectName(QStringLiteral("chevron"));
    chevron->setPixmap(SymbolIcon::icon(QStringLiteral("chevron.right"),
                                        chevron->palette().color(QPalette::PlaceholderText))
                           .pixmap(side, side));
    // The label and the amount share a line while both fit; a long label or a wide amount puts
    // the amount under the label rather than squeezing either.
    auto *pair = new LedgerAdaptivePair(text(label, TextStyle::subheadline, true),
                                        pairSide({ shown, chevron }, Qt::Horizontal, 8), 12, 6);
    pair->setObjectName(QStringLiteral("amountPair"));
    column->addWidget(pair);
    for (QWidget *part : button->findChildren<QWidget *>())
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setEnabled(enabled);
    return button;
}

QToolButton *menuButton(const QString &text, const QString &accessibleName)
{
    auto *button = new QToolButton;
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setText(text);
    button->setAccessibleName(accessibleName);
    button->setFont(ledgerFont(TextStyle::subheadline));
    button->setMinimumHeight(32);
    button->setLayoutDirection(Qt::RightToLeft);
    button->setIcon(SymbolIcon::icon(QStringLiteral("chevron.down"),
                                     button->palette().color(QPalette::ButtonText)));
    // The chevron is a symbol of the caption-2 size, growing with the member's text size.
    const int side = ledgerFont(TextStyle::caption2).pixelSize();
    button->setIconSize(QSize(side, side));
    return button;
}

void sizeSymbolToText(QAbstractButton *button)
{
    const int side = QFontInfo(button->font()).pixelSize();
    button->setIconSize(QSize(side, side));
}

QToolButton *disclosure(const QString &text, bool shown, const QFont &font)
{
    auto *toggle = new QToolButton;
    toggle->setAutoRaise(true);
    toggle->setCheckable(true);
    toggle->setChecked(shown);
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
    toggle->setText(text);
    toggle->setFont(font);
    return toggle;
}

std::optional<FocusPlace> clear(QLayout *column)
{
    std::optional<FocusPlace> place;
    QWidget *focused = QApplication::focusWidget();
    for (int i = 0; focused && i < column->count(); ++i) {
        QWidget *section = column->itemAt(i)->widget();
        if (!section || !section->isAncestorOf(focused))
            continue;
        if (!section->objectName().isEmpty() && !focused->objectName().isEmpty())
            place = FocusPlace{ section->objectName(), focused->objectName() };
        focused->clearFocus();
        break;
    }
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    return place;
}

void restoreFocus(QLayout *column, const std::optional<FocusPlace> &place)
{
    if (!place)
        return;
    QPointer<QWidget> target;
    for (int i = 0; !target && i < column->count(); ++i) {
        QWidget *section = column->itemAt(i)->widget();
        if (section && section->objectName() == place->section)
            target = section->findChild<QWidget *>(place->control);
    }
    // The layout shows the new sections once the event loop runs again; this comes after.
    QMetaObject::invokeMethod(
        column,
        [target] {
            if (target && target->isVisible() && target->isEnabled())
                target->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

} // namespace ReportSection
