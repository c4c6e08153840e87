#include "ledger/TransactionDetailView.h"

#include "entry/EntryReversalSheet.h"
#include "foundation/AccessCopy.h"
#include "foundation/L.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerTask.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerV3Copy.h"
#include "foundation/SymbolIcon.h"
#include "ledger/DistributionSettlementSection.h"
#include "ledger/TransactionDetailRules.h"
#include "receipts/ReceiptPicker.h"
#include "receipts/ReceiptPreviewDialog.h"
#include "receipts/TransactionReceiptView.h"
#include "rules/LedgerRecordAccess.h"
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"
#include "shared/LedgerTypography.h"
#include "store/LedgerStore.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <algorithm>

#include <QCoroTask>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMetaMethod>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kDetailSeparator = QStringLiteral(" · ");

// Starts a task and lets it run to its end; its frame cleans itself up, and nothing cancels it.
void detach(QCoro::Task<void> task)
{
    Q_UNUSED(task);
}

QLabel *detailLabel(const QString &text, const QFont &font, QWidget *parent, bool secondary = false)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    if (secondary)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// The correction row: a danger-coloured plain button with the symbol, the title over its hint
// and a chevron.
class LedgerCorrectionButton : public QPushButton
{
public:
    LedgerCorrectionButton(const QString &title, QLabel *hint, QWidget *parent)
        : QPushButton(parent)
    {
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(title);
        setMinimumHeight(32);
        const QColor danger = LedgerTheme::danger(LedgerTheme::scheme(palette()));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 6, 0, 6);
        row->setSpacing(10);
        auto *symbol = new QLabel(this);
        symbol->setPixmap(SymbolIcon::pixmap(QStringLiteral("arrow.uturn.backward.circle"),
                                             QSize(16, 16), danger, devicePixelRatioF()));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel *titleLabel = detailLabel(title, LedgerTypography::sized(13, QFont::Medium), this);
        QPalette tint = titleLabel->palette();
        tint.setColor(QPalette::WindowText, danger);
        titleLabel->setPalette(tint);
        hint->setParent(this);
        texts->addWidget(titleLabel);
        texts->addWidget(hint);
        auto *chevron = new QLabel(this);
        chevron->setPixmap(SymbolIcon::pixmap(QStringLiteral("chevron.right"), QSize(9, 9),
                                              LedgerTheme::muted(LedgerTheme::scheme(palette())),
                                              devicePixelRatioF()));
        row->addWidget(symbol, 0, Qt::AlignTop);
        row->addLayout(texts, 1);
        row->addWidget(chevron);
        for (QLabel *label : findChildren<QLabel *>())
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    [[nodiscard]] QSize sizeHint() const override { return layout()->sizeHint(); }
    [[nodiscard]] QSize minimumSizeHint() const override { return layout()->minimumSize(); }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        return layout()->heightForWidth(width);
    }
};

} // namespace

