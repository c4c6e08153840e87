/*
 * Builds a row from a title, a detail label and a check box, and keeps no copy of their state:
 * setOn and isOn go straight to the box, and title and detail are read back from the labels. A
 * left-button release on the row is turned into a click on the box, so both ways of flipping it
 * end in the box's clicked signal, which is passed on as toggled.
 */
#include "shared/PermissionToggleRow.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerWrappingLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

PermissionToggleRow::PermissionToggleRow(QWidget *parent)
    : PermissionToggleRow(DetailPlacement::below, parent)
{
}

PermissionToggleRow::PermissionToggleRow(DetailPlacement placement, QWidget *parent)
    : QWidget(parent), m_title(new LedgerWrappingLabel(QString(), this)),
      m_detail(ledgerLabel(LedgerTextSize::TextStyle::caption, true, true, this)),
      m_switch(new QCheckBox(this))
{
    setMinimumHeight(44);
    // A member's or an account's name, which may run long without a space.
    m_title->setFont(ledgerFont(LedgerTextSize::TextStyle::subheadline));
    m_detail->hide();
    // The box's clicked signal is used because setChecked does not emit it, whereas the box's own
    // toggled signal would also fire when setOn changes the state.
    connect(m_switch, &QCheckBox::clicked, this, &PermissionToggleRow::toggled);

    auto *layout = edgeRow(this, 12);
    if (placement == DetailPlacement::beside) {
        auto *texts = new QWidget(this);
        auto *line
            = new LedgerAdaptiveLineLayout(AdaptiveGeometry::Arrangement::leading, 8, 3, texts);
        line->setLineAlignment(AdaptiveGeometry::LineAlignment::centre);
        line->addWidget(m_title);
        line->addWidget(m_detail);
        layout->addWidget(texts, 1);
    } else {
        auto *texts = new QVBoxLayout;
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(3);
        texts->addWidget(m_title);
        texts->addWidget(m_detail);
        layout->addLayout(texts, 1);
    }
    layout->addSpacing(8);
    layout->addWidget(m_switch, 0, Qt::AlignVCenter);
}

void PermissionToggleRow::setTitle(const QString &title)
{
    m_title->setText(title);
    m_switch->setAccessibleName(title);
}

void PermissionToggleRow::setTitleStyle(LedgerTextSize::TextStyle style)
{
    m_title->setFont(ledgerFont(style));
}

void PermissionToggleRow::setDetail(const std::optional<QString> &detail)
{
    // An empty string is still a detail: the label is shown without text and detail() returns an
    // empty string. Only nullopt hides it.
    m_detail->setText(detail.value_or(QString()));
    m_detail->setVisible(detail.has_value());
}

void PermissionToggleRow::setOn(bool on)
{
    m_switch->setChecked(on);
}

bool PermissionToggleRow::isOn() const
{
    return m_switch->isChecked();
}

QString PermissionToggleRow::title() const
{
    return m_title->text();
}

std::optional<QString> PermissionToggleRow::detail() const
{
    // isHidden reports the label's own hide flag. isVisible would also be false while a parent is
    // not yet shown, and a detail set before then would be lost to the caller.
    if (m_detail->isHidden())
        return std::nullopt;
    return m_detail->text();
}

void PermissionToggleRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the row gives the user a way to back out of a press. click() flips the box
    // and emits clicked, so the row needs no signal of its own here.
    if (event->button() == Qt::LeftButton && m_switch->isEnabled() && rect().contains(event->pos()))
        m_switch->click();
    QWidget::mouseReleaseEvent(event);
}
