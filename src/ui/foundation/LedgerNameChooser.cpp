#include "foundation/LedgerNameChooser.h"

#include "foundation/LedgerWrappedText.h"

#include <QAbstractItemModel>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

LedgerNameChooser::LedgerNameChooser(QWidget *parent) : QComboBox(parent)
{
    // Sized by its least length, not by its contents: a box sized by its contents resizes itself
    // on a timer after its names change, whatever its layout gave it.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(kNarrowestCharacters);
    const QAbstractItemModel *names = model();
    connect(names, &QAbstractItemModel::rowsInserted, this, &QWidget::updateGeometry);
    connect(names, &QAbstractItemModel::rowsRemoved, this, &QWidget::updateGeometry);
    connect(names, &QAbstractItemModel::modelReset, this, &QWidget::updateGeometry);
    connect(names, &QAbstractItemModel::dataChanged, this, &QWidget::updateGeometry);
}

QSize LedgerNameChooser::sizeHint() const
{
    const QSize narrowest = QComboBox::sizeHint();
    int widest = 0;
    for (int row = 0; row < count(); ++row)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(row)));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize text(widest, fontMetrics().height());
    return narrowest.expandedTo(
        style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this));
}

LedgerWrappingChooser::LedgerWrappingChooser(QWidget *parent) : LedgerNameChooser(parent)
{
    setProperty(LedgerWrappedText::kStyleProperty, true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::ComboBox);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Another choice has other lines.
    connect(this, &QComboBox::currentIndexChanged, this, &QWidget::updateGeometry);
}

QSize LedgerWrappingChooser::around(QSize text) const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
}

int LedgerWrappingChooser::heightForWidth(int width) const
{
    // The lines are laid out in the field the style gives the text at this width, less the
    // pixel it keeps on either side, as LedgerStyle draws them.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, width, LedgerNameChooser::sizeHint().height());
    const int room
        = style()
              ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
              .width()
        - 2;
    const LedgerWrappedText::Lines lines(currentText(), font(), std::max(room, 1));
    // On one line it stands as any chooser does.
    const int oneLine = LedgerNameChooser::sizeHint().height();
    if (lines.lineCount() <= 1)
        return oneLine;
    return std::max(around(QSize(room, lines.size().height())).height(), oneLine);
}

QSize LedgerWrappingChooser::sizeHint() const
{
    QSize hint = LedgerNameChooser::sizeHint();
    // Laid out narrower than its longest choice, it hints at the height of its lines there.
    if (isVisible() && width() < hint.width())
        hint.setHeight(heightForWidth(width()));
    return hint;
}

void LedgerWrappingChooser::resizeEvent(QResizeEvent *event)
{
    LedgerNameChooser::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
}
