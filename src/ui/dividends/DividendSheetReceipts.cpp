/*
 * Ties a button and a picker to drafts that belong to the sheet. User actions write the drafts and
 * then call the redraw callback; show() goes the other way and brings both widgets in line with
 * the drafts. The drafts are references, so the model behind them must outlive this object.
 */
#include "dividends/DividendSheetReceipts.h"

#include "foundation/LedgerPageScroll.h"
#include "foundation/SymbolIcon.h"
#include "receipts/ReceiptPicker.h"
#include "receipts/ReceiptPreviewDialog.h" // the picker header names its dialog inline
#include "shared/DividendsCopy.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

DividendSheetReceipts::DividendSheetReceipts(LedgerStore &store, const QString &prefix,
                                             Drafts drafts, std::function<void()> redraw,
                                             QWidget *sheet)
    : QObject(sheet), m_drafts(drafts), m_redraw(std::move(redraw)), m_button(new QPushButton),
      m_picker(new ReceiptPicker(&store))
{
    m_button->setObjectName(prefix + QStringLiteral("ReceiptButton"));
    m_button->setFlat(true);
    m_button->setIcon(SymbolIcon::icon(QStringLiteral("paperclip"),
                                       sheet->palette().color(QPalette::ButtonText)));
    connect(m_button, &QPushButton::clicked, this, [this] {
        // The redraw comes before reveal(), which does nothing for a picker that is still hidden
        // when its turn comes.
        m_drafts.open = !m_drafts.open;
        m_redraw();
        if (m_drafts.open)
            reveal();
    });
    m_picker->setObjectName(prefix + QStringLiteral("-receipts"));
    m_picker->setExistingCount(0);
    m_picker->setOnBusyChange([this](bool busy) {
        m_drafts.busy = busy;
        m_redraw();
    });
    connect(m_picker, &ReceiptPicker::attachmentIDsChanged, this,
            [this](const QList<QString> &ids) {
                m_drafts.ids = ids;
                m_redraw();
            });
    m_picker->setVisible(false);
}

// With no receipts the button shows the bare word, with three the word followed by " · 3". The
// list is handed to the picker only if it differs, so a redraw started by the picker's own change
// does not feed that change back to it.
void DividendSheetReceipts::show(bool open, bool enabled, const QString &locale)
{
    const QString receipt = DividendsCopy::text(QStringLiteral("receipt"), locale);
    const QList<QString> &ids = m_drafts.ids;
    m_button->setText(
        ids.isEmpty() ? receipt : receipt + QStringLiteral(" · ") + QString::number(ids.size()));
    m_picker->setVisible(open);
    m_picker->setEnabled(enabled);
    if (m_picker->attachmentIDs() != ids)
        m_picker->setAttachmentIDs(ids);
}

// Queued, so the layout can settle first. By then the picker may be gone or closed again, hence
// the guarded pointer and the visibility check.
void DividendSheetReceipts::reveal()
{
    QPointer<ReceiptPicker> picker(m_picker);
    QMetaObject::invokeMethod(
        this,
        [picker] {
            if (!picker || !picker->isVisible())
                return;
            if (QScrollArea *scroll = enclosingScrollArea(picker))
                scroll->ensureWidgetVisible(picker, 0, 0);
        },
        Qt::QueuedConnection);
}
