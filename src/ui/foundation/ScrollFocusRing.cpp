#include "foundation/ScrollFocusRing.h"

#include "foundation/LedgerStyle.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

// The ring's corners: those of the controls' ring, not of a text field's frame.
constexpr qreal kRadius = 4;

} // namespace

void ScrollFocusRing::attach(QAbstractScrollArea *view)
{
    if (view->findChild<ScrollFocusRing *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new ScrollFocusRing(view);
}

ScrollFocusRing::ScrollFocusRing(QAbstractScrollArea *view) : QWidget(view)
{
    setObjectName(QStringLiteral("scrollFocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Screen readers meet the view, not its ring.
    setAccessibleName(QString());
    view->installEventFilter(this);
    follow();
    show();
}

QAbstractScrollArea *ScrollFocusRing::view() const
{
    return qobject_cast<QAbstractScrollArea *>(parent());
}

bool ScrollFocusRing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::ChildAdded:
        case QEvent::ZOrderChange:
        case QEvent::LayoutRequest:
            follow();
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Over the whole view and above the viewport and scroll bars, which the view lays out itself.
void ScrollFocusRing::follow()
{
    const QAbstractScrollArea *ringed = view();
    if (!ringed)
        return;
    if (geometry() != ringed->rect())
        setGeometry(ringed->rect());
    raise();
}

void ScrollFocusRing::paintEvent(QPaintEvent *)
{
    const QAbstractScrollArea *ringed = view();
    if (!ringed)
        return;
    QStyleOption option;
    option.initFrom(ringed);
    if (!LedgerStyle::showsFocusRing(option))
        return;
    QPainter painter(this);
    LedgerStyle::drawFocusRing(&painter, QRectF(rect()), kRadius, ringed->palette());
}
