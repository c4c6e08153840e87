#include "gallery/PaintedText.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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

// Where in `whole` the text lies that the drawn `lines` leave out where they show an ellipsis:
// the lines are found in it in order, and what lies between a piece ending in an ellipsis and
// the next piece found (or the text's end) is what that ellipsis stands for. Spaces, invisible
// breaks and a mnemonic's marks are passed over, as a line break or the mnemonic takes them. A
// line that is not part of `whole` (a caption drawn beside it) is passed over too. Nothing when
// an elided line is not part of `whole`: it is not the text that was cut.
std::optional<QList<std::pair<qsizetype, qsizetype>>> droppedBy(const QString &whole,
                                                                const QList<Line> &lines)
{
    const auto compared = [](QChar c) {
        return !c.isSpace() && c != u'\x00AD' && c != u'\x200B' && c != u'&';
    };
    QString all;
    QList<qsizetype> from; // where each compared character lies in `whole`
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (compared(whole.at(i))) {
            all.append(whole.at(i));
            from.append(i);
        }
    }
    if (all.isEmpty())
        return std::nullopt;
    from.append(whole.size());
    QList<std::pair<qsizetype, qsizetype>> dropped;
    qsizetype at = 0;
    bool cut = false;
    const auto drop = [&](qsizetype end) {
        if (cut && end > at)
            dropped.append({ from.at(at), from.at(end) - from.at(at) });
        cut = false;
    };
    for (const Line &line : lines) {
        const bool elided = line.text.contains(u'\x2026');
        const QStringList parts = line.text.split(u'\x2026');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QString part = parts.at(i);
            part.removeIf([&](QChar c) { return !compared(c); });
            const qsizetype found = part.isEmpty() ? -1 : all.indexOf(part, at);
            if (found >= 0) {
                drop(found);
                at = found + part.size();
            } else if (elided && !part.isEmpty()) {
                return std::nullopt;
            }
            if (i + 1 < parts.size())
                cut = true;
        }
    }
    drop(all.size());
    return dropped;
}

// A text made of figures (an amount, a date, a period's title): at least one digit for every two
// letters. A name with a number in it ("Receipt December 2026.pdf") is a name, which an ellipsis
// may shorten like any other.
bool madeOfFigures(const QString &text)
{
    qsizetype digits = 0;
    qsizetype letters = 0;
    for (const QChar c : text) {
        digits += c.isDigit() ? 1 : 0;
        letters += c.isLetter() ? 1 : 0;
    }
    return digits > 0 && digits * 2 >= letters;
}

// A figure (an amount, a count, a date's number) stands as a word of its own: digits inside a
// name ("Invoice2026.pdf") are part of the name, which an ellipsis may shorten.
const QRegularExpression &figurePattern()
{
    static const QRegularExpression figure(
        QStringLiteral("(?<![\\p{L}\\d])\\d(?:[\\d.,'\\x{00A0}\\x{202F}]*\\d)?(?![\\p{L}\\d])"));
    return figure;
}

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

QList<Cut> cuts(const QWidget *widget)
{
    QList<Cut> found;
    const QList<Line> drawn = lines(widget);
    const QVariant text = widget->property("text");
    const QString own = text.typeId() == QMetaType::QString ? text.toString() : QString();
    const bool elided = std::any_of(drawn.cbegin(), drawn.cend(),
                                    [](const auto &line) { return line.text.contains(u'\x2026'); });
    if (elided) {
        std::optional<QList<std::pair<qsizetype, qsizetype>>> dropped;
        QString whole;
        for (const QString &candidate : { own, widget->accessibleName(), widget->toolTip() }) {
            dropped = droppedBy(candidate, drawn);
            if (dropped) {
                whole = candidate;
                break;
            }
        }
        if (dropped) {
            QStringList lost;
            for (auto match = figurePattern().globalMatch(whole);
                 madeOfFigures(whole) && match.hasNext();) {
                const auto figure = match.next();
                if (std::any_of(dropped->cbegin(), dropped->cend(), [&](auto range) {
                        return range.first < figure.capturedEnd()
                            && figure.capturedStart() < range.first + range.second;
                    }))
                    lost.append(figure.captured());
            }
            if (!lost.isEmpty())
                found.append({ whole,
                               QStringLiteral("drawn without the figures %1")
                                   .arg(lost.join(QStringLiteral(", "))) });
        } else {
            // Digits of a figure running into the ellipsis.
            static const QRegularExpression elidedFigure(
                QStringLiteral("(?<!\\p{L})\\d[\\d.,'\\x{00A0}\\x{202F} ]*\\x{2026}"));
            for (const Line &line : drawn) {
                if (line.text.contains(elidedFigure))
                    found.append({ line.text, QStringLiteral("figure elided") });
            }
        }
    }
    for (const Line &line : drawn) {
        if (line.text.contains(u'\x2026'))
            continue;
        QStringList past;
        // A letter's side bearing may reach a pixel past the edge with no ink lost.
        const auto side = [&past](qreal by, const char *edge) {
            if (by > 1)
                past.append(QStringLiteral("%1 px past its %2 edge").arg(std::ceil(by)).arg(edge));
        };
        side(line.shown.left() - line.extent.left(), "left");
        side(line.shown.top() - line.extent.top(), "top");
        side(line.extent.right() - line.shown.right(), "right");
        side(line.extent.bottom() - line.shown.bottom(), "bottom");
        if (!past.isEmpty())
            found.append({ line.text, QStringLiteral("drawn ") + past.join(QStringLiteral(", ")) });
    }
    return found;
}

} // namespace PaintedText
