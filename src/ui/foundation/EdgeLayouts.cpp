/*
 * Builds the column and the row through one template, so both get zero margins and the caller's
 * spacing alike.
 */
#include "foundation/EdgeLayouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

template <typename Box> Box *edgeBox(QWidget *owner, int spacing)
{
    // Given an owner, the box installs itself as that widget's layout.
    auto *box = new Box(owner);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    return box;
}

} // namespace

QVBoxLayout *edgeColumn(QWidget *owner, int spacing)
{
    return edgeBox<QVBoxLayout>(owner, spacing);
}

QHBoxLayout *edgeRow(QWidget *owner, int spacing)
{
    return edgeBox<QHBoxLayout>(owner, spacing);
}
