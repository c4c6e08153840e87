#include "accounts/AccountReportButton.h"

#include "foundation/LedgerAdaptiveLayouts.h"

#include <QHBoxLayout>

#include <algorithm>

namespace {

constexpr int kLeastHeight = 44;

} // namespace

AccountReportButton::AccountReportButton(QWidget *currency, QWidget *balance, QWidget *parent)
    : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    // Never below its least height, and as tall as its parts need at its width: a fixed height
    // would hold it to the height its parts take on one line.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 4, 0);
    // Centred in the button's least height, as a one-line row is.
    line->addWidget(new LedgerAdaptivePair(currency, balance, 16, 6), 0, Qt::AlignVCenter);
    // The whole row is the button: its parts let every click through to it.
    for (QWidget *part : findChildren<QWidget *>())
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize AccountReportButton::sizeHint() const
{
    const QSize natural = layout()->totalSizeHint();
    return { natural.width(), heightForWidth(natural.width()) };
}

QSize AccountReportButton::minimumSizeHint() const
{
    const QSize least = layout()->totalMinimumSize();
    return { least.width(), std::max(kLeastHeight, least.height()) };
}

int AccountReportButton::heightForWidth(int width) const
{
    return std::max(kLeastHeight, layout()->totalHeightForWidth(width));
}
