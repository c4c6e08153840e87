#include "ledger/TransactionDetailParts.h"

#include <QLabel>

namespace TransactionDetailParts {

QLabel *detailLabel(const QString &text, const QFont &font, QWidget *parent, bool secondary)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    if (secondary)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

void detach(QCoro::Task<void> task)
{
    Q_UNUSED(task);
}

} // namespace TransactionDetailParts
