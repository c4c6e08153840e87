/*
 * Measures labels in the application font and prepares texts for wrapping. Grid cells are sized by
 * splitting each label into words and passing both the words and the whole label through the same
 * width measurement. The two functions that keep text whole measure nothing: they return a copy
 * with word joiners inserted where a line could otherwise break. Nothing is cached, so a width
 * computed before the application font changes has to be asked for again.
 */
#include "foundation/LedgerTextMetrics.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace LedgerTextMetrics {

namespace {

QFont::Weight measuredWeight(QFont::Weight weight)
{
    switch (weight) {
    case QFont::Medium:
    case QFont::DemiBold:
    case QFont::Bold:
        return weight;
    default:
        return QFont::Normal;
    }
}

// Cuts the text at Unicode word boundaries and keeps the pieces holding a letter or digit, so
// blanks and lone punctuation never count as a longest word.
QStringList words(const QString &text)
{
    QStringList found;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (finder.boundaryReasons() & QTextBoundaryFinder::EndOfItem) {
            const QString word = text.mid(start, end - start);
            if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                found.append(word);
        }
        // Moves on even when the piece was dropped, or the next word would begin with the blank
        // before it.
        start = end;
    }
    return found;
}

} // namespace

double width(const QString &text, double fontSize, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    // Qt needs a pixel size above zero, so tiny sizes measure at 1.
    font.setPixelSize(std::max(1, int(std::lround(fontSize))));
    font.setWeight(measuredWeight(weight));
    return std::ceil(QFontMetricsF(font).horizontalAdvance(text));
}

double gridCellWidth(const QStringList &labels, double fontSize, double padding)
{
    const double scale = fontSize / 12.0;
    const double minimum = 60.0 * scale;
    const double maximum = 144.0 * scale;
    double widest = minimum;
    for (const QString &label : labels) {
        double widestWord = 0;
        for (const QString &word : words(label))
            widestWord = std::max(widestWord, width(word, fontSize));
        const double third = width(label, fontSize) / 3.0;
        // At size 12 with padding 10, a longest word of 50 and a label of 240 give max(50, 80) +
        // 10 = 90. A word of 140 gives 150, cut to 144. Without labels the result is the minimum.
        const double cell
            = std::min(maximum, std::max(widestWord, std::min(maximum, third)) + padding);
        widest = std::max(widest, cell);
    }
    return std::ceil(widest);
}

QString keepingAddressesWhole(const QString &text)
{
    static const QChar kWordJoiner(0x2060);
    QString result;
    result.reserve(text.size() + 8);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        const QStringView word = QStringView(text).mid(start, end - start);
        const bool address = word.contains(QLatin1String("://"));
        for (qsizetype i = 0; i < word.size(); ++i) {
            result.append(word.at(i));
            // Line breaking may break after a slash or a colon, never before a word joiner.
            const bool breakable = word.at(i) == QLatin1Char('/') || word.at(i) == QLatin1Char(':');
            // The last character gets no joiner, so the line can still break at the blank after
            // the address.
            if (address && breakable && i + 1 < word.size())
                result.append(kWordJoiner);
        }
        while (end < text.size() && text.at(end).isSpace())
            result.append(text.at(end++));
        start = end;
    }
    return result;
}

QString keepingFiguresWhole(const QString &text)
{
    static const QChar kWordJoiner(0x2060);
    QString result;
    result.reserve(text.size() + 4);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A break the rules allow inside a run of characters without a blank is held shut.
        if (i > 0 && !text.at(i - 1).isSpace() && !text.at(i).isSpace()) {
            // Positions refer to the original text, so joiners already added to the result do not
            // shift them.
            breaks.setPosition(i);
            if (breaks.isAtBoundary())
                result.append(kWordJoiner);
        }
        result.append(text.at(i));
    }
    return result;
}

} // namespace LedgerTextMetrics
