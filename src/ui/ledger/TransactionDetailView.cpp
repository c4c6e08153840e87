#include "ledger/TransactionDetailView.h"

#include "entry/EntryReversalSheet.h"
#include "foundation/AccessCopy.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerDisclosureButton.h"
#include "foundation/LedgerSheet.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerV3Copy.h"
#include "foundation/SymbolIcon.h"
#include "ledger/DistributionSettlementSection.h"
#include "ledger/TransactionDetailParts.h"
#include "ledger/TransactionDetailRules.h"
#include "receipts/ReceiptPicker.h"
#include "receipts/TransactionReceiptView.h"
#include "rules/LedgerRecordAccess.h"
#include "shared/EntryCopy.h"
#include "shared/InsufficientFunds.h"
#include "shared/LedgerTypography.h"
#include "shared/SignInLabel.h"
#include "shared/StoreTask.h"
#include "store/LedgerStore.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <algorithm>

#include <QCoroTask>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using TransactionDetailParts::detach;
using TransactionDetailParts::detailLabel;
using TransactionDetailParts::kSeparator;

namespace {

TransactionDetailView::BookSheet &bookSheetFactory()
{
    static TransactionDetailView::BookSheet sheet;
    return sheet;
}

// The record whose link opened a book's sheet, kept on the sheet while it is open.
constexpr const char *kBookSheetRecord = "brinvaleBookSheetRecord";

// The participant a link of `record` to `book` opens at, while the member may follow it.
std::optional<QString> participantOf(const LedgerStore &store, const LedgerTransaction &record,
                                     TransactionDetailView::Book book)
{
    const std::optional<LedgerSnapshot> &snapshot = store.snapshot();
    if (!snapshot || !bookSheetFactory())
        return std::nullopt;
    return book == TransactionDetailView::Book::dividends
        ? TransactionDetailRules::dividendParticipantID(record, *snapshot, store.canViewDividends())
        : TransactionDetailRules::capitalParticipantID(record, *snapshot, store.canViewCapital());
}

// Whether the record `recordID` is still there for the member, with its link to `book`.
bool linkStands(const LedgerStore &store, const QString &recordID, TransactionDetailView::Book book)
{
    const std::optional<LedgerSnapshot> &snapshot = store.snapshot();
    if (!snapshot)
        return false;
    const std::optional<LedgerTransaction> record = overviewVisibleTransaction(recordID, *snapshot);
    return record && participantOf(store, *record, book).has_value();
}

constexpr double kCorrectionSymbolPoints = 16;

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
        // A push button's own policy holds it to its size hint: no narrower than its hint's
        // paragraph, which at a large text size is wider than the pane, and no taller than
        // that paragraph's lines. Its texts wrap, so it narrows to the pane and grows down.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        const QColor danger = LedgerTheme::danger(LedgerTheme::scheme(palette()));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 6, 0, 6);
        row->setSpacing(10);
        // The symbols grow with the member's text size as the titles do: the action's at 16
        // points, the chevron at the caption size.
        auto *symbol = new QLabel(this);
        symbol->setObjectName(QStringLiteral("correctionSymbol"));
        const int side = TransactionDetailParts::symbolSide(kCorrectionSymbolPoints);
        symbol->setPixmap(SymbolIcon::pixmap(QStringLiteral("arrow.uturn.backward.circle"),
                                             QSize(side, side), danger, devicePixelRatioF()));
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
        chevron->setObjectName(QStringLiteral("correctionChevron"));
        const int chevronSide
            = LedgerTextSize::font(LedgerTextSize::TextStyle::caption).pixelSize();
        chevron->setPixmap(SymbolIcon::pixmap(
            QStringLiteral("chevron.right"), QSize(chevronSide, chevronSide),
            LedgerTheme::muted(LedgerTheme::scheme(palette())), devicePixelRatioF()));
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
    auto *receiptsColumn = edgeColumn(m_receipts, 6);
    m_receiptsTitle = new LedgerDisclosureButton(m_receipts);
    m_receiptsTitle->setObjectName(QStringLiteral("receiptsTitle"));
    m_receiptsTitle->setFont(text);
    m_receiptsTitle->setMinimumHeight(32);
    m_receiptsTitle->setIcon(SymbolIcon::icon(QStringLiteral("paperclip"),
                                              LedgerTheme::ink(LedgerTheme::scheme(palette()))));
    connect(m_receiptsTitle, &QToolButton::toggled, this,
            &TransactionDetailView::setReceiptsExpanded);
    m_receiptContent = new QWidget(m_receipts);
    m_receiptRows = edgeColumn(m_receiptContent, 10);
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

