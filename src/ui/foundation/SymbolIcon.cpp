/*
 * Turns a symbol name into a tinted pixmap, at a fixed size or on demand through a QIcon. The
 * icon's engine keeps just the name and colour and calls the pixmap functions whenever Qt paints.
 * These look in the shared QPixmapCache first; on a miss the SVG is read, its strokes are adjusted
 * to the weight, and the result is rendered and tinted.
 */
#include "foundation/SymbolIcon.h"

#include "catalog/SymbolTable.h"

#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cmath>

namespace {

QString cacheKey(const QString &symbol, const QSize &device, const QColor &color,
                 QFont::Weight weight)
{
    // Keyed by device pixels, not by ratio: 16 at ratio 2 and 32 at ratio 1 share one entry.
    return QStringLiteral("symbol:%1:%2x%3:%4:%5")
        .arg(symbol)
        .arg(device.width())
        .arg(device.height())
        .arg(color.rgba(), 8, 16, QLatin1Char('0'))
        .arg(int(weight));
}

// The drawings' stroke for `weight`: the regular weight keeps the drawing's own, each step of
// weight above it thickens the line by a fifth.
QByteArray weighted(const QString &resource, QFont::Weight weight)
{
    QFile file(resource);
    // An empty result makes the renderer in render() invalid, which sends it to the fallback
    // drawing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray drawing = file.readAll();
    if (weight == QFont::Normal)
        return drawing;
    static const QRegularExpression stroke(QStringLiteral("stroke-width=\"([0-9.]+)\""));
    QString text = QString::fromUtf8(drawing);
    QString result;
    qsizetype last = 0;
    auto matches = stroke.globalMatch(text);
    // Bold is 300 above Normal, so the factor is 1.6 and a stroke of 1.5 becomes 2.4; weights
    // below Normal thin the line.
    const double factor = 1.0 + 0.2 * (int(weight) - int(QFont::Normal)) / 100.0;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += text.mid(last, match.capturedStart() - last);
        result += QStringLiteral("stroke-width=\"%1\"")
                      .arg(match.captured(1).toDouble() * factor, 0, 'g', 4);
        last = match.capturedEnd();
    }
    result += text.mid(last);
    return result.toUtf8();
}

// The drawings carry one colour ("currentColor"); painting the tint over them with SourceIn
// keeps their shape and antialiasing and replaces the colour whatever the file says.
QImage render(const QString &symbol, const QSize &device, const QColor &color, QFont::Weight weight)
{
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the SourceIn fill would tint whatever alpha
    // they had.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(weighted(SymbolTable::resourcePathOrFallback(symbol), weight));
    if (!renderer.isValid())
        renderer.load(weighted(SymbolTable::kFallbackResource, weight));
    // The largest centred square: a 40x24 device size draws 24x24 at x 8, y 0.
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

    // Mode and state are ignored, so a disabled or selected icon keeps the same colour.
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
    return pixmap(symbol, size, color, devicePixelRatio, QFont::Normal);
}

QPixmap pixmap(const QString &symbol, const QSize &size, const QColor &color,
               qreal devicePixelRatio, QFont::Weight weight)
{
    if (size.isEmpty() || devicePixelRatio <= 0)
        return {};
    // Rounded up so a fractional ratio never yields too few pixels: 15 at 1.5 is 22.5 and becomes
    // 23.
    const QSize device(int(std::ceil(size.width() * devicePixelRatio)),
                       int(std::ceil(size.height() * devicePixelRatio)));
    const QString key = cacheKey(symbol, device, color, weight);
    QPixmap cached;
    if (!QPixmapCache::find(key, &cached)) {
        cached = QPixmap::fromImage(render(symbol, device, color, weight));
        QPixmapCache::insert(key, cached);
    }
    // Set on the local copy after the insert; the pixmap detaches, so the cached entry stays free
    // of any one caller's ratio.
    cached.setDevicePixelRatio(devicePixelRatio);
    return cached;
}

QIcon icon(const QString &symbol, const QColor &color)
{
    // QIcon takes ownership of the engine.
    return QIcon(new SymbolIconEngine(symbol, color));
}

} // namespace SymbolIcon
