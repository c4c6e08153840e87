#include "shared/DashboardPanel.h"

#include "foundation/LedgerTheme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

DashboardPanel::DashboardPanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kInset, kInset, kInset, kInset);
    layout->setSpacing(0);
}

void DashboardPanel::setContent(QWidget *content)
{
    if (m_content == content)
        return;
    if (m_content) {
        layout()->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = content;
    // The content keeps to the top of a taller panel through its own alignment, not the
    // layout's: an aligned layout is held at its size hint, so content whose height follows its
    // width (wrapped names) would be given its one-line height and drawn over what follows.
    if (content)
        static_cast<QVBoxLayout *>(layout())->addWidget(content, 0, Qt::AlignTop);
}

void DashboardPanel::setInset(int inset)
{
    layout()->setContentsMargins(inset, inset, inset, inset);
}

void DashboardPanel::setRecessed(bool recessed)
{
    m_recessed = recessed;
    update();
}

QColor DashboardPanel::fillColor(const QPalette &palette)
{
    return LedgerTheme::surface(LedgerTheme::scheme(palette));
}

QColor DashboardPanel::borderColor(const QPalette &palette)
{
    QColor color = LedgerTheme::rule(LedgerTheme::scheme(palette));
    color.setAlphaF(color.alphaF() * kBorderOpacity);
    return color;
}

void DashboardPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_recessed) {
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(box, LedgerTheme::background(LedgerTheme::scheme(palette())));
        return;
    }
    // The border is drawn inside the edge: the outline sits half a line width in.
    const qreal half = kBorderWidth / 2.0;
    const QRectF shape = QRectF(rect()).adjusted(half, half, -half, -half);
    QPainterPath path;
    path.addRoundedRect(shape, kCornerRadius - half, kCornerRadius - half);
    painter.fillPath(path, fillColor(palette()));
    painter.setPen(QPen(borderColor(palette()), kBorderWidth));
    painter.drawPath(path);
}

void DashboardPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        update();
    QFrame::changeEvent(event);
}

DashboardPanel *dashboardPanel(QWidget *content, QWidget *parent)
{
    auto *panel = new DashboardPanel(parent);
    panel->setContent(content);
    return panel;
}
