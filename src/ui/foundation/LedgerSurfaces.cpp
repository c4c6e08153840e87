#include "foundation/LedgerSurfaces.h"

#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/SymbolIcon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace LedgerFormSurface {

void apply(QWidget *form)
{
    form->setBackgroundRole(QPalette::Base);
    form->setForegroundRole(QPalette::Text);
    form->setAutoFillBackground(true);
}

} // namespace LedgerFormSurface

QWidget *ledgerPageFrame(QWidget *content, QWidget *parent)
{
    auto *frame = new QWidget(parent);
    frame->setBackgroundRole(QPalette::Window);
    frame->setAutoFillBackground(true);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    // Content that grows takes the whole width; anything else keeps its own width at the
    // leading edge.
    const bool grows = content->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    layout->addWidget(content, 0, grows ? Qt::AlignTop : Qt::AlignLeading | Qt::AlignTop);
    return frame;
}

EmptyLedgerView::EmptyLedgerView(const QString &title, const QString &message,
                                 const QString &symbol, QWidget *parent)
    : QWidget(parent), m_icon(new QLabel(this)),
      // The title and the message may name what the page shows (a search as typed, an account's
      // name): they break inside a word wider than the page rather than widening it. The title
      // asks for its one line, so a short one is not broken in the middle of a wide page.
      m_title(new LedgerWrappingLabel(QString(), this, LedgerWrappingLabel::IdealWidth::oneLine)),
      m_message(
          new LedgerWrappingLabel(QString(), this, LedgerWrappingLabel::IdealWidth::paragraph)),
      m_symbol(symbol)
{
    for (QLabel *label : { m_title, m_message }) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter);
    }
    m_title->setFont(
        LedgerTextSize::font(m_title->font(), LedgerTextSize::TextStyle::title3, QFont::DemiBold));
    m_message->setForegroundRole(QPalette::PlaceholderText);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(6);
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addStretch(1);
    heading->addWidget(m_icon, 0, Qt::AlignVCenter);
    heading->addWidget(m_title, 0, Qt::AlignVCenter);
    heading->addStretch(1);
    layout->addStretch(1);
    layout->addLayout(heading);
    layout->addWidget(m_message);
    layout->addStretch(1);
    setTexts(title, message);
    updateSymbol();
}

void EmptyLedgerView::updateSymbol()
{
    const QColor colour = LedgerTheme::muted(LedgerTheme::scheme(palette()));
    // As tall as the title beside it, at every text size.
    const int side = QFontMetrics(m_title->font()).height();
    m_icon->setPixmap(SymbolIcon::pixmap(m_symbol, QSize(side, side), colour, devicePixelRatioF()));
}

void EmptyLedgerView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        updateSymbol();
    QWidget::changeEvent(event);
}

void EmptyLedgerView::setTexts(const QString &title, const QString &message)
{
    m_title->setText(title);
    // Without a title the symbol stands alone above the message.
    m_title->setHidden(title.isEmpty());
    m_message->setText(message);
}
