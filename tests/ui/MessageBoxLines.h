#pragma once

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLabel>
#include <QList>
#include <QString>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

// The lines a message box's text (one of Qt's labels) is drawn in, read from where the label
// itself laid them out: where each starts in the label's text, how many characters it holds (the
// spaces it ends in included) and how wide it may be.
struct MessageBoxLine
{
    int start = 0;
    int length = 0;
    qreal room = 0;
    qreal used = 0;
};

inline QList<MessageBoxLine> messageBoxLines(const QLabel *label)
{
    QList<MessageBoxLine> lines;
    const auto *document = label->findChild<QTextDocument *>();
    if (!document)
        return lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.append({ block.position() + line.textStart(), line.textLength(), line.width(),
                           line.naturalTextWidth() });
        }
    }
    return lines;
}

// The places where the label's text goes on on the next line although no line break may come
// there, each with the word it splits, which is narrower than its line: none when the label
// breaks inside a word only where the word is wider than its line.
inline QStringList wordsSplitThatFit(const QLabel *label)
{
    QStringList split;
    const auto *document = label->findChild<QTextDocument *>();
    if (!document)
        return { QStringLiteral("(no laid-out text)") };
    const QString text = label->text();
    const QFontMetricsF metrics(document->defaultFont());
    for (const MessageBoxLine &line : messageBoxLines(label)) {
        const int end = line.start + line.length;
        if (end >= text.size() || text.at(end) == QLatin1Char('\n'))
            continue;
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        breaks.setPosition(end);
        if (breaks.isAtBoundary())
            continue;
        const qsizetype from = breaks.toPreviousBoundary();
        breaks.setPosition(end);
        const qsizetype to = breaks.toNextBoundary();
        const QString word = text.mid(from, to - from).trimmed();
        if (metrics.horizontalAdvance(word) <= line.room)
            split.append(text.mid(line.start, line.length) + QStringLiteral(" | ")
                         + text.mid(end, to - end));
    }
    return split;
}

// What the member gets who selects the whole of the label's text and copies it.
inline QString copiedWhole(QLabel *label)
{
    QApplication::clipboard()->clear();
    label->setSelection(0, int(label->text().size()));
    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
}
