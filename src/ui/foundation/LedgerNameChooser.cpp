#include "foundation/LedgerNameChooser.h"

#include <QAbstractItemModel>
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