TransactionDetailView::TransactionDetailView(LedgerStore &store,
                                             const LedgerTransaction &transaction,
                                             const QStringList &pendingReceipts, QWidget *parent)
    : QWidget(parent), m_store(store), m_transaction(transaction), m_pending(pendingReceipts)
{
    setObjectName(QStringLiteral("transactionDetail-") + transaction.id);
    if (const auto &snapshot = m_store.snapshot())
        m_member = snapshot->currentMember;
    const QString locale = this->locale();
    const QFont text = LedgerTypography::sized(13);
    const QFont label = LedgerTypography::sized(12);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setBackgroundRole(QPalette::Base);
    content->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 8, 24, 20);
    column->setSpacing(12);

    m_cardSlot = new QVBoxLayout;
    m_cardSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_cardSlot);
    m_receiptCard = new TransactionReceiptView(m_store, transaction.id, content);
    m_cardSlot->addWidget(m_receiptCard);

    m_correctionHint = detailLabel(
        EntryCopy::text(TransactionDetailRules::correctionHintKey(transaction), locale), label,
        nullptr, true);
    m_correction = new LedgerCorrectionButton(
        EntryCopy::text(QStringLiteral("correctEntry"), locale), m_correctionHint, content);
    m_correction->setObjectName(QStringLiteral("correctEntry"));
    connect(m_correction, &QAbstractButton::clicked, this, &TransactionDetailView::beginReversal);
    column->addWidget(m_correction);

    m_rate = detailLabel(QString(), label, content, true);
    m_rate->setObjectName(QStringLiteral("exchangeRate"));
    column->addWidget(m_rate);

    // Receipts: a group whose title opens and closes it.
    m_receipts = new QWidget(content);
    m_receipts->setObjectName(QStringLiteral("receipts"));
    auto *receiptsColumn = new QVBoxLayout(m_receipts);
    receiptsColumn->setContentsMargins(0, 0, 0, 0);
    receiptsColumn->setSpacing(6);
    m_receiptsTitle = new QToolButton(m_receipts);
    m_receiptsTitle->setObjectName(QStringLiteral("receiptsTitle"));
    m_receiptsTitle->setAutoRaise(true);
    m_receiptsTitle->setCheckable(true);
    m_receiptsTitle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_receiptsTitle->setFont(text);
    m_receiptsTitle->setMinimumHeight(32);
    m_receiptsTitle->setIcon(SymbolIcon::icon(QStringLiteral("paperclip"),
                                              LedgerTheme::ink(LedgerTheme::scheme(palette()))));
    connect(m_receiptsTitle, &QToolButton::toggled, this,
            &TransactionDetailView::setReceiptsExpanded);
    m_receiptContent = new QWidget(m_receipts);
    m_receiptRows = new QVBoxLayout(m_receiptContent);
    m_receiptRows->setContentsMargins(0, 0, 0, 0);
    m_receiptRows->setSpacing(10);
    m_pickerSlot = new QVBoxLayout;
    m_pickerSlot->setContentsMargins(0, 0, 0, 0);
    // Receipts picked here wait as pending ones; each batch's end starts a link run, which
    // reads the record first, so a link whose answer was lost is not sent again.
    m_picker = new ReceiptPicker(&m_store, m_receiptContent);
    m_picker->setAttachmentIDs(m_pending);
    m_picker->setOnBusyChange([self = QPointer<TransactionDetailView>(this)](bool busy) {
        if (self)
            self->setReceiptBusy(busy);
    });
    m_picker->setOnUploaded([self = QPointer<TransactionDetailView>(this)](const QList<QString> &) {
        if (self)
            self->linkPending();
    });
    connect(m_picker, &ReceiptPicker::attachmentIDsChanged, this,
            [this](const QList<QString> &ids) { setPending(ids); });
    m_pickerSlot->addWidget(m_picker);
    receiptsColumn->addWidget(m_receiptsTitle, 0, Qt::AlignLeft);
    receiptsColumn->addWidget(m_receiptContent);
    column->addWidget(m_receipts);

    m_settlementSection = new DistributionSettlementSection(m_store, transaction.id, content);
    column->addWidget(m_settlementSection);

    auto linkButton = [&](const char *key, const char *name) {
        auto *button
            = new QPushButton(SymbolIcon::icon(QStringLiteral("chart.pie"),
                                               LedgerTheme::accent(LedgerTheme::scheme(palette()))),
                              AccessCopy::text(QString::fromLatin1(key), locale), content);
        button->setObjectName(QString::fromLatin1(name));
        button->setFlat(true);
        button->setMinimumHeight(32);
        column->addWidget(button, 0, Qt::AlignLeft);
        return button;
    };
    m_dividendLink = linkButton("openDividend", "openDividend");
    m_capitalLink = linkButton("openCapital", "openCapital");
    connect(m_dividendLink, &QPushButton::clicked, this, [this] {
        const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
        if (!snapshot)
            return;
        if (auto id = TransactionDetailRules::dividendParticipantID(m_transaction, *snapshot,
                                                                    m_store.canViewDividends()))
            emit dividendLinkRequested(*id,
                                       TransactionDetailRules::firstLegCurrency(m_transaction));
    });
    connect(m_capitalLink, &QPushButton::clicked, this, [this] {
        const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
        if (!snapshot)
            return;
        if (auto id = TransactionDetailRules::capitalParticipantID(m_transaction, *snapshot,
                                                                   m_store.canViewCapital()))
            emit capitalLinkRequested(*id, TransactionDetailRules::firstLegCurrency(m_transaction));
    });
    column->addStretch(1);
    scroll->setWidget(content);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // The pane shows its own sheets: the reversal confirmation and a receipt's preview.
    connect(this, &TransactionDetailView::reversalPresented, this,
            &TransactionDetailView::presentReversal);
    connect(this, &TransactionDetailView::previewRequested, this,
            &TransactionDetailView::showPreview);
    connect(&m_store, &LedgerStore::snapshotChanged, this, &TransactionDetailView::storeChanged);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &TransactionDetailView::refresh);
    // Receipts that wait to be linked open the group when the pane first shows.
    m_receiptsExpanded = !m_pending.isEmpty();
    refresh();
}

