/*
 * Keeps a receipt card in step with the store and runs the sharing of its image. A click starts
 * prepare(), which refreshes the snapshot, renders and writes the image and opens the sheet; the
 * sheet's button then asks checkedShareURL() for the path at each hand over. The prepared
 * document, the image path and the sheet belong together and end together in clear(). Both
 * coroutines note the generation before they wait, and clear() renews it, so a result that arrives
 * late is recognised as stale.
 */
#include "receipts/TransactionReceiptView.h"

#include "foundation/L.h"
#include "foundation/LedgerSheet.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "foundation/ViewLeaving.h"
#include "receipts/ReceiptImageFile.h"
#include "receipts/ReceiptShareButton.h"
#include "receipts/ReceiptShareSheet.h"
#include "receipts/TransactionReceiptCard.h"
#include "service/APIError.h"
#include "shared/EntryCopy.h"
#include "shared/LedgerTypography.h"
#include "shared/SignInLabel.h"
#include "store/LedgerStore.h"

#include <QDir>
#include <QFileInfo>
#include <QHideEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kReceiptChanged = QStringLiteral("REPORT_EXPORT_CHANGED");
constexpr int kReceiptImageWidth = 480;
constexpr int kReceiptImageMargin = 16;
constexpr qreal kReceiptImageScale = 2.0;

// Lets a task run to its end; it holds what it needs and checks its view after every wait.
void runReceiptTask(QCoro::Task<> task)
{
    // Dropping a QCoro task does not cancel its coroutine, which resumes when the awaited work
    // completes.
    Q_UNUSED(task);
}

std::optional<TransactionReceiptDocument> receiptDocument(const LedgerStore &store,
                                                          const QString &id, bool exporting)
{
    const std::optional<LedgerSnapshot> &snapshot = store.snapshot();
    if (!snapshot)
        return std::nullopt;
    try {
        // The locale becomes part of the document, so a change of language alone makes two
        // documents unequal, which rebuilds the card and withdraws a prepared image.
        return TransactionReceiptDocument::make(*snapshot, id, store.locale(), exporting);
    } catch (const APIError &) {
        return std::nullopt;
    }
}

} // namespace

