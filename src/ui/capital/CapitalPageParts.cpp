/*
 * Builds the small widgets the capital pages share and defers their calls to the event loop. The
 * builder functions create a widget, configure it and return it, while framePage lays an existing
 * page into a sheet under its Close. Widgets returned without a parent belong to the caller until
 * a layout or parent takes them. OpeningRow turns mouse and key events into one callback, and
 * QueuedCall folds repeated requests into one posted call by means of a flag.
 */
#include "capital/CapitalPageParts.h"

#include "foundation/LedgerSheet.h"
#include "foundation/LedgerStyle.h"
#include "foundation/SymbolIcon.h"
#include "shared/CapitalComponents.h"
#include "shared/DividendsCopy.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace CapitalPageParts {

// The callback is run without a test for emptiness, so `open` must hold a callable.
OpeningRow::OpeningRow(int minimumHeight, std::function<void()> open) : m_open(std::move(open))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(minimumHeight);
}

void OpeningRow::mouseReleaseEvent(QMouseEvent *event)
{
    // The position is in the row's own coordinates; a press can be taken back by dragging off the
    // row before letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_open();
}

void OpeningRow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Space)
        m_open();
    else
        QWidget::keyPressEvent(event);
}

void OpeningRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    LedgerStyle::drawFocusRingFor(&painter, this, 6);
}

QueuedCall::QueuedCall(QObject *context, std::function<void()> call)
    : m_context(context), m_call(std::move(call))
{
}

// The posted call is dropped with the context but captures this object, so a QueuedCall must live
// as long as its context, as a member of it does. Three requests in one turn give one call.
void QueuedCall::request()
{
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            // Cleared before the call, so a request made from inside it queues another run instead
            // of being lost.
            m_queued = false;
            m_call();
        },
        Qt::QueuedConnection);
}

QPushButton *closeButton(LedgerSheet *sheet, const QString &locale, const QString &objectName)
{
    auto *close = new QPushButton(DividendsCopy::text(QStringLiteral("close"), locale), sheet);
    close->setObjectName(objectName);
    close->setAutoDefault(false);
    QObject::connect(close, &QPushButton::clicked, sheet, &LedgerSheet::dismiss);
    return close;
}

// Installs the sheet's top-level layout, so the sheet must not have one yet. The page takes all
// the height the bar leaves.
void framePage(LedgerSheet *sheet, QWidget *page, const QString &locale, const QString &closeName,
               int spacing)
{
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(16, 12, 16, 0);
    bar->addWidget(closeButton(sheet, locale, closeName));
    bar->addStretch(1);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    layout->addLayout(bar);
    layout->addWidget(page, 1);
}

QFrame *verticalDivider()
{
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::VLine);
    rule->setFrameShadow(QFrame::Plain);
    rule->setForegroundRole(QPalette::Mid);
    return rule;
}

namespace {

// A symbol drawn in the muted colour of the palette it has now: drawn again when the palette
// changes, as when the desktop turns dark.
class SymbolLabel : public QLabel
{
public:
    // The side is scaled once and cut to whole pixels: 15 points at a scale of 1.25 give 18.75,
    // kept as 18.
    SymbolLabel(const QString &name, int points, QWidget *parent)
        : QLabel(parent), m_name(name), m_side(int(points * CapitalTextStyle::scale()))
    {
        setAccessibleName(QString());
        draw();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        // The colour is baked into the pixmap, so a repaint alone would keep the old one.
        if (event->type() == QEvent::PaletteChange)
            draw();
    }

private:
    void draw()
    {
        setPixmap(SymbolIcon::pixmap(m_name, QSize(m_side, m_side),
                                     palette().color(QPalette::PlaceholderText),
                                     devicePixelRatioF()));
    }

    QString m_name;
    int m_side;
};

} // namespace

QLabel *symbol(const QString &name, int points, QWidget *parent)
{
    return new SymbolLabel(name, points, parent);
}

QPushButton *textButton(const QString &title, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(objectName);
    LedgerStyle::setButtonKind(button, LedgerStyle::ButtonKind::link);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

// The row and caption names derive from the menu's, so name the menu first: `unit` gives `unitRow`
// and `unitTitle`. The layout makes the menu a child of the row, which then owns it.
QWidget *titledMenu(const QString &title, QComboBox *menu)
{
    auto *row = new QWidget;
    row->setObjectName(menu->objectName() + QStringLiteral("Row"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto *caption = new QLabel(title, row);
    caption->setObjectName(menu->objectName() + QStringLiteral("Title"));
    // Shows a title containing markup characters as written.
    caption->setTextFormat(Qt::PlainText);
    caption->setBuddy(menu);
    menu->setAccessibleName(title);
    line->addWidget(caption);
    line->addWidget(menu);
    row->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return row;
}

// The caller adds its content through the widget's layout().
QWidget *stack(int spacing, int left, int top, int right, int bottom)
{
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(left, top, right, bottom);
    layout->setSpacing(spacing);
    return widget;
}

} // namespace CapitalPageParts
