#pragma once

#include "foundation/LedgerTextSize.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

// A text with its symbol before it, as the export and import pages title their cards and mark
// their verdicts and warnings: the symbol as tall as a line of the text and in its colour, the
// text wrapping beside it.
class ExchangeSymbolLabel : public QWidget
{
    Q_OBJECT

public:
    ExchangeSymbolLabel(const QString &symbol, LedgerTextSize::TextStyle style, bool secondary,
                        QWidget *parent = nullptr);

    void setText(const QString &text);
    [[nodiscard]] QString text() const;
    void setSymbol(const QString &symbol);
    [[nodiscard]] QString symbol() const { return m_symbol; }
    // Text and symbol in `color`; without one they follow the label's ink or secondary colour.
    void setColor(const std::optional<QColor> &color);
    void setTextFont(const QFont &font);
    [[nodiscard]] QLabel *textLabel() const { return m_text; }
    // The side of a symbol beside text in `font`: a little larger than the letters, as tall as
    // one line. The pages' other symbols beside text take it too.
    [[nodiscard]] static int symbolSide(const QFont &font);

protected:
    void changeEvent(QEvent *event) override;

private:
    void redrawSymbol();

    QString m_symbol;
    std::optional<QColor> m_color;
    QLabel *m_image;
    QLabel *m_text;
};
