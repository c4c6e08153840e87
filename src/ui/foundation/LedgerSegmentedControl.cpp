/*
 * Lines up checkable buttons in a row, with an exclusive button group holding the choice; a
 * segment's index is its id in that group.
 */
#include "foundation/LedgerSegmentedControl.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerTextSize.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

LedgerSegmentedControl::LedgerSegmentedControl(QWidget *parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    edgeRow(this, 0);
}

QAbstractButton *LedgerSegmentedControl::addSegment(const QString &title)
{
    auto *segment = new QPushButton(title, this);
    segment->setCheckable(true);
    segment->setFont(LedgerTextSize::font(LedgerTextSize::TextStyle::body));
    segment->setAccessibleName(title);
    segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The count is taken before the button joins, so the first segment gets id 0 and the third id
    // 2.
    m_group->addButton(segment, int(m_group->buttons().size()));
    static_cast<QHBoxLayout *>(layout())->addWidget(segment, 1);
    return segment;
}

void LedgerSegmentedControl::setCurrentIndex(int index)
{
    // An index without a segment leaves the choice unchanged.
    if (QAbstractButton *chosen = m_group->button(index))
        chosen->setChecked(true);
}

int LedgerSegmentedControl::currentIndex() const
{
    // Gives -1 while no segment is checked.
    return m_group->checkedId();
}

QAbstractButton *LedgerSegmentedControl::segment(int index) const
{
    return m_group->button(index);
}
