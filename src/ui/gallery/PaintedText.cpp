#include "gallery/PaintedText.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>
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

// What two texts are compared by: spaces, invisible breaks and a mnemonic's marks are passed
// over, as a line break or the mnemonic takes them.
bool compared(QChar c)
{
    return !c.isSpace() && c != u'\x00AD' && c != u'\x200B' && c != u'&';
}

QString folded(const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        if (compared(c))
            kept.append(c);
    }
    return kept;
}

// A text as it is compared, with where each of its characters lies in the text.
struct Folded
{
    QString text;
    QList<qsizetype> from; // one more than `text`: the text's end
};

Folded fold(const QString &whole)
{
    Folded result;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (compared(whole.at(i))) {
            result.text.append(whole.at(i));
            result.from.append(i);
        }
    }
    result.from.append(whole.size());
    return result;
}

// Where the drawn `lines` lie in `whole`: the lines are found in it in order, each piece of a
// line between its ellipses as a range of the folded text. A line that is not part of `whole` (a
// caption drawn beside it) is passed over. Nothing when no line is part of `whole`, or an elided
// line is not: it is not the text that was drawn.
std::optional<QList<std::pair<qsizetype, qsizetype>>> coveredBy(const Folded &whole,
                                                                const QList<Line> &lines)
{
    if (whole.text.isEmpty())
        return std::nullopt;
    QList<std::pair<qsizetype, qsizetype>> covered;
    qsizetype at = 0;
    for (const Line &line : lines) {
        const bool elided = line.text.contains(u'\x2026');
        for (const QString &piece : line.text.split(u'\x2026')) {
            const QString part = folded(piece);
            const qsizetype found = part.isEmpty() ? -1 : whole.text.indexOf(part, at);
            if (found >= 0) {
                covered.append({ found, found + part.size() });
                at = found + part.size();
            } else if (elided && !part.isEmpty()) {
                return std::nullopt;
            }
        }
    }
    if (covered.isEmpty())
        return std::nullopt;
    return covered;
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

// The figures of `whole` that are never shortened: every figure of a text made of figures, and
// of a longer text every figure of a part made of figures, such as the date after a period's
// name ("‹period› · ‹date›"). The rest is a name's, which an ellipsis may shorten.
QList<QRegularExpressionMatch> figuresOf(const QString &whole)
{
    static const QRegularExpression parts(
        QStringLiteral("\\s+[\\x{00B7}\\x{2022}\\x{2013}\\x{2014}|]\\s+|\\s*\\n\\s*|\\t"));
    QList<QRegularExpressionMatch> figures;
    qsizetype start = 0;
    const auto take = [&](qsizetype end) {
        const QString part = whole.mid(start, end - start);
        if (madeOfFigures(whole) || madeOfFigures(part)) {
            for (auto match = figurePattern().globalMatch(whole.left(end), start); match.hasNext();)
                figures.append(match.next());
        }
    };
    for (auto separator = parts.globalMatch(whole); separator.hasNext();) {
        const auto match = separator.next();
        take(match.capturedStart());
        start = match.capturedEnd();
    }
    take(whole.size());
    return figures;
}

// The whole text of what `widget` draws, as plain text: its `text`, its accessible name or its
// tool tip, the first that the drawn lines are part of.
std::optional<std::pair<QString, QList<std::pair<qsizetype, qsizetype>>>>
wholeTextOf(const QWidget *widget, const QList<Line> &drawn)
{
    const QVariant text = widget->property("text");
    const QString own = text.typeId() == QMetaType::QString ? text.toString() : QString();
    for (QString candidate : { own, widget->accessibleName(), widget->toolTip() }) {
        if (Qt::mightBeRichText(candidate)) {
            QTextDocument document;
            document.setHtml(candidate);
            candidate = document.toPlainText();
        }
        if (auto covered = coveredBy(fold(candidate), drawn))
            return std::pair{ candidate, *covered };
    }
    return std::nullopt;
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
    const auto whole = wholeTextOf(widget, drawn);
    if (whole) {
        // Each figure stands whole within one drawn piece: one the pieces leave out in part or
        // whole is dropped, one split between two pieces is broken.
        const Folded all = fold(whole->first);
        const auto &covered = whole->second;
        QStringList dropped;
        QStringList broken;
        for (const QRegularExpressionMatch &figure : figuresOf(whole->first)) {
            const qsizetype first
                = std::lower_bound(all.from.cbegin(), all.from.cend(), figure.capturedStart())
                - all.from.cbegin();
            const qsizetype last
                = std::lower_bound(all.from.cbegin(), all.from.cend(), figure.capturedEnd())
                - all.from.cbegin();
            if (std::any_of(covered.cbegin(), covered.cend(), [&](auto range) {
                    return range.first <= first && last <= range.second;
                }))
                continue;
            bool everyPart = true;
            for (qsizetype i = first; i < last && everyPart; ++i) {
                everyPart = std::any_of(covered.cbegin(), covered.cend(), [i](auto range) {
                    return range.first <= i && i < range.second;
                });
            }
            (everyPart ? broken : dropped).append(figure.captured());
        }
        if (!dropped.isEmpty())
            found.append({ whole->first,
                           QStringLiteral("drawn without the figures %1")
                               .arg(dropped.join(QStringLiteral(", "))) });
        if (!broken.isEmpty())
            found.append({ whole->first,
                           QStringLiteral("drawn with the figures %1 broken across lines")
                               .arg(broken.join(QStringLiteral(", "))) });
    } else {
        // Digits of a figure running into the ellipsis.
        static const QRegularExpression elidedFigure(
            QStringLiteral("(?<!\\p{L})\\d[\\d.,'\\x{00A0}\\x{202F} ]*\\x{2026}"));
        for (const Line &line : drawn) {
            if (line.text.contains(elidedFigure))
                found.append({ line.text, QStringLiteral("figure elided") });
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

QList<Cut> entryCuts(const QWidget *widget, const QList<Entry> &entries)
{
    QList<Cut> found;
    const QList<Line> drawn = lines(widget);
    for (const Entry &entry : entries) {
        QString remaining = folded(entry.text);
        if (remaining.isEmpty())
            continue;
        // The entry's lines follow one another in its place; other text there is passed over.
        QStringList shown;
        QStringList past;
        bool begun = false;
        for (const Line &line : drawn) {
            // A line stands in the entry's place when it is drawn across that place's row: a
            // line running past the place's side is still the entry's.
            const qreal middle = line.extent.center().y();
            if (middle < entry.place.top() || middle > entry.place.bottom()
                || line.extent.right() <= entry.place.left()
                || line.extent.left() >= entry.place.right())
                continue;
            shown.append(line.text);
            const QString piece = folded(line.text);
            if (remaining.isEmpty() || line.text.contains(u'\x2026') || piece.isEmpty()
                || !remaining.startsWith(piece)) {
                if (begun && !remaining.isEmpty() && line.text.contains(u'\x2026'))
                    break;
                continue;
            }
            begun = true;
            remaining.remove(0, piece.size());
            const QRectF room = entry.place & line.shown;
            const auto side = [&past](qreal by, const char *edge) {
                if (by > 1)
                    past.append(
                        QStringLiteral("%1 px past its %2 edge").arg(std::ceil(by)).arg(edge));
            };
            side(room.left() - line.extent.left(), "left");
            side(room.top() - line.extent.top(), "top");
            side(line.extent.right() - room.right(), "right");
            side(line.extent.bottom() - room.bottom(), "bottom");
        }
        if (!remaining.isEmpty())
            found.append({ entry.text,
                           shown.isEmpty() ? QStringLiteral("not drawn")
                                           : QStringLiteral("drawn shortened as \"%1\"")
                                                 .arg(shown.join(QStringLiteral(" / "))) });
        else if (!past.isEmpty())
            found.append(
                { entry.text, QStringLiteral("drawn ") + past.join(QStringLiteral(", ")) });
    }
    return found;
}

} // namespace PaintedText
