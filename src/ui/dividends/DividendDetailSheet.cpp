/*
 * Builds the frame of a detail sheet, a bar with close button and title above a scroll area, and
 * fills that area through the subclass's build(). Changes reported by the watcher lead to a queued
 * rebuild(), and m_rebuildQueued merges several requests into one. When the watcher reports a
 * loss, the opened sheet is dismissed before this one. The constructor cannot call the pure
 * virtual build(), so the body stays empty until a rebuild runs.
 */
#include "dividends/DividendDetailSheet.h"

#include "foundation/CompanyChangeWatcher.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerSurfaces.h"
#include "shared/CapitalComponents.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

DividendDetailSheet::DividendDetailSheet(LedgerStore &store, QSize size, QWidget *parent)
    : LedgerSheet(parent, size, false), m_store(store),
      // The title names a participant or an allocation: it wraps, inside a name without spaces
      // too, rather than widen the sheet.
      m_title(
          CapitalTextStyle::nameLabel({}, CapitalTextStyle::Role::headline, QFont::Normal, this)),
      m_scroll(new QScrollArea(this))
{
    LedgerFormSurface::apply(this);
    auto *layout = edgeColumn(this, 0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(16, 12, 16, 12);
    auto *close
        = new QPushButton(DividendsCopy::text(QStringLiteral("close"), store.locale()), this);
    close->setObjectName(QStringLiteral("closeDetail"));
    connect(close, &QPushButton::clicked, this, &LedgerSheet::dismiss);
    bar->addWidget(close);
    bar->addSpacing(12);
    bar->addWidget(m_title, 1);
    layout->addLayout(bar);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A permanent bar keeps the viewport's width independent of the content's height; one that
    // came and went could resize the viewport and set off contentWidthChanged().
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_scroll, 1);
    // The content's width is the viewport's, which settles after the sheet's own resize.
    m_scroll->viewport()->installEventFilter(this);

    // The check holds a reference to the store, which must therefore outlive this sheet.
    auto *watcher = new CompanyChangeWatcher(
        store, [&store] { return store.canViewDividends(); }, this);
    connect(watcher, &CompanyChangeWatcher::lost, this, [this] {
        if (m_opened)
            m_opened->dismiss();
        dismiss();
    });
    connect(watcher, &CompanyChangeWatcher::stillValid, this,
            &DividendDetailSheet::scheduleRebuild);
}

DividendDetailSheet::~DividendDetailSheet()
{
    // m_opened is a QPointer, so it reads null if that sheet was destroyed earlier.
    if (m_opened)
        m_opened->dismiss();
}

QString DividendDetailSheet::titleText() const
{
    return m_title->text();
}

void DividendDetailSheet::scheduleRebuild()
{
    if (m_rebuildQueued)
        return;
    m_rebuildQueued = true;
    // Runs from the event loop after the current handler returns, so content is not replaced while
    // one of its own widgets is still emitting. With this as context, the call is dropped if the
    // sheet is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void DividendDetailSheet::rebuild()
{
    // Cleared before build(), so a change requested while building queues another rebuild.
    m_rebuildQueued = false;
    // Read before the content is swapped, since the swap can move the bar.
    const int scrolled = m_scroll->verticalScrollBar() ? m_scroll->verticalScrollBar()->value() : 0;
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(24, 8, 24, 20);
    column->setSpacing(20);
    m_title->setText(build(column));
    setWindowTitle(m_title->text());
    column->addStretch(1);
    // Deletes the previous content widget, so pointers a subclass kept to its children must have
    // been replaced in build().
    m_scroll->setWidget(m_content);
    // The bar clamps the value to its range, so an old position beyond the end is not kept.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

void DividendDetailSheet::present(LedgerSheet *sheet)
{
    // Passing the sheet that is already open leaves it open.
    if (m_opened && m_opened != sheet)
        m_opened->dismiss();
    m_opened = sheet;
}

double DividendDetailSheet::contentWidth() const
{
    // The 48 is the left and right margin of 24 each set in rebuild(), so the two must change
    // together; a viewport of 500 leaves 452.
    return m_scroll->viewport()->width() - 48;
}

bool DividendDetailSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        contentWidthChanged();
    // The resize is only observed; the base class decides whether the event is filtered.
    return LedgerSheet::eventFilter(watched, event);
}
