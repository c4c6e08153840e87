#include "foundation/LedgerSurfaces.h"

#include <QFontInfo>
#include <QLabel>

#include <cmath>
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
    layout->addWidget(content, 0, Qt::AlignLeading | Qt::AlignTop);
    return frame;
}

EmptyLedgerView::EmptyLedgerView(const QString &title, const QString &message,
                                 const QString &symbol, QWidget *parent)
    : QWidget(parent), m_title(new QLabel(this)), m_message(new QLabel(this)), m_symbol(symbol)
{
    for (QLabel *label : { m_title, m_message }) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter);
    }
    QFont titleFont = m_title->font();
    titleFont.setWeight(QFont::DemiBold);
    titleFont.setPixelSize(int(std::lround(QFontInfo(titleFont).pixelSize() * 1.3)));
    m_title->setFont(titleFont);
    m_message->setForegroundRole(QPalette::PlaceholderText);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(6);
    layout->addStretch(1);
    layout->addWidget(m_title);
    layout->addWidget(m_message);
    layout->addStretch(1);
    setTexts(title, message);
}

void EmptyLedgerView::setTexts(const QString &title, const QString &message)
{
    m_title->setText(title);
    m_message->setText(message);
}
