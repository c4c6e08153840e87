// The receipts of the record detail: the listed receipts and their previews, the receipts
// waiting to be linked, and the link run.
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerDisclosureButton.h"
#include "ledger/TransactionDetailView.h"

#include "foundation/FileChooser.h"
#include "foundation/L.h"
#include "foundation/LedgerActivityIndicator.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LineLimitedText.h"
#include "foundation/SymbolIcon.h"
#include "ledger/LedgerFileCopy.h"
#include "ledger/TransactionDetailParts.h"
#include "ledger/TransactionDetailRules.h"
#include "receipts/ReceiptPicker.h"
#include "receipts/ReceiptPreviewDialog.h"
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"
#include "shared/LedgerTypography.h"
#include "store/LedgerStore.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

using TransactionDetailParts::detach;
using TransactionDetailParts::detailLabel;
using TransactionDetailParts::detailSymbolLine;
using TransactionDetailParts::kSeparator;

namespace {

constexpr double kReceiptSymbolPoints = 16;
constexpr double kReceiptSymbolColumn = 20;

} // namespace

// Builds one listed receipt: a flat button holding symbol, name and size, with the last preview
// error and a retry under it. The whole group is thrown away and made again by refreshReceipts(),
// so its changing parts come from member state, and `blocked` only decides whether its buttons can
// be pressed.
QWidget *TransactionDetailView::attachmentRow(const Attachment &attachment, bool blocked)
{
    const QString locale = this->locale();
    const L words{ locale };
    const QFont text = LedgerTypography::sized(13);
    const QFont label = LedgerTypography::sized(12);
    const auto scheme = LedgerTheme::scheme(palette());
    auto *group = new QWidget(m_receiptContent);
    group->setObjectName(QStringLiteral("receipt-") + attachment.id);
    auto *groupColumn = edgeColumn(group, 4);
    auto *open = new QPushButton(group);
    open->setObjectName(QStringLiteral("openReceipt"));
    open->setFlat(true);
    open->setMinimumHeight(32);
    // Its height is the height of the name and size inside it at the width it is given (its
    // layout's height for that width): a push button's own policy would hold it to one size.
    open->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    open->setAccessibleName(words(QStringLiteral("preview")) + QLatin1Char(' ') + attachment.name);
    open->setEnabled(!blocked);
    auto *row = edgeRow(open, 10);
    // A 16-point symbol in a column 20 points wide, both growing with the member's text size.
    auto *icon = new QLabel(open);
    icon->setObjectName(QStringLiteral("receiptSymbol"));
    const int side = TransactionDetailParts::symbolSide(kReceiptSymbolPoints);
    icon->setFixedWidth(TransactionDetailParts::symbolSide(kReceiptSymbolColumn));
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(SymbolIcon::pixmap(TransactionDetailRules::receiptSymbol(attachment),
                                       QSize(side, side), LedgerTheme::muted(scheme),
                                       devicePixelRatioF()));
    auto *names = new QVBoxLayout;
    names->setSpacing(4);
    // At most two lines: a name without spaces breaks where it must and ends in an ellipsis.
    auto *name = new LineLimitedLabel(text, 2, open);
    name->setText(attachment.name);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    names->addWidget(name);
    // SI sizes count in thousands, here with one decimal, so 1500000 bytes reads as 1.5 MB, with
    // the decimal sign of the system locale and not of the interface locale.
    names->addWidget(detailLabel(
        QLocale::system().formattedDataSize(attachment.byteCount, 1, QLocale::DataSizeSIFormat),
        label, open, true));
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(names, 1);
    // m_previewingID is empty unless a download is running, and an empty optional equals no id, so
    // only the row being fetched shows the spinner.
    if (m_previewingID == attachment.id) {
        auto *busy = new LedgerActivityIndicator(open);
        busy->setObjectName(QStringLiteral("previewActivity"));
        row->addWidget(busy);
    }
    // With this the pointer meets the button itself and not the labels lying on it. The search
    // finds only children that already exist, so it comes after the last label is added.
    for (QLabel *child : open->findChildren<QLabel *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // `attachment` refers into a list that is gone by the time of a click, so the handlers keep a
    // copy of the id.
    const QString id = attachment.id;
    connect(open, &QPushButton::clicked, this, [this, id] { openReceipt(id); });
    groupColumn->addWidget(open);
    if (m_previewErrors.contains(attachment.id)) {
        QLabel *error = detailLabel(EntryCopy::text(QStringLiteral("previewFailed"), locale)
                                        + kSeparator + m_previewErrors.value(id),
                                    label, group);
        error->setObjectName(QStringLiteral("previewError"));
        QPalette danger = error->palette();
        danger.setColor(QPalette::WindowText, LedgerTheme::danger(scheme));
        error->setPalette(danger);
        // Retrying goes the same way as the first click; openReceipt() drops the stored error
        // before it starts, so the message disappears while the download runs.
        auto *retry = new QPushButton(EntryCopy::text(QStringLiteral("retry"), locale), group);
        retry->setObjectName(QStringLiteral("retryPreview"));
        retry->setMinimumHeight(32);
        retry->setEnabled(!blocked);
        connect(retry, &QPushButton::clicked, this, [this, id] { openReceipt(id); });
        groupColumn->addWidget(error);
        groupColumn->addWidget(retry, 0, Qt::AlignLeft);
    }
    return group;
}

// Builds the block of receipts that wait to be linked: a title with their count, a hint that
// folds, the last link error, and either the running state or the retry button. `attachable` is
// the caller's canAttach(); when it is false the block still shows, says that linking is
// unavailable and keeps retry disabled.
QWidget *TransactionDetailView::pendingBlock(bool attachable)
{
    const QString locale = this->locale();
    const L words{ locale };
    const QFont label = LedgerTypography::sized(12);
    const auto scheme = LedgerTheme::scheme(palette());
    auto *block = new QWidget(m_receiptContent);
    block->setObjectName(QStringLiteral("pendingReceipts"));
    auto *blockColumn = edgeColumn(block, 8);
    QWidget *title
        = detailSymbolLine(QStringLiteral("paperclip"),
                           detailLabel(words(QStringLiteral("pendingReceipts")) + kSeparator
                                           + QLocale::system().toString(qint64(m_pending.size())),
                                       LedgerTypography::sized(13, QFont::Medium), nullptr),
                           LedgerTheme::ink(scheme), block);
    title->setObjectName(QStringLiteral("pendingTitle"));
    blockColumn->addWidget(title);
    auto *info = new LedgerDisclosureButton(block);
    info->setObjectName(QStringLiteral("pendingInfo"));
    info->setChecked(m_pendingInfo);
    info->setText(words(QStringLiteral("moreRecordInfo")));
    info->setFont(label);
    blockColumn->addWidget(info, 0, Qt::AlignLeft);
    QLabel *hint = detailLabel(words(QStringLiteral("pendingReceiptHint")), label, block, true);
    hint->setVisible(m_pendingInfo);
    blockColumn->addWidget(hint);
    // The hint is shown or hidden in place, without a rebuild. m_pendingInfo remembers the choice
    // because the next refreshReceipts() makes this block anew.
    connect(info, &QToolButton::toggled, this, [this, hint](bool open) {
        m_pendingInfo = open;
        hint->setVisible(open);
    });
    if (m_linkError) {
        QLabel *error = detailLabel(*m_linkError, label, block);
        error->setObjectName(QStringLiteral("linkError"));
        QPalette danger = error->palette();
        danger.setColor(QPalette::WindowText, LedgerTheme::danger(scheme));
        error->setPalette(danger);
        blockColumn->addWidget(error);
    }
    if (!attachable)
        blockColumn->addWidget(detailLabel(
            EntryCopy::text(QStringLiteral("linkUnavailable"), locale), label, block, true));
    if (m_linking) {
        auto *linking = new QWidget(block);
        linking->setObjectName(QStringLiteral("linkingReceipts"));
        auto *linkingRow = edgeRow(linking, 6);
        linkingRow->addWidget(new LedgerActivityIndicator(linking));
        linkingRow->addWidget(detailLabel(words(QStringLiteral("linkingReceipts")), label, linking),
                              1);
        blockColumn->addWidget(linking);
    } else {
        auto *retry = new QPushButton(
            SymbolIcon::icon(QStringLiteral("arrow.clockwise"), LedgerTheme::accent(scheme)),
            words(QStringLiteral("retryLink")), block);
        retry->setObjectName(QStringLiteral("retryLink"));
        retry->setFlat(true);
        retry->setMinimumHeight(32);
        retry->setEnabled(!m_receiptBusy && !m_store.isBusy() && attachable);
        connect(retry, &QPushButton::clicked, this, &TransactionDetailView::linkPending);
        blockColumn->addWidget(retry, 0, Qt::AlignLeft);
    }
    return block;
}

// Brings the receipt group in line with the store and the member fields. The rows are made again
// on each call, in a fixed order: receipts, save button, waiting block, linked count, then the
// hint and the picker. The picker and its slot are the only parts carried over from one pass to
// the next.
void TransactionDetailView::refreshReceipts()
{
    const QString locale = this->locale();
    const L words{ locale };
    const QFont text = LedgerTypography::sized(13);
    const QFont label = LedgerTypography::sized(12);
    const auto scheme = LedgerTheme::scheme(palette());
    // The member's view of the record as the store now has it: a link run may have added
    // receipts, and receipts of a record the member sees only in part stay hidden.
    LedgerTransaction current = m_transaction;
    // Without a snapshot, or when the lookup gives nothing, the view's own m_transaction stands
    // in, so there is a record to show either way.
    if (const auto &snapshot = m_store.snapshot())
        current = overviewVisibleTransaction(m_transaction.id, *snapshot).value_or(m_transaction);
    QString title = words(QStringLiteral("receipts"));
    if (!current.attachmentIDs.isEmpty())
        title += kSeparator + QString::number(current.attachmentIDs.size());
    m_receiptsTitle->setText(title);
    m_receiptsTitle->setChecked(m_receiptsExpanded);
    m_receiptContent->setVisible(m_receiptsExpanded);
    m_receipts->setEnabled(!m_receiptBusy && !m_linking);

    // The picker stays in its slot; everything else of the group is made afresh.
    while (QLayoutItem *item = m_receiptRows->takeAt(0)) {
        if (item->layout() == m_pickerSlot)
            continue; // taken out, kept for the next pass
        if (QWidget *widget = item->widget()) {
            // A button of the old rows may be the one whose click led here.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() gave up ownership of the item. For a widget this frees only the layout item;
        // the widget itself waits for deleteLater().
        delete item;
    }
    const bool blocked = m_store.isBusy() || m_receiptBusy || m_linking;
    const QList<Attachment> listed = m_store.snapshot()
        ? TransactionDetailRules::attachments(current, *m_store.snapshot())
        : QList<Attachment>{};
    if (listed.isEmpty())
        m_receiptRows->addWidget(
            detailLabel(words(QStringLiteral("noReceipts")), text, m_receiptContent, true));
    for (const Attachment &attachment : listed)
        m_receiptRows->addWidget(attachmentRow(attachment, blocked));
    // Closing the preview clears m_previewFile but not m_downloadedReceipt, so the button stays
    // and saves the receipt fetched last.
    if (m_downloadedReceipt) {
        auto *save = new QPushButton(
            SymbolIcon::icon(QStringLiteral("square.and.arrow.up"), LedgerTheme::ink(scheme)),
            EntryCopy::text(QStringLiteral("saveCopy"), locale), m_receiptContent);
        save->setObjectName(QStringLiteral("saveReceiptCopy"));
        const QString file = *m_downloadedReceipt;
        connect(save, &QPushButton::clicked, this, [this, file] {
            // A copy goes where the member says; the file is never handed to another program.
            FileChoice choice;
            choice.objectName = QStringLiteral("receiptCopyChooser");
            choice.title = EntryCopy::text(QStringLiteral("saveCopy"), this->locale());
            choice.proposedName = QFileInfo(file).fileName();
            choice.contentType = contentTypeOf(file);
            choice.locale = this->locale();
            chooseAndSave(this, choice, ledgerFileCopy(m_store, file, this->locale()));
        });
        m_receiptRows->addWidget(save, 0, Qt::AlignLeft);
    }
    const bool attachable = canAttach();
    if (!m_pending.isEmpty())
        m_receiptRows->addWidget(pendingBlock(attachable));
    if (m_linkedCount >= 1) {
        QLabel *linkedText = detailLabel(words(QStringLiteral("linkedReceipts")) + kSeparator
                                             + QLocale::system().toString(m_linkedCount),
                                         label, nullptr);
        QPalette muted = linkedText->palette();
        muted.setColor(QPalette::WindowText, LedgerTheme::muted(scheme));
        linkedText->setPalette(muted);
        QWidget *linked = detailSymbolLine(QStringLiteral("checkmark"), linkedText,
                                           LedgerTheme::muted(scheme), m_receiptContent);
        linked->setObjectName(QStringLiteral("linkedReceipts"));
        m_receiptRows->addWidget(linked);
    }
    // Out of its slot the picker would still show at the group's corner.
    m_picker->setVisible(attachable);
    m_picker->setAttachmentIDs(m_pending);
    m_picker->setExistingCount(int(current.attachmentIDs.size()));
    m_picker->setEnabled(!m_linking);
    // A record that takes no receipts gets neither hint nor picker; the slot then stays outside
    // the layout, and m_pickerSlot keeps it for a later pass.
    if (attachable) {
        m_receiptRows->addWidget(detailLabel(words(QStringLiteral("automaticAttachHint")), label,
                                             m_receiptContent, true));
        m_receiptRows->addLayout(m_pickerSlot);
    }
}

// Folding only shows or hides the content; no rows are rebuilt. The field is set before the title
// is checked, so a call coming back from the title's toggle finds the state already equal and
// stops.
void TransactionDetailView::setReceiptsExpanded(bool expanded)
{
    if (m_receiptsExpanded == expanded)
        return;
    m_receiptsExpanded = expanded;
    m_receiptsTitle->setChecked(expanded);
    m_receiptContent->setVisible(expanded);
}

// Replaces the whole waiting list and reports it, also when it is unchanged. The rows are not
// rebuilt here; the methods below do that afterwards, through refresh() or setLinking().
void TransactionDetailView::setPending(const QStringList &ids)
{
    const bool wasEmpty = m_pending.isEmpty();
    m_pending = ids;
    // Receipts that start waiting open the group; nothing closes it by itself.
    if (wasEmpty && !m_pending.isEmpty())
        setReceiptsExpanded(true);
    emit pendingReceiptsChanged(m_transaction.id, m_pending);
}

void TransactionDetailView::setLinking(bool linking)
{
    m_linking = linking;
    refresh();
}

void TransactionDetailView::setReceiptBusy(bool busy)
{
    m_receiptBusy = busy;
    refresh();
}

void TransactionDetailView::appendUploadedReceipts(const QStringList &ids)
{
    setPending(m_pending + ids);
    refresh();
}

// Downloads a receipt and announces it with previewRequested(). One preview runs at a time:
// m_previewingID is set before the download and cleared after success and failure alike, and while
// it is set further calls return at once. A failure is kept under the receipt's id for
// attachmentRow() to show.
void TransactionDetailView::openReceipt(const QString &attachmentID)
{
    if (m_store.isBusy() || m_receiptBusy || m_linking || m_previewingID)
        return;
    m_previewErrors.remove(attachmentID);
    m_previewingID = attachmentID;
    refreshReceipts();
    QPointer<TransactionDetailView> self(this);
    QPointer<LedgerStore> store(&m_store);
    // The lambda object is gone once this statement ends, while the coroutine goes on. What it
    // needs is therefore passed as arguments, which are copied into its frame; captures would
    // dangle. View and store go in as QPointer because either may be destroyed during the
    // download.
    detach([](QPointer<TransactionDetailView> self, QPointer<LedgerStore> store,
              QString id) -> QCoro::Task<void> {
        QString file;
        std::optional<QString> failure;
        try {
            file = co_await store->downloadAttachment(id);
        } catch (...) {
            failure = ledgerError(std::current_exception(), store ? store->locale() : QString());
        }
        if (!self)
            co_return;
        if (failure) {
            self->m_previewErrors.insert(id, *failure);
        } else {
            self->m_downloadedReceipt = file;
            self->m_previewFile = file;
            // showPreview() finds the dialog title by m_previewingID, so the id is still set when
            // the signal goes out and is cleared only afterwards.
            emit self->previewRequested(file);
        }
        self->m_previewingID.reset();
        self->refreshReceipts();
    }(self, store, attachmentID));
}

void TransactionDetailView::closePreview()
{
    m_previewFile.reset();
    if (m_previewDialog)
        m_previewDialog->close();
}

QDialog *TransactionDetailView::previewDialog() const
{
    return m_previewDialog;
}

// Opens the dialog for a downloaded file, closing one that is still open. The title is the
// receipt's own name as long as m_previewingID names it; otherwise the general text for an
// uploaded receipt is used.
void TransactionDetailView::showPreview(const QString &path)
{
    if (m_previewDialog)
        m_previewDialog->close();
    QString title = EntryWords::text(QStringLiteral("uploadedReceipt"), locale());
    for (const Attachment &attachment : attachments()) {
        if (m_previewingID && attachment.id == *m_previewingID)
            title = attachment.name;
    }
    auto *dialog = new ReceiptPreviewDialog(path, title, locale(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        if (m_previewDialog == dialog)
            m_previewFile.reset();
    });
    m_previewDialog = dialog;
    // open() returns at once and makes the dialog modal to its parent window only, so the code
    // that asked for the preview runs on and can clear its state.
    dialog->open();
}

// Links the waiting receipts in two steps: a refresh to learn what the record already lists, then
// attach() with the rest. With [a, b, c] waiting and a record that lists [a], only [b, c] is sent.
// m_linking is set before the first request, so a second call during the run returns at once.
// After a failure the ids not known to be linked are still in m_pending for another try.
void TransactionDetailView::linkPending()
{
    if (m_linking || m_receiptBusy || m_pending.isEmpty() || !canAttach())
        return;
    m_linkError.reset();
    setLinking(true);
    QPointer<TransactionDetailView> self(this);
    QPointer<LedgerStore> store(&m_store);
    const QString id = m_transaction.id;
    detach([](QPointer<TransactionDetailView> self, QPointer<LedgerStore> store,
              QString id) -> QCoro::Task<void> {
        // Both error paths end here. The references it captures belong to the coroutine's frame,
        // which lives as long as `fail` does; the view itself may be gone, hence the check.
        auto fail = [&](const std::exception_ptr &error) {
            if (!self)
                return;
            self->m_linkError = ledgerError(error, self->locale());
            self->setLinking(false);
        };
        // Reading the record again first means a link whose answer was lost is never sent
        // twice: what the record already lists leaves the pending list unsent.
        try {
            co_await store->refresh(true);
        } catch (...) {
            fail(std::current_exception());
            co_return;
        }
        if (!self || !store)
            co_return;
        // Read from the refreshed snapshot and not from m_transaction, which this run does not
        // update. It stays empty when there is no snapshot or the record is not in it, and every
        // waiting receipt is then sent.
        QSet<QString> listed;
        if (const auto &snapshot = store->snapshot()) {
            for (const LedgerTransaction &t : snapshot->transactions) {
                if (t.id == id) {
                    listed = QSet<QString>(t.attachmentIDs.cbegin(), t.attachmentIDs.cend());
                    break;
                }
            }
        }
        QStringList remaining = self->m_pending;
        remaining.removeIf([&](const QString &pending) { return listed.contains(pending); });
        self->setPending(remaining);
        // Nothing left means the record already lists all that was waiting, so the run ends as a
        // success without calling attach().
        if (remaining.isEmpty()) {
            self->m_linkedCount = int(listed.size());
            self->setLinking(false);
            co_return;
        }
        const QStringList sent = remaining;
        try {
            co_await store->attach(id, sent);
        } catch (...) {
            fail(std::current_exception());
            co_return;
        }
        if (!self)
            co_return;
        // The list is read again because it may have changed during the request. Only what was
        // sent is removed: with [b, c] sent and d added meanwhile, [d] stays waiting.
        QStringList left = self->m_pending;
        left.removeIf([&](const QString &pending) { return sent.contains(pending); });
        self->setPending(left);
        self->m_linkedCount = int(sent.size());
        self->setLinking(false);
    }(self, store, id));
}