    // The links into the books are borderless buttons: accent text after the book's symbol.
    auto linkButton = [&](const char *key, const char *name) {
        auto *button = new SignInLink(LedgerTextSize::TextStyle::body, content);
        button->setText(AccessCopy::text(QString::fromLatin1(key), locale));
        button->setSymbol(QStringLiteral("chart.pie"));
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumHeight(32);
        column->addWidget(button, 0, Qt::AlignLeft);
        return button;
    };
    m_dividendLink = linkButton("openDividend", "openDividend");
    m_capitalLink = linkButton("openCapital", "openCapital");
    connect(m_dividendLink, &QPushButton::clicked, this, [this] { openBook(Book::dividends); });
    connect(m_capitalLink, &QPushButton::clicked, this, [this] { openBook(Book::capital); });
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

void TransactionDetailView::setBookSheet(BookSheet sheet)
{
    bookSheetFactory() = std::move(sheet);
}

std::optional<QString> TransactionDetailView::linkedParticipant(Book book) const
{
    return participantOf(m_store, m_transaction, book);
}

QDialog *TransactionDetailView::bookSheet() const
{
    for (auto *sheet : window()->findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (sheet->property(kBookSheetRecord).toString() == m_transaction.id)
            return sheet;
    }
    return nullptr;
}

void TransactionDetailView::openBook(Book book)
{
    const std::optional<QString> participant = linkedParticipant(book);
    if (!participant || bookSheet())
        return;
    // The sheet belongs to the pane's window, not to the pane: the pane is made again whenever
    // its place changes (the window's width, the language, a new snapshot), and the member's
    // sheet, with whatever form is open in it, stays until the member closes it.
    QDialog *sheet
        = bookSheetFactory()(m_store, book, *participant,
                             TransactionDetailRules::firstLegCurrency(m_transaction), window());
    if (!sheet)
        return;
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setProperty(kBookSheetRecord, m_transaction.id);
    connect(sheet, &QDialog::finished, sheet,
            [sheet] { sheet->setProperty(kBookSheetRecord, {}); });
    // It never outlives what it shows: it goes when the record leaves the member's view (another
    // company, a sign-out) or the right to view the book goes.
    LedgerStore *store = &m_store;
    connect(store, &LedgerStore::snapshotChanged, sheet,
            [store, sheet, book, record = m_transaction.id] {
                if (linkStands(*store, record, book))
                    return;
                if (auto *ledgerSheet = qobject_cast<LedgerSheet *>(sheet))
                    ledgerSheet->dismiss();
                else
                    sheet->reject();
            });
    sheet->open();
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
    const QString locale = this->locale();
    m_correction->setVisible(canReverse());
    m_correction->setEnabled(TransactionDetailRules::correctionEnabled(
        m_store.isBusy(), m_receiptBusy, m_linking, m_pending));
    const std::optional<QString> rate = actualExchangeRate();
    m_rate->setVisible(rate.has_value());
    if (rate)
        m_rate->setText(LedgerV3Copy::text(QStringLiteral("actualExchangeRate"), locale)
                        + kSeparator + *rate);
    m_dividendLink->setVisible(linkedParticipant(Book::dividends).has_value());
    m_capitalLink->setVisible(linkedParticipant(Book::capital).has_value());
    refreshReceipts();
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
    const LedgerTransaction original = m_transaction;
    // The reason goes as typed; the store keeps the command for a retry with the same reason.
    runStoreTask(
        m_store,
        [self, store, id = original.id, reason]() -> QCoro::Task<> {
            if (!store)
                co_return;
            co_await store->reverseTransaction(id, reason);
            if (self && self->m_reversing) {
                self->m_reversing = false;
                emit self->reversalPresented(false);
            }
        },
        // Taking back money that was spent since leaves the account it came into short.
        [store, original](const std::exception_ptr &failure, const QString &locale) {
            const Account *account = store && store->snapshot()
                ? InsufficientFunds::reversedAccount(original, *store->snapshot())
                : nullptr;
            return InsufficientFunds::message(failure, account, locale);
        });
}

EntryReversalSheet *TransactionDetailView::reversalSheet() const
{
    return m_reversalSheet;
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
