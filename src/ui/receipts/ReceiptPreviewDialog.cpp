/*
 * Shows one local file in a sheet, as a picture, a PDF or a table, and lets the member save a
 * copy. The constructor builds a stack of pages that starts on a spinner, then load() starts a
 * coroutine that reads, and for pictures decodes, through BackgroundWork. Back in the dialog, the
 * coroutine hands the result to a show function, which switches the page, records the content
 * kind, enables saving and emits contentReady. Whatever cannot be shown ends in showSaveOnly().
 * The dialog may be gone after any wait, so the coroutines hold it by QPointer and check it before
 * each use.
 */
#include "receipts/ReceiptPreviewDialog.h"

#include "foundation/FileChooser.h"
#include "foundation/L.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerTheme.h"
#include "receipts/CSVTableModel.h"
#include "receipts/ReceiptCompressor.h"
#include "receipts/ReceiptImageDecoder.h"
#include "store/BackgroundWork.h"
#include "store/FileCopy.h"
#include "store/FileSystemError.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QTableView>
#include <QVBoxLayout>

#include <QCoroTask>

#include <optional>

namespace {

// A picture drawn as large as the room allows, never larger than itself, centred.
class FittedImageView : public QWidget
{
public:
    explicit FittedImageView(QWidget *parent) : QWidget(parent) { }

    void setImage(const QImage &image)
    {
        // QImage shares its pixels, so keeping it here copies none of them.
        m_image = image;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Until setImage() is called there is no picture, and the page stays blank.
        if (m_image.isNull())
            return;
        const QSize room = size();
        QSize shown = m_image.size();
        // Scaling happens only when a side is too long. In a room of 700 x 500, a picture of 2000
        // x 1000 becomes 700 x 350 and is drawn at (0, 75), while one of 400 x 300 keeps its size
        // at (150, 100).
        if (shown.width() > room.width() || shown.height() > room.height())
            shown.scale(room, Qt::KeepAspectRatio);
        const QRect target(
            QPoint((room.width() - shown.width()) / 2, (room.height() - shown.height()) / 2),
            shown);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_image);
    }

private:
    QImage m_image;
};

// At most what a receipt may be; a bigger file is only offered for saving.
QByteArray readForPreview(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The extra byte tells loadContent() that a file is over the limit without reading the rest; a
    // file of exactly the limit still counts as small enough.
    return file.read(ReceiptCompressor::kMaxInputBytes + 1);
}

// The records of a CSV file, or none when it is too large, does not read or is no CSV. Only a
// regular file is opened: a FIFO in its place would never end.
std::optional<QList<QStringList>> readCSVRecords(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > CSVTableModel::kMaximumBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The read is bounded again because the file can grow after the size check.
    const QByteArray bytes = file.read(CSVTableModel::kMaximumBytes + 1);
    // read() returns what it got before an error, so without this check a cut-off file could
    // appear as a complete table.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return CSVTableModel::read(bytes);
}

// Widest a column opens, so that one long note leaves room for the other columns.
constexpr int kWidestColumn = 320;

} // namespace

ReceiptPreviewDialog::ReceiptPreviewDialog(const QString &filePath, const QString &title,
                                           const QString &locale, QWidget *parent)
    : ReceiptPreviewDialog(filePath, title, locale, Reading::receipt, parent)
{
}

