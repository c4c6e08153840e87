#pragma once

#include "foundation/LedgerWrappedText.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

// `text` broken into at most `maxLines` lines of `width` as LedgerWrappedText lays it out, at
// word boundaries where it can, anywhere where a word is wider than a line, and at the text's
// own line breaks; the last line shown ends in an ellipsis when the text goes on. Empty for an
// empty text or a width of nothing.
[[nodiscard]] QStringList lineLimitedLines(const QString &text, const QFont &font, int width,
                                           int maxLines);

// A plain text in at most `maxLines` lines of the width it is given, never wider than that
// width whatever the text: a name without spaces breaks where it must, and a text that needs
// more lines ends in an ellipsis. The whole text is its tooltip and its accessible name.
class LineLimitedLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QStringList lines READ lines)

public:
    LineLimitedLabel(const QFont &font, int maxLines, QWidget *parent = nullptr);

    void setText(const QString &text);
    [[nodiscard]] QString text() const { return m_text; }
    // The lines drawn at the label's present width.
    [[nodiscard]] QStringList lines() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The text in its lines at `width`, as it is measured and drawn.
    [[nodiscard]] LedgerWrappedText::Lines laidOut(int width) const;

    QString m_text;
    int m_maxLines;
};
