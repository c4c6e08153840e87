#include "foundation/SymbolIcon.h"

#include "catalog/SymbolTable.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <cmath>

namespace {

QString cacheKey(const QString &symbol, const QSize &device, const QColor &color)
{
    return QStringLiteral("symbol:%1:%2x%3:%4")
        .arg(symbol)
        .arg(device.width())
        .arg(device.height())
        .arg(color.rgba(), 8, 16, QLatin1Char('0'));
}

// The drawings carry one colour ("currentColor"); painting the tint over them with SourceIn
// keeps their shape and antialiasing and replaces the colour whatever the file says.
QImage render(const QString &symbol, const QSize &device, const QColor &color)
{
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(SymbolTable::resourcePathOrFallback(symbol));
    if (!renderer.isValid())
        renderer.load(SymbolTable::kFallbackResource);
    const qreal side = std::min(device.width(), device.height());
    const QRectF target((device.width() - side) / 2.0, (device.height() - side) / 2.0, side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, target);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    return image;
}

class SymbolIconEngine final : public QIconEngine
{
public:
    SymbolIconEngine(QString symbol, QColor color)
        : m_symbol(std::move(symbol)), m_color(std::move(color))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, SymbolIcon::pixmap(m_symbol, rect.size(), m_color, ratio));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return SymbolIcon::pixmap(m_symbol, size, m_color);
    }

    QIconEngine *clone() const override { return new SymbolIconEngine(m_symbol, m_color); }

private:
    QString m_symbol;
    QColor m_color;
};

} // namespace

namespace SymbolIcon {

QPixmap pixmap(const QString &symbol, const QSize &size, const QColor &color,
               qreal devicePixelRatio)
{
    if (size.isEmpty() || devicePixelRatio <= 0)
        return {};
    const QSize device(int(std::ceil(size.width() * devicePixelRatio)),
                       int(std::ceil(size.height() * devicePixelRatio)));
    const QString key = cacheKey(symbol, device, color);
    QPixmap cached;
    if (!QPixmapCache::find(key, &cached)) {
        cached = QPixmap::fromImage(render(symbol, device, color));
        QPixmapCache::insert(key, cached);
    }
    cached.setDevicePixelRatio(devicePixelRatio);
    return cached;
}

QIcon icon(const QString &symbol, const QColor &color)
{
    return QIcon(new SymbolIconEngine(symbol, color));
}

} // namespace SymbolIcon