TransactionDetailView::~TransactionDetailView()
{
    // While the record cannot take receipts the slot sits outside the rows, owned by no one.
    if (!m_pickerSlot->parent())
        delete m_pickerSlot;
}

QString TransactionDetailView::locale() const
{
    return m_store.locale();
}

bool TransactionDetailView::canReverse() const
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    if (!snapshot)
        return false;
    return LedgerRecordAccess::canReverse(TransactionDetailRules::stored(m_transaction, *snapshot),
                                          *snapshot);
}

bool TransactionDetailView::canAttach() const
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    if (!snapshot)
        return false;
    return LedgerRecordAccess::canAttach(TransactionDetailRules::stored(m_transaction, *snapshot),
                                         *snapshot);
}

QList<Attachment> TransactionDetailView::attachments() const
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    if (!snapshot)
        return {};
    // As the group lists them: the record as the store now has it, so that receipts linked
    // since the pane opened are among them.
    const LedgerTransaction current
        = overviewVisibleTransaction(m_transaction.id, *snapshot).value_or(m_transaction);
    return TransactionDetailRules::attachments(current, *snapshot);
}

std::optional<QString> TransactionDetailView::actualExchangeRate() const
{
    return TransactionDetailRules::actualExchangeRate(m_transaction, locale());
}

void TransactionDetailView::connectNotify(const QMetaMethod &signal)
{
    QWidget::connectNotify(signal);
    if (signal == QMetaMethod::fromSignal(&TransactionDetailView::dividendLinkRequested)
        || signal == QMetaMethod::fromSignal(&TransactionDetailView::capitalLinkRequested))
        QMetaObject::invokeMethod(this, &TransactionDetailView::refresh, Qt::QueuedConnection);
}

void TransactionDetailView::storeChanged()
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    const std::optional<Member> member
        = snapshot ? std::optional<Member>(snapshot->currentMember) : std::nullopt;
    if (!(member == m_member)) {
        // A change of the member's identity or rights, or a sign-out, closes what is open.
        m_member = member;
        closePreview();
        if (m_reversing) {
            m_reversing = false;
            emit reversalPresented(false);
        }
    }
    refresh();
}

