/*
 * Stacks a caption header, a painted box of rows and a caption footer in one column. The header
 * and footer labels exist from the start and are only shown or hidden as their text changes, while
 * rows go straight into the box's own layout.
 */
#include "foundation/LedgerFormSection.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerLabel.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The rounded box of a section, filled with the surface colour of its palette.
class SectionBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // A 1-wide pen is centred on its path, so the half-pixel inset keeps the whole stroke
        // inside the widget: a box 100 wide is outlined from 0.5 to 99.5.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Mid), 1));
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

} // namespace

// m_rows is built on m_box, so m_box has to stay declared before it in the class.
LedgerFormSection::LedgerFormSection(QWidget *parent)
    : QWidget(parent), m_header(ledgerLabel(LedgerTextSize::TextStyle::caption, true, true, this)),
      m_box(new SectionBox(this)), m_rows(new QVBoxLayout(m_box)),
      m_footer(ledgerLabel(LedgerTextSize::TextStyle::caption, true, true, this))
{
    m_header->setFont(ledgerFont(LedgerTextSize::TextStyle::caption, QFont::DemiBold));
    // The same 12 at the sides as the rows have inside the box, so their left edges line up.
    m_header->setContentsMargins(12, 0, 12, 0);
    m_footer->setContentsMargins(12, 0, 12, 0);
    // Both start without text; a hidden widget takes no room in the column.
    m_header->hide();
    m_footer->hide();
    m_box->setForegroundRole(QPalette::Text);
    m_rows->setContentsMargins(12, 6, 12, 6);
    m_rows->setSpacing(6);

    auto *layout = edgeColumn(this, 4);
    layout->addWidget(m_header);
    layout->addWidget(m_box);
    layout->addWidget(m_footer);
}

void LedgerFormSection::setHeader(const QString &text)
{
    m_header->setText(text);
    m_header->setVisible(!text.isEmpty());
}

void LedgerFormSection::setFooter(const QString &text)
{
    m_footer->setText(text);
    m_footer->setVisible(!text.isEmpty());
}

QString LedgerFormSection::header() const
{
    return m_header->text();
}

QString LedgerFormSection::footer() const
{
    return m_footer->text();
}

void LedgerFormSection::addRow(QWidget *row)
{
    // The layout reparents the row to the box, which then deletes it.
    m_rows->addWidget(row);
}