TransactionReceiptView::TransactionReceiptView(LedgerStore &store, const QString &transactionID,
                                               QWidget *parent)
    : QWidget(parent), m_store(store), m_transactionID(transactionID),
      m_temporaryRoot(QDir::tempPath()), m_generation(QUuid::createUuid()),
      m_column(new QVBoxLayout(this)),
      m_shareButton(new SignInLink(LedgerTextSize::TextStyle::body, this))
{
    setObjectName(QStringLiteral("transactionReceipt"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    // A borderless button across the section: accent text after the share symbol.
    m_shareButton->setObjectName(QStringLiteral("shareReceipt"));
    m_shareButton->setSymbol(QStringLiteral("square.and.arrow.up"));
    m_shareButton->setMinimumHeight(36);
    m_shareButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_column->addWidget(m_shareButton);
    connect(m_shareButton, &QPushButton::clicked, this, [this] { runReceiptTask(prepare()); });

    // Every text of the card is localised, so a new locale needs the same comparison as a new
    // snapshot. A changed server address clears at once, without comparing.
    connect(&m_store, &LedgerStore::snapshotChanged, this,
            &TransactionReceiptView::documentsChanged);
    connect(&m_store, &LedgerStore::preferredAppLocaleChanged, this,
            &TransactionReceiptView::documentsChanged);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &TransactionReceiptView::updateButton);
    connect(&m_store, &LedgerStore::serverURLChanged, this, &TransactionReceiptView::clear);
    // The store may already hold a snapshot, for which no signal will come, so the first card and
    // the button's state are set here.
    documentsChanged();
}

TransactionReceiptView::~TransactionReceiptView()
{
    // The image is a file on disk and would outlive the view if it were not discarded here.
    clear();
}

std::optional<TransactionReceiptDocument> TransactionReceiptView::document() const
{
    return receiptDocument(m_store, m_transactionID, false);
}

std::optional<TransactionReceiptDocument> TransactionReceiptView::exportableDocument() const
{
    return receiptDocument(m_store, m_transactionID, true);
}

ReceiptShareSheet *TransactionReceiptView::sheet() const
{
    return m_sheet;
}

ReceiptShareButton *TransactionReceiptView::sheetShareButton() const
{
    return m_sheet ? m_sheet->shareButton() : nullptr;
}

void TransactionReceiptView::documentsChanged()
{
    const std::optional<TransactionReceiptDocument> shown = document();
    // A signal that leaves the document equal keeps the existing card. Two absent documents are
    // equal too, so nothing is built while there is no receipt.
    if (!(shown == m_shown) || (shown && !m_card)) {
        m_shown = shown;
        delete m_card;
        m_card = nullptr;
        if (shown) {
            m_card = new TransactionReceiptCard(*shown, this);
            // Index 0 keeps a rebuilt card above the share button.
            m_column->insertWidget(0, m_card);
        }
    }
    // The comparison is with the exportable document, so losing just the export right withdraws
    // the image while the card stays on display.
    if (m_prepared && !(m_prepared == exportableDocument()))
        clear();
    updateButton();
}

void TransactionReceiptView::updateButton()
{
    const QString locale = m_store.locale();
    m_shareButton->setText(EntryCopy::text(QStringLiteral("shareReceipt"), locale));
    // Without the export right the button is hidden; while an image is being prepared or the store
    // is busy it stays visible but disabled.
    m_shareButton->setVisible(m_shown.has_value() && exportableDocument().has_value());
    m_shareButton->setEnabled(!m_preparing && !m_store.isBusy());
}

void TransactionReceiptView::setPreparing(bool preparing)
{
    m_preparing = preparing;
    updateButton();
    emit stateChanged();
}

QCoro::Task<> TransactionReceiptView::prepare()
{
    if (m_preparing)
        co_return;
    // Taken before the wait as the reference: the image is made only if the refreshed snapshot
    // still yields an equal document.
    const std::optional<TransactionReceiptDocument> expected = exportableDocument();
    if (!expected)
        co_return;
    const QString server = m_store.serverURL();
    const QUuid generation = m_generation;
    // The view can be destroyed during the wait, so no member may be touched after it until this
    // pointer has been checked.
    QPointer<TransactionReceiptView> self(this);
    setPreparing(true);
    bool refreshed = true;
    // A failed refresh is only noted here, so that it takes the same way out as a failed write and
    // still reaches setPreparing(false).
    try {
        co_await m_store.refresh(false);
    } catch (...) {
        refreshed = false;
    }
    if (!self)
        co_return;
    std::optional<QString> path;
    // The generation shows whether clear() ran during the wait, which equal documents alone would
    // not reveal.
    if (refreshed && m_generation == generation && m_store.serverURL() == server
        && exportableDocument() == expected) {
        try {
            path = ReceiptImageFile::write(renderImage(*expected), m_temporaryRoot);
        } catch (...) {
            path.reset();
        }
    }
    if (path) {
        // Path and document must both be set before presentSheet(), which dereferences the
        // document and installs checks that read both.
        m_shareURL = path;
        m_prepared = expected;
        presentSheet();
    } else if (m_generation == generation) {
        // A view cleared while the service answered stays silent.
        clear();
        m_store.setErrorMessage(
            EntryCopy::text(QStringLiteral("receiptShareFailed"), m_store.locale()));
    }
    // Success, failure and a stale run all come through here; otherwise the button would stay
    // disabled and later calls to prepare() would return at once.
    setPreparing(false);
}

void TransactionReceiptView::clear()
{
    // Any coroutine still waiting holds the old id and will find a mismatch when it resumes.
    m_generation = QUuid::createUuid();
    m_presented = false;
    if (m_sheet) {
        ReceiptShareSheet *sheet = m_sheet;
        // The member is emptied before the sheet is hidden, so a finished signal from this sheet
        // no longer matches it and cannot start a second clear().
        m_sheet = nullptr;
        sheet->hide();
        // Deletion is deferred because clear() can be running inside a signal of the sheet or its
        // close button, and the sender must survive until that signal returns.
        sheet->deleteLater();
    }
    m_prepared.reset();
    if (m_shareURL)
        ReceiptImageFile::discard(*m_shareURL);
    m_shareURL.reset();
    emit stateChanged();
}

QCoro::Task<QString> TransactionReceiptView::checkedShareURL()
{
    const std::optional<TransactionReceiptDocument> expected = m_prepared;
    // What is already stale is refused with 403 before the service is asked; a change found after
    // the wait is reported with its own code instead.
    if (!expected || !(exportableDocument() == expected) || !m_shareURL)
        throw APIError(403, APIErrorCode::kForbidden, QString());
    const QString server = m_store.serverURL();
    const QUuid generation = m_generation;
    QPointer<TransactionReceiptView> self(this);
    co_await m_store.refresh(false);
    if (!self)
        throw APIError(0, kReceiptChanged, QString());
    // The generation matters even when all else agrees: if the sheet was closed and an equal
    // receipt prepared during the wait, documents match and a file exists, yet this request
    // belongs to the earlier sheet.
    if (m_generation != generation || m_store.serverURL() != server || !m_presented
        || !(m_prepared == expected) || !(exportableDocument() == expected) || !m_shareURL
        || !QFileInfo::exists(*m_shareURL))
        throw APIError(0, kReceiptChanged, QString());
    // A copy: handing the member itself to co_return would move the path out of the view.
    const QString url = *m_shareURL;
    co_return url;
}

void TransactionReceiptView::shareFailed()
{
    clear();
    m_store.setErrorMessage(
        EntryCopy::text(QStringLiteral("receiptShareFailed"), m_store.locale()));
}

void TransactionReceiptView::presentSheet()
{
    // Requires m_prepared to hold a value.
    auto *sheet = new ReceiptShareSheet(this, *m_prepared, m_store.locale());
    ReceiptShareButton *share = sheet->shareButton();
    share->setPrepare([this] { return checkedShareURL(); });
    // This check compares with the snapshot at hand and returns at once, whereas the prepare
    // callback above waits for a refresh.
    share->setValidate(
        [this] { return m_prepared && m_prepared == exportableDocument() && m_presented; });
    share->setFailed([this] { shareFailed(); });
    // A failed save sets only the message and leaves sheet and image in place, unlike a failed
    // share, which clears both.
    connect(share, &ReceiptShareButton::saveFailed, this, [this] {
        m_store.setErrorMessage(L{ m_store.locale() }(QStringLiteral("saveFailed")));
    });
    // Any way the sheet goes, the image goes with it.
    connect(sheet->closeButton(), &QPushButton::clicked, this, &TransactionReceiptView::clear);
    // The comparison keeps a sheet that finishes late from clearing a newer one.
    connect(sheet, &QDialog::finished, this, [this, sheet] {
        if (m_sheet == sheet)
            clear();
    });
    // Sheet and flag are set before open(), because the callbacks above read them.
    m_sheet = sheet;
    m_presented = true;
    emit stateChanged();
    sheet->open();
}

void TransactionReceiptView::hideEvent(QHideEvent *event)
{
    // Leaving the page (not minimising the window) ends what the section had prepared.
    if (hasLeftView(*this))
        clear();
    QWidget::hideEvent(event);
}

QImage TransactionReceiptView::renderImage(const TransactionReceiptDocument &document)
{
    TransactionReceiptCard card(
        document, nullptr,
        TransactionReceiptCard::Appearance{ LedgerTheme::ColorScheme::light, 1.0 });
    card.setPalette(LedgerTheme::palette(LedgerTheme::ColorScheme::light));
    // The card has to be shown to be laid out and polished like a real widget; this attribute
    // keeps it off the desktop while that happens.
    card.setAttribute(Qt::WA_DontShowOnScreen);
    const int height = card.heightForWidth(kReceiptImageWidth);
    card.resize(kReceiptImageWidth, height);
    card.show();
    // Applies the layout now; otherwise it could wait for an event that is not processed before
    // rendering.
    card.layout()->activate();
    // A card 300 points high gives 300 + 2 * 16 = 332 points, which becomes 664 pixels at scale 2.
    const QSize points(kReceiptImageWidth + 2 * kReceiptImageMargin,
                       card.height() + 2 * kReceiptImageMargin);
    QImage image(points * kReceiptImageScale, QImage::Format_ARGB32_Premultiplied);
    // Allocation can fail, and a null image cannot be painted on; the caller receives it as it is.
    if (image.isNull())
        return image;
    // Set before the painter is created, so that painting is measured in points and not in pixels.
    image.setDevicePixelRatio(kReceiptImageScale);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Window backgrounds are left out of the render flags, so the white fill stays wherever the
    // card itself paints nothing.
    card.render(&painter, QPoint(kReceiptImageMargin, kReceiptImageMargin), QRegion(),
                QWidget::DrawChildren);
    painter.end();
    return image;
}