// The page order set here is relied on by index in the show functions, and load() comes last
// because its coroutine starts at once and needs the finished widgets.
ReceiptPreviewDialog::ReceiptPreviewDialog(const QString &filePath, const QString &title,
                                           const QString &locale, Reading reading, QWidget *parent)
    : LedgerSheet(parent, QSize(760, 620), false), m_path(filePath), m_title(title),
      m_locale(locale), m_reading(reading), m_pages(new QStackedLayout),
      m_message(new QLabel(this)), m_failure(new QLabel(this)), m_save(new QPushButton(this))
{
    setWindowTitle(title);
    const L text{ locale };

    auto *loading = new QWidget(this);
    auto *loadingLayout = new QVBoxLayout(loading);
    auto *spinner = new QProgressBar(loading);
    // A range of 0 to 0 makes the bar a busy indicator without a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedWidth(120);
    loadingLayout->addStretch();
    loadingLayout->addWidget(spinner, 0, Qt::AlignHCenter);
    loadingLayout->addStretch();

    auto *unavailable = new QWidget(this);
    auto *unavailableLayout = new QVBoxLayout(unavailable);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    // The text is set in advance, so showSaveOnly() has only to switch to this page.
    m_message->setText(text(QStringLiteral("previewUnavailable")));
    unavailableLayout->addStretch();
    unavailableLayout->addWidget(m_message);
    unavailableLayout->addStretch();

    // The order fixes the indexes: 0 spinner, 1 picture, 2 PDF, 3 unavailable. showImage() and
    // showPdf() cast the widgets at 1 and 2 without a check, so a new page belongs after these.
    // The first page added is the current one, hence the spinner shows first.
    m_pages->addWidget(loading);
    m_pages->addWidget(new FittedImageView(this));
    m_pages->addWidget(new QPdfView(this));
    m_pages->addWidget(unavailable);

    // Plain text keeps a path or name in the message from being read as markup.
    m_failure->setTextFormat(Qt::PlainText);
    m_failure->setWordWrap(true);
    m_failure->setForegroundRole(QPalette::BrightText);
    QPalette failurePalette = m_failure->palette();
    // The label draws with the BrightText role, which is given the theme's danger colour in this
    // label's palette alone.
    failurePalette.setColor(QPalette::BrightText,
                            LedgerTheme::danger(LedgerTheme::scheme(palette())));
    m_failure->setPalette(failurePalette);
    m_failure->hide();

    m_save->setText(text(QStringLiteral("saveCopy")));
    // Saving stays off until a show function has settled what the file is.
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, &ReceiptPreviewDialog::chooseSaveTarget);
    auto *close = new QPushButton(text(QStringLiteral("close")), this);
    // Enter closes the preview, unless showSaveOnly() later makes saving the default.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // However the preview closes (its page may close it while the member is choosing), the
    // chooser of a copy and its question go with it at once, unanswered.
    connect(this, &QDialog::finished, this, [this] {
        if (m_saveChoice)
            m_saveChoice->withdraw();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addStretch();
    buttons->addWidget(close);

    auto *column = new QVBoxLayout(this);
    column->addLayout(m_pages, 1);
    column->addWidget(m_failure);
    column->addLayout(buttons);

    load();
}

ReceiptPreviewDialog::~ReceiptPreviewDialog() = default;

void ReceiptPreviewDialog::load()
{
    if (m_reading == Reading::csvTable) {
        // Dropping the task does not cancel it: a QCoro coroutine runs on without its handle,
        // which is why it guards the dialog itself.
        auto task = loadTable(this, m_path);
        Q_UNUSED(task);
        return;
    }
    auto task = loadContent(this, m_path);
    Q_UNUSED(task);
}

// The path is taken by value so that it lives in the coroutine's own frame; a reference could
// dangle after the first wait.
QCoro::Task<> ReceiptPreviewDialog::loadTable(QPointer<ReceiptPreviewDialog> self, QString path)
{
    using BackgroundWork::Priority;
    // Kept as a named object for the reason given in loadContent().
    const auto read = [path] {
        return readCSVRecords(path);
    };
    std::optional<QList<QStringList>> records
        = co_await BackgroundWork::run(Priority::UserInitiated, read);
    if (!self)
        co_return;
    // No records means the file was too large, unreadable or no CSV; these cases are not told
    // apart here.
    if (records)
        self->showTable(std::move(*records));
    else
        self->showSaveOnly();
}

QCoro::Task<> ReceiptPreviewDialog::loadContent(QPointer<ReceiptPreviewDialog> self, QString path)
{
    using BackgroundWork::Priority;
    // Named work only: GCC 12 destroys temporaries of a co_await expression twice.
    const auto read = [path] {
        return readForPreview(path);
    };
    const QByteArray bytes = co_await BackgroundWork::run(Priority::UserInitiated, read);
    if (!self)
        co_return;
    const auto kind = ReceiptImageDecoder::kind(bytes);
    // One byte past the limit marks a file that was read only in part, so it is not decoded even
    // if its leading bytes look like a picture.
    if (bytes.size() > ReceiptCompressor::kMaxInputBytes
        || kind == ReceiptImageDecoder::FileKind::other) {
        self->showSaveOnly();
        co_return;
    }
    // The bytes served to recognise the PDF; showPdf() loads the document again from the path.
    if (kind == ReceiptImageDecoder::FileKind::pdf) {
        self->showPdf();
        co_return;
    }
    // The capture shares the byte array's data instead of copying it, and the decoder gets a side
    // limit for the preview.
    const auto decode = [bytes] {
        return ReceiptImageDecoder::decode(bytes, kLargestPreviewSide);
    };
    const QImage image = co_await BackgroundWork::run(Priority::UserInitiated, decode);
    // Checked a second time because the dialog can also be closed and destroyed during decoding.
    if (!self)
        co_return;
    // A null image means the bytes looked like a picture but did not decode.
    if (image.isNull())
        self->showSaveOnly();
    else
        self->showImage(image);
}

void ReceiptPreviewDialog::showImage(const QImage &image)
{
    static_cast<FittedImageView *>(m_pages->widget(1))->setImage(image);
    m_pages->setCurrentIndex(1);
    m_content = Content::image;
    m_save->setEnabled(true);
    emit contentReady();
}

void ReceiptPreviewDialog::showTable(QList<QStringList> records)
{
    // The table page is created on demand and appended after the four fixed pages, so their
    // indexes stay valid.
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("previewTable"));
    // The model is a child of the table and is destroyed with it.
    m_table->setModel(new CSVTableModel(std::move(records), m_table));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Sized from the first rows only (the header's own sampling), then capped.
    m_table->resizeColumnsToContents();
    for (int column = 0; column < m_table->model()->columnCount(); ++column) {
        // A column measured at 500 opens at 320, one measured at 90 keeps its 90. The cap applies
        // to the opening width alone.
        if (m_table->columnWidth(column) > kWidestColumn)
            m_table->setColumnWidth(column, kWidestColumn);
    }
    m_pages->addWidget(m_table);
    m_pages->setCurrentWidget(m_table);
    m_content = Content::table;
    m_save->setEnabled(true);
    emit contentReady();
}

void ReceiptPreviewDialog::showPdf()
{
    // Owned by the dialog, since the view uses the document without owning it.
    m_document = new QPdfDocument(this);
    // A PDF that does not load, for example because it needs a password, or that has no pages is
    // offered for saving instead.
    if (m_document->load(m_path) != QPdfDocument::Error::None || m_document->pageCount() < 1) {
        showSaveOnly();
        return;
    }
    auto *view = static_cast<QPdfView *>(m_pages->widget(2));
    view->setDocument(m_document);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_pages->setCurrentIndex(2);
    m_content = Content::pdf;
    m_save->setEnabled(true);
    emit contentReady();
}

void ReceiptPreviewDialog::showSaveOnly()
{
    m_pages->setCurrentIndex(3);
    m_content = Content::saveOnly;
    m_save->setEnabled(true);
    // Takes the default over from the close button, so Enter now starts saving, the one thing left
    // to do with the file.
    m_save->setDefault(true);
    emit contentReady();
}

void ReceiptPreviewDialog::chooseSaveTarget()
{
    FileChoice choice;
    choice.objectName = QStringLiteral("receiptSaveChooser");
    choice.title = L{ m_locale }(QStringLiteral("saveCopy"));
    choice.proposedName = m_title;
    choice.contentType = contentTypeOf(m_path);
    choice.locale = m_locale;
    // An empty path returns false before saveCopy() runs, so it brings up no failure message.
    m_saveChoice = chooseAndSave(
        this, choice, [this](const QString &path) { return !path.isEmpty() && saveCopy(path); });
}

bool ReceiptPreviewDialog::saveCopy(const QString &target)
{
    // The copy is made from the file on disk, not from what is displayed, so a scaled picture or a
    // table is saved in its original form.
    const bool saved = FileCopy::whole(m_path, target);
    if (!saved) {
        // ledgerError() takes an exception_ptr, so the failure is wrapped as one without being
        // thrown.
        m_failure->setText(ledgerError(
            std::make_exception_ptr(FileSystemError(QStringLiteral("cannot save ") + target)),
            m_locale));
        m_failure->show();
    } else {
        // Clears the message an earlier failed attempt may have left.
        m_failure->hide();
    }
    return saved;
}
