#include "dividends/DividendRowButton.h"

#include "foundation/LedgerStyle.h"

#include <QPainter>

#include <algorithm>

DividendRowButton::DividendRowButton(QWidget *content, QWidget *parent)
    : QAbstractButton(parent), m_content(content)
{
    content->setParent(this);
    for (QWidget *child : content->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    // A button asks for no less than its ideal width and no more than its ideal height; the row
    // takes its content's least width instead, and the height its content needs at its width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize DividendRowButton::sizeHint() const
{
    return m_content->sizeHint().expandedTo(QSize(0, 44));
}

QSize DividendRowButton::minimumSizeHint() const
{
    return m_content->minimumSizeHint().expandedTo(QSize(0, 44));
}

int DividendRowButton::heightForWidth(int width) const
{
    return std::max(44,
                    m_content->hasHeightForWidth() ? m_content->heightForWidth(width)
                                                   : m_content->sizeHint().height());
}

void DividendRowButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    m_content->setGeometry(rect());
}

void DividendRowButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    LedgerStyle::drawFocusRingFor(&painter, this, 6);
}
