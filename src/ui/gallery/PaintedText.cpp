#include "gallery/PaintedText.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace PaintedText {

namespace {

// A piece of text as the painter hands it to its engine: one run of one font on one baseline.
struct Piece
{
    QString text;
    qreal baseline = 0;
    // Where the pen stood before and after it, spaces included.
    qreal start = 0;
    qreal end = 0;
    QRectF extent;
    QRectF shown;
};

// The advance of the spaces `text` starts or ends in, which show nothing.
qreal blankAdvance(const QString &text, const QFontMetricsF &metrics, bool atEnd)
{
    qsizetype blank = 0;
    const qsizetype size = text.size();
    while (blank < size && text.at(atEnd ? size - 1 - blank : blank).isSpace())
        ++blank;
    return metrics.horizontalAdvance(atEnd ? text.right(blank) : text.left(blank));
}

// Keeps the text it is given and draws nothing else.
class RecordingEngine : public QPaintEngine
{
public:
    explicit RecordingEngine(QRectF area)
        : QPaintEngine(QPaintEngine::AllFeatures), m_area(area) { }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    [[nodiscard]] Type type() const override { return QPaintEngine::User; }

    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawImage(const QRectF &, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
    }
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override { }
    void drawPath(const QPainterPath &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override { }
    void drawRects(const QRectF *, int) override { }
    void drawRects(const QRect *, int) override { }
    void drawLines(const QLineF *, int) override { }
    void drawLines(const QLine *, int) override { }
    void drawEllipse(const QRectF &) override { }
    void drawEllipse(const QRect &) override { }
    void drawPoints(const QPointF *, int) override { }
    void drawPoints(const QPoint *, int) override { }

    void drawTextItem(const QPointF &origin, const QTextItem &item) override
    {
        const QString text = item.text();
        if (text.trimmed().isEmpty())
            return;
        // From where its first letter starts to where its last ends (the spaces around them show
        // nothing), and from its baseline up to the capitals' height: its letters' body, without
        // the descenders and accents a tight line may leave to the space around it.
        const QFontMetricsF metrics(item.font());
        const qreal left = origin.x() + blankAdvance(text, metrics, false);
        const qreal right = origin.x() + item.width() - blankAdvance(text, metrics, true);
        const QRectF logical(QPointF(left, origin.y() - metrics.capHeight()),
                             QPointF(std::max(left, right), origin.y()));
        const QTransform transform = painter()->deviceTransform();
        QRectF shown = m_area;
        if (painter()->hasClipping())
            shown &= transform.mapRect(painter()->clipBoundingRect());
        const QPointF pen = transform.map(origin);
        const qreal after = transform.map(origin + QPointF(item.width(), 0)).x();
        m_pieces.append({ text, std::round(pen.y() * 2) / 2, std::min(pen.x(), after),
                          std::max(pen.x(), after), transform.mapRect(logical), shown });
    }

    [[nodiscard]] const QList<Piece> &pieces() const { return m_pieces; }

private:
    QRectF m_area;
    QList<Piece> m_pieces;
};

// A device of the widget's size and resolution, so that its fonts and metrics are the ones it
// draws on screen with, painted through the recording engine.
class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(const QWidget *widget)
        : m_widget(widget), m_engine(QRectF(QPointF(), QSizeF(widget->size())))
    {
    }
    ~RecordingDevice() override = default;

    [[nodiscard]] QPaintEngine *paintEngine() const override { return &m_engine; }
    [[nodiscard]] const QList<Piece> &pieces() const { return m_engine.pieces(); }

protected:
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_widget->width();
        case PdmHeight:
            return m_widget->height();
        case PdmWidthMM:
            return m_widget->widthMM();
        case PdmHeightMM:
            return m_widget->heightMM();
        case PdmNumColors:
            return m_widget->colorCount();
        case PdmDepth:
            return m_widget->depth();
        case PdmDpiX:
            return m_widget->logicalDpiX();
        case PdmDpiY:
            return m_widget->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_widget->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_widget->physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget *m_widget;
    mutable RecordingEngine m_engine;
};

} // namespace

QList<Line> lines(const QWidget *widget)
{
    RecordingDevice device(widget);
    // Drawn alone: what its children draw is theirs, judged where they are.
    const_cast<QWidget *>(widget)->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    QList<Piece> pieces = device.pieces();
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) {
        return a.baseline != b.baseline ? a.baseline < b.baseline : a.start < b.start;
    });
    // A line is laid out as pieces that follow one another on one baseline; pieces drawn apart
    // on a baseline (a name and, across a gap, its amount) are lines of their own.
    QList<Line> found;
    const Piece *previous = nullptr;
    for (const Piece &piece : std::as_const(pieces)) {
        const bool follows = previous && std::abs(previous->baseline - piece.baseline) < 0.5
            && std::abs(previous->end - piece.start) <= 1 && previous->shown == piece.shown;
        if (follows) {
            found.last().text += piece.text;
            found.last().extent |= piece.extent;
        } else {
            found.append({ piece.text, piece.extent, piece.shown });
        }
        previous = &piece;
    }
    for (Line &line : found)
        line.text = line.text.trimmed();
    return found;
}

} // namespace PaintedText
