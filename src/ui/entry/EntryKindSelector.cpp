/*
 * Offers the kinds of entry as buttons and sets the one clicked on the form's model. A click
 * changes the model alone; titles, colors and the selection follow when render() reads the model
 * back. Kinds the member may not record are disabled with the reason as their tooltip, and an
 * opening entry shows a hint in place of the buttons. The buttons measure their own wrapped
 * titles, and those widths decide between one row and two columns.
 */
#include "entry/EntryKindSelector.h"

#include "entry/TransactionFormModel.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerSheet.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/ShellFonts.h"
#include "foundation/TransactionColors.h"
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kButtonSpacing = 4;
constexpr int kTextPadding = 6;

QFont buttonFont(const QFont &base)
{
    return ShellFonts::sized(base, LedgerTextSize::points(LedgerTextSize::TextStyle::subheadline),
                             QFont::Medium);
}

QLabel *captionLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(LedgerTextSize::font(label->font(), LedgerTextSize::TextStyle::caption));
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

EntryKindButton::EntryKindButton(const QString &kind, QWidget *parent)
    : QAbstractButton(parent), m_kind(kind)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setProperty(LedgerSheet::kSwitchesViewProperty, true);
    setProperty(LedgerWrappedText::kStyleProperty, true);
    // Its height follows its width: a fixed height would hold it to the height of its title on
    // one line, which a title wrapped onto two at a larger text size needs more than. In a row
    // the buttons take the height of the tallest.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void EntryKindButton::setSelectedKind(bool selected, const QColor &kindColor)
{
    // Painting goes by m_selected, because a click on a checkable button flips the checked state
    // by itself; setChecked brings the two back in step.
    m_selected = selected;
    m_color = kindColor;
    setChecked(selected);
    update();
}

QSize EntryKindButton::sizeHint() const
{
    const int width = LedgerWrappedText::naturalWidth(text(), buttonFont(font())) + 16;
    return QSize(width, heightForWidth(width));
}

QSize EntryKindButton::minimumSizeHint() const
{
    // The small width lets the grid squeeze a button below its title's natural width, so that the
    // title wraps instead of widening the form.
    return QSize(10, 44);
}

int EntryKindButton::heightForWidth(int width) const
{
    // The 8 pixels are the 4 on either side that paintEvent leaves free; the two must agree or a
    // title would wrap differently than measured. A text 40 high needs 52 with its padding, while
    // a short one ends at the minimum of 44.
    const int textHeight
        = LedgerWrappedText::height(text(), buttonFont(font()), std::max(width - 8, 1));
    const int labelHeight
        = std::max(int(std::ceil(LedgerTextSize::scaled(36))), textHeight + 2 * kTextPadding);
    return std::max(44, labelHeight);
}

void EntryKindButton::paintEvent(QPaintEvent *)
{
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so that a line one pixel wide fills whole pixels and is not cut off at
    // the edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_selected) {
        QColor fill = m_color;
        fill.setAlphaF(scheme == LedgerTheme::ColorScheme::dark ? 0.12 : 0.06);
        painter.setBrush(fill);
        painter.setPen(QPen(m_color, 1));
    } else {
        painter.setBrush(LedgerTheme::background(scheme));
        painter.setPen(Qt::NoPen);
    }
    painter.drawRoundedRect(frame, 6, 6);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(LedgerTheme::accent(scheme), 2));
        painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 6, 6);
    }
    QColor ink = m_selected ? m_color : LedgerTheme::muted(scheme);
    if (!isEnabled())
        ink.setAlphaF(0.45);
    painter.setPen(ink);
    LedgerWrappedText::draw(&painter, rect().adjusted(4, kTextPadding, -4, -kTextPadding), text(),
                            buttonFont(font()), Qt::AlignCenter);
}

EntryKindSelector::EntryKindSelector(TransactionFormModel &model, QWidget *parent)
    : QWidget(parent), m_model(model), m_buttonBox(new QWidget(this)),
      m_grid(new QGridLayout(m_buttonBox)), m_availability(captionLabel(this)),
      m_permission(captionLabel(this)), m_opening(captionLabel(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(kButtonSpacing);
    m_grid->setVerticalSpacing(kButtonSpacing);
    for (const QString &kind : TransactionFormModel::pickerKinds()) {
        auto *button = new EntryKindButton(kind, m_buttonBox);
        // The kind is captured by value, as the loop's reference is gone by the time of a click.
        connect(button, &QAbstractButton::clicked, this, [this, kind] { m_model.setKind(kind); });
        m_buttons.append(button);
    }
    auto *layout = edgeColumn(this, 4);
    layout->addWidget(m_opening);
    layout->addWidget(m_buttonBox);
    layout->addWidget(m_availability);
    layout->addWidget(m_permission);
    arrange(width());
}

void EntryKindSelector::render()
{
    const QString locale = m_model.locale();
    const bool opening = m_model.kind() == QLatin1String("opening");
    m_opening->setVisible(opening);
    m_opening->setText(EntryWords::text(QStringLiteral("openingHint"), locale));
    m_buttonBox->setVisible(!opening);

    const QStringList available = m_model.availableKinds();
    const QString permission = EntryCopy::text(QStringLiteral("entryTypePermissionHint"), locale);
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    for (EntryKindButton *button : std::as_const(m_buttons)) {
        const QString title = m_model.kindTitle(button->kind());
        const bool usable = available.contains(button->kind());
        button->setText(title);
        button->setEnabled(usable);
        button->setToolTip(usable ? title : permission);
        button->setAccessibleName(title);
        button->setAccessibleDescription(usable ? QString() : permission);
        button->setSelectedKind(button->kind() == m_model.kind(),
                                entryKindColor(m_model.store(), button->kind(), scheme));
        // The new title may need another size, which the layout has to ask for again.
        button->updateGeometry();
    }
    const bool missing = available.size() < 4;
    m_availability->setVisible(!opening && missing);
    m_permission->setVisible(!opening && missing);
    m_availability->setText(m_model.availabilityLine());
    m_permission->setText(permission);
    // New titles change the natural widths, so the arrangement can change without a resize.
    arrange(width());
}

void EntryKindSelector::arrange(int width)
{
    int natural = 0;
    for (EntryKindButton *button : std::as_const(m_buttons))
        natural += button->sizeHint().width();
    // Three gaps lie between four buttons: at 100 pixels each they need 412. A width not yet known
    // counts as enough for one row.
    const bool oneRow = width <= 0 || natural + 3 * kButtonSpacing <= width;
    // The count is 0 on the first call, so the buttons are placed even when m_oneRow already
    // matches.
    if (oneRow == m_oneRow && m_grid->count() == m_buttons.size())
        return;
    m_oneRow = oneRow;
    // This takes the buttons out of the grid only; they remain children of the box and are placed
    // again below.
    for (EntryKindButton *button : std::as_const(m_buttons))
        m_grid->removeWidget(button);
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        const int row = oneRow ? 0 : int(i / 2);
        const int column = oneRow ? int(i) : int(i % 2);
        m_grid->addWidget(m_buttons[i], row, column);
    }
    // In two columns the last two get no stretch, or they would take up width while empty after a
    // change from one row.
    for (int column = 0; column < 4; ++column)
        m_grid->setColumnStretch(column, oneRow || column < 2 ? 1 : 0);
}

void EntryKindSelector::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width());
}