void TransactionDetailView::refresh()
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    const QString locale = this->locale();
    m_correction->setVisible(canReverse());
    m_correction->setEnabled(TransactionDetailRules::correctionEnabled(
        m_store.isBusy(), m_receiptBusy, m_linking, m_pending));
    const std::optional<QString> rate = actualExchangeRate();
    m_rate->setVisible(rate.has_value());
    if (rate)
        m_rate->setText(LedgerV3Copy::text(QStringLiteral("actualExchangeRate"), locale)
                        + kDetailSeparator + *rate);
    // A link shows only while something opens the page it leads to.
    m_dividendLink->setVisible(
        snapshot && m_store.canViewDividends()
        && isSignalConnected(QMetaMethod::fromSignal(&TransactionDetailView::dividendLinkRequested))
        && TransactionDetailRules::dividendParticipantID(m_transaction, *snapshot, true));
    m_capitalLink->setVisible(
        snapshot
        && isSignalConnected(QMetaMethod::fromSignal(&TransactionDetailView::capitalLinkRequested))
        && TransactionDetailRules::capitalParticipantID(m_transaction, *snapshot,
                                                        m_store.canViewCapital()));
    refreshReceipts();
}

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
    if (const auto &snapshot = m_store.snapshot())
        current = overviewVisibleTransaction(m_transaction.id, *snapshot).value_or(m_transaction);
    QString title = words(QStringLiteral("receipts"));
    if (!current.attachmentIDs.isEmpty())
        title += kDetailSeparator + QString::number(current.attachmentIDs.size());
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
        delete item;
    }
    const bool blocked = m_store.isBusy() || m_receiptBusy || m_linking;
    const QList<Attachment> listed = m_store.snapshot()
        ? TransactionDetailRules::attachments(current, *m_store.snapshot())
        : QList<Attachment>{};
    if (listed.isEmpty())
        m_receiptRows->addWidget(
            detailLabel(words(QStringLiteral("noReceipts")), text, m_receiptContent, true));
    for (const Attachment &attachment : listed) {
        auto *group = new QWidget(m_receiptContent);
        group->setObjectName(QStringLiteral("receipt-") + attachment.id);
        auto *groupColumn = new QVBoxLayout(group);
        groupColumn->setContentsMargins(0, 0, 0, 0);
        groupColumn->setSpacing(4);
        auto *open = new QPushButton(group);
        open->setObjectName(QStringLiteral("openReceipt"));
        open->setFlat(true);
        open->setMinimumHeight(32);
        open->setAccessibleName(words(QStringLiteral("preview")) + QLatin1Char(' ')
                                + attachment.name);
        open->setEnabled(!blocked);
        auto *row = new QHBoxLayout(open);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        auto *icon = new QLabel(open);
        icon->setFixedWidth(20);
        icon->setPixmap(SymbolIcon::pixmap(TransactionDetailRules::receiptSymbol(attachment),
                                           QSize(16, 16), LedgerTheme::muted(scheme),
                                           devicePixelRatioF()));
        auto *names = new QVBoxLayout;
        names->setSpacing(4);
        QLabel *name = detailLabel(attachment.name, text, open);
        name->setMaximumHeight(2 * name->fontMetrics().height() + 2);
        names->addWidget(name);
        names->addWidget(detailLabel(
            QLocale::system().formattedDataSize(attachment.byteCount, 1, QLocale::DataSizeSIFormat),
            label, open, true));
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addLayout(names, 1);
        if (m_previewingID == attachment.id) {
            auto *busy = new QProgressBar(open);
            busy->setRange(0, 0);
            busy->setMaximumWidth(48);
            busy->setTextVisible(false);
            row->addWidget(busy);
        }
        for (QLabel *child : open->findChildren<QLabel *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A button's own size hint knows nothing of the name and size inside it.
        open->setMinimumHeight(std::max(32, row->sizeHint().height()));
        const QString id = attachment.id;
        connect(open, &QPushButton::clicked, this, [this, id] { openReceipt(id); });
        groupColumn->addWidget(open);
        if (m_previewErrors.contains(attachment.id)) {
            QLabel *error = detailLabel(EntryCopy::text(QStringLiteral("previewFailed"), locale)
                                            + kDetailSeparator + m_previewErrors.value(id),
                                        label, group);
            error->setObjectName(QStringLiteral("previewError"));
            QPalette danger = error->palette();
            danger.setColor(QPalette::WindowText, LedgerTheme::danger(scheme));
            error->setPalette(danger);
            auto *retry = new QPushButton(EntryCopy::text(QStringLiteral("retry"), locale), group);
            retry->setObjectName(QStringLiteral("retryPreview"));
            retry->setMinimumHeight(32);
            retry->setEnabled(!blocked);
            connect(retry, &QPushButton::clicked, this, [this, id] { openReceipt(id); });
            groupColumn->addWidget(error);
            groupColumn->addWidget(retry, 0, Qt::AlignLeft);
        }
        m_receiptRows->addWidget(group);
    }
    if (m_downloadedReceipt) {
        auto *save = new QPushButton(
            SymbolIcon::icon(QStringLiteral("square.and.arrow.up"), LedgerTheme::ink(scheme)),
            EntryCopy::text(QStringLiteral("saveCopy"), locale), m_receiptContent);
        save->setObjectName(QStringLiteral("saveReceiptCopy"));
        const QString file = *m_downloadedReceipt;
        connect(save, &QPushButton::clicked, this, [this, file] {
            // A copy goes where the member says; the file is never handed to another program.
            const QString target = QFileDialog::getSaveFileName(
                this, EntryCopy::text(QStringLiteral("saveCopy"), this->locale()),
                QFileInfo(file).fileName());
            if (!target.isEmpty() && target != file) {
                QFile::remove(target);
                QFile::copy(file, target);
            }
        });
        m_receiptRows->addWidget(save, 0, Qt::AlignLeft);
    }
    const bool attachable = canAttach();
    if (!m_pending.isEmpty()) {
        auto *block = new QWidget(m_receiptContent);
        block->setObjectName(QStringLiteral("pendingReceipts"));
        auto *blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(0, 0, 0, 0);
        blockColumn->setSpacing(8);
        blockColumn->addWidget(
            detailLabel(words(QStringLiteral("pendingReceipts")) + kDetailSeparator
                            + QLocale::system().toString(qint64(m_pending.size())),
                        LedgerTypography::sized(13, QFont::Medium), block));
        auto *info = new QToolButton(block);
        info->setObjectName(QStringLiteral("pendingInfo"));
        info->setAutoRaise(true);
        info->setCheckable(true);
        info->setChecked(m_pendingInfo);
        info->setText(words(QStringLiteral("moreRecordInfo")));
        info->setFont(label);
        blockColumn->addWidget(info, 0, Qt::AlignLeft);
        QLabel *hint = detailLabel(words(QStringLiteral("pendingReceiptHint")), label, block, true);
        hint->setVisible(m_pendingInfo);
        blockColumn->addWidget(hint);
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
            blockColumn->addWidget(
                detailLabel(words(QStringLiteral("linkingReceipts")), label, block));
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
        m_receiptRows->addWidget(block);
    }
    if (m_linkedCount >= 1) {
        QLabel *linked = detailLabel(words(QStringLiteral("linkedReceipts")) + kDetailSeparator
                                         + QLocale::system().toString(m_linkedCount),
                                     label, m_receiptContent);
        linked->setObjectName(QStringLiteral("linkedReceipts"));
        QPalette muted = linked->palette();
        muted.setColor(QPalette::WindowText, LedgerTheme::muted(scheme));
        linked->setPalette(muted);
        m_receiptRows->addWidget(linked);
    }
    // Out of its slot the picker would still show at the group's corner.
    m_picker->setVisible(attachable);
    m_picker->setAttachmentIDs(m_pending);
    m_picker->setExistingCount(int(current.attachmentIDs.size()));
    m_picker->setEnabled(!m_linking);
    if (attachable) {
        m_receiptRows->addWidget(detailLabel(words(QStringLiteral("automaticAttachHint")), label,
                                             m_receiptContent, true));
        m_receiptRows->addLayout(m_pickerSlot);
    }
}

