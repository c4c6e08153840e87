#pragma once

#include <QString>

#include <QCoroTask>

class QColor;
class QFont;
class QLabel;
class QWidget;

// Pieces the record detail's files share.
namespace TransactionDetailParts {

// Between the parts of one line: a title and its count, a message and its cause.
inline const QString kSeparator = QStringLiteral(" · ");

// A wrapping plain-text label in `font`; placeholder-coloured when `secondary`.
QLabel *detailLabel(const QString &text, const QFont &font, QWidget *parent,
                    bool secondary = false);

// `text` with the system symbol `symbol` before its first line, the symbol at the text's size
// and in `colour`, 6 points apart.
QWidget *detailSymbolLine(const QString &symbol, QLabel *text, const QColor &colour,
                          QWidget *parent);

// The side of a symbol given in standard points, growing with the member's text size.
[[nodiscard]] int symbolSide(double points);

// Starts a task and lets it run to its end; its frame cleans itself up, and nothing cancels it.
void detach(QCoro::Task<void> task);

} // namespace TransactionDetailParts
