/*
 * Builds a plain line frame; plain frames draw in the foreground role, hence Mid.
 */
#include "foundation/LedgerDivider.h"

#include <QFrame>

QFrame *ledgerDivider(QWidget *parent)
{
    auto *rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    rule->setForegroundRole(QPalette::Mid);
    return rule;
}