void TransactionDetailView::setReceiptsExpanded(bool expanded)
{
    if (m_receiptsExpanded == expanded)
        return;
    m_receiptsExpanded = expanded;
    m_receiptsTitle->setChecked(expanded);
    m_receiptContent->setVisible(expanded);
}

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

void TransactionDetailView::beginReversal()
{
    if (!canReverse() || !m_correction->isEnabled())
        return;
    m_reversing = true;
    emit reversalPresented(true);
}

void TransactionDetailView::reverse(const QString &reason)
{
    if (reason.trimmed().isEmpty()) {
        m_store.setErrorMessage(L{ locale() }(QStringLiteral("reverseReason")));
        return;
    }
    QPointer<TransactionDetailView> self(this);
    QPointer<LedgerStore> store(&m_store);
    const QString id = m_transaction.id;
    const QString shownLocale = locale();
    // The reason goes as typed; the store keeps the command for a retry with the same reason.
    ledgerTask(
        [self, store, id, reason]() -> QCoro::Task<> {
            if (!store)
                co_return;
            co_await store->reverseTransaction(id, reason);
            if (self && self->m_reversing) {
                self->m_reversing = false;
                emit self->reversalPresented(false);
            }
        },
        [store](const QString &message) {
            if (store)
                store->setErrorMessage(message);
        },
        [store, shownLocale](const std::exception_ptr &failure) {
            return ledgerError(failure, store ? store->locale() : shownLocale);
        });
}

void TransactionDetailView::openReceipt(const QString &attachmentID)
{
    if (m_store.isBusy() || m_receiptBusy || m_linking || m_previewingID)
        return;
    m_previewErrors.remove(attachmentID);
    m_previewingID = attachmentID;
    refreshReceipts();
    QPointer<TransactionDetailView> self(this);
    QPointer<LedgerStore> store(&m_store);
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

EntryReversalSheet *TransactionDetailView::reversalSheet() const
{
    return m_reversalSheet;
}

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
    dialog->open();
}

void TransactionDetailView::presentReversal(bool presented)
{
    if (!presented) {
        if (m_reversalSheet)
            m_reversalSheet->dismiss();
        return;
    }
    if (m_reversalSheet)
        return;
    auto *sheet = new EntryReversalSheet(m_store, m_transaction, m_reason, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &EntryReversalSheet::reasonChanged, this,
            [this](const QString &reason) { m_reason = reason; });
    connect(sheet, &EntryReversalSheet::confirmed, this,
            [this, sheet] { reverse(sheet->reason()); });
    // Cancel, Escape or the window's close button: the correction is no longer under way.
    connect(sheet, &QDialog::finished, this, [this] { m_reversing = false; });
    m_reversalSheet = sheet;
    sheet->open();
}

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
        QStringList left = self->m_pending;
        left.removeIf([&](const QString &pending) { return sent.contains(pending); });
        self->setPending(left);
        self->m_linkedCount = int(sent.size());
        self->setLinking(false);
    }(self, store, id));
}
