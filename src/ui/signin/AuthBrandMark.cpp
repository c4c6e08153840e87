#include "signin/AuthBrandMark.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

AuthBrandMark::AuthBrandMark(QWidget *parent) : AuthBrandMark(kResource, parent) { }

AuthBrandMark::AuthBrandMark(const QString &resource, QWidget *parent)
    : QWidget(parent), m_renderer(new QSvgRenderer(this))
{
    // A missing resource only leaves the renderer invalid; the square keeps its place.
    if (QFile::exists(resource))
        m_renderer->load(resource);
    setAccessibleName(QString());
    setFocusPolicy(Qt::NoFocus);
}

bool AuthBrandMark::hasDrawing() const
{
    return m_renderer->isValid();
}

QSize AuthBrandMark::sizeHint() const
{
    return { kDefaultSide, kDefaultSide };
}

void AuthBrandMark::paintEvent(QPaintEvent *)
{
    if (!m_renderer->isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaled proportionally into the middle of the square the layout gave.
    QSizeF drawing = m_renderer->defaultSize();
    drawing.scale(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF target((width() - drawing.width()) / 2, (height() - drawing.height()) / 2,
                        drawing.width(), drawing.height());
    m_renderer->render(&painter, target);
}
