/*
 * Takes receipts from a menu, a paste or a drop, uploads them through LedgerStore and shows a row
 * per attachment with preview and removal. The intakes share one course: guards run, startIntake()
 * sets m_uploading, a coroutine prepares and uploads the bytes, record() adds the result, and
 * finishIntake() clears the flag and reports. While m_uploading is set, a second intake is
 * refused. The coroutines outlive the calls that start them, so they hold picker and store by
 * QPointer and test them after waiting. refresh() redraws the picker from its members, so state is
 * changed first and refresh() called after.
 */
#include "receipts/ReceiptPicker.h"

#include "foundation/ButtonMenu.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/FileChooser.h"
#include "foundation/L.h"
#include "foundation/LedgerActivityIndicator.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LineLimitedText.h"
#include "foundation/SymbolIcon.h"
#include "receipts/ReceiptPreviewDialog.h"
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"
#include "store/BackgroundWork.h"
#include "store/FileSystemError.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using ReceiptPickerText::kMaxReceipts;
using TextStyle = LedgerTextSize::TextStyle;
constexpr int kControlHeight = 44;

// Files too large to be a receipt are refused by their size, before a byte is read.
QByteArray readReceiptFile(const QString &path)
{
    const QFileInfo info(path);
    // A path that does not exist passes this test and fails at open() below, so it is reported as
    // unreadable rather than too large.
    if (info.exists() && info.size() > ReceiptCompressor::kMaxInputBytes)
        throw ReceiptCompressionError(ReceiptCompressionError::Case::tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("cannot read ") + path);
    // The size was taken before opening, and the file may have grown since. Reading one byte past
    // the limit caps the memory used, yet still leaves an oversized file longer than the limit
    // instead of cutting it to an acceptable length.
    QByteArray bytes = file.read(ReceiptCompressor::kMaxInputBytes + 1);
    // A failed read returns whatever it got so far. Without this test a truncated receipt would go
    // on as if it were the whole file.
    if (file.error() != QFileDevice::NoError)
        throw FileSystemError(QStringLiteral("cannot read ") + path);
    return bytes;
}

// Preparation runs off the interface thread; the upload is the store's, on it.
QCoro::Task<std::pair<Attachment, PreparedReceipt>>
prepareAndUpload(QPointer<LedgerStore> store, QByteArray data, QString name, QString mime)
{
    // Every argument of an awaited call is a named value: GCC 12 destroys temporaries of a
    // co_await expression twice.
    const auto work = [data, name, mime] {
        // The lambda holds its own copies, since it runs on another thread. The picture check
        // comes first, so data it refuses is never handed to the compressor.
        ReceiptPickerText::requirePicture(data, mime);
        return ReceiptCompressor::prepare(data, name, mime);
    };
    PreparedReceipt prepared
        = co_await BackgroundWork::run(BackgroundWork::Priority::UserInitiated, work);
    // The store may have been destroyed while the background work ran; the QPointer is then null.
    // The test must stay after that wait, because one made before it would prove nothing here.
    if (!store)
        throw FileSystemError(QStringLiteral("no store"));
    // Name, type and bytes are those that preparation returned, not the ones passed in.
    Attachment stored
        = co_await store->uploadAttachment(prepared.name, prepared.mime, prepared.data);
    // `prepared` is moved only once the upload is over, because the upload call was given its
    // members. It travels back with the attachment since record() needs both byte counts.
    std::pair<Attachment, PreparedReceipt> done(std::move(stored), std::move(prepared));
    co_return done;
}

// The danger colour depends on the scheme, and a colour set on the label itself is not replaced
// when the theme changes. That is why refresh() calls this again for the message instead of
// painting it once.
void paintDanger(QLabel *label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, LedgerTheme::danger(LedgerTheme::scheme(palette)));
    label->setPalette(palette);
}

} // namespace

// m_progressText is created as a child of m_progress, so m_progress has to be declared before it
// in the class: members are initialized in declaration order, whatever the order written here.
// Texts and icons are left empty, for refresh() fills them in.
ReceiptPicker::ReceiptPicker(LedgerStore *store, QWidget *parent)
    : QWidget(parent), m_store(store), m_addMenu(new QToolButton(this)),
      m_hint(ledgerSurfaceLabel(TextStyle::caption, true, false, this)),
      m_counter(ledgerSurfaceLabel(TextStyle::caption, true, false, this)),
      m_paste(new QPushButton(this)),
      m_dropCaption(ledgerSurfaceLabel(TextStyle::caption, true, false, this)),
      m_progress(new QWidget(this)),
      m_progressText(ledgerSurfaceLabel(TextStyle::caption, false, false, m_progress)),
      m_message(ledgerSurfaceLabel(TextStyle::caption, false, true, this)),
      m_entries(new QVBoxLayout)
{
    // Without this Qt sends the widget no drag or drop events, and the three handlers below would
    // not run.
    setAcceptDrops(true);

    m_addMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_addMenu->setAutoRaise(true);
    m_addMenu->setMinimumHeight(kControlHeight);
    m_addMenu->setFont(LedgerTextSize::font(font(), TextStyle::subheadline));
    auto *menu = new QMenu(m_addMenu);
    // The order of these two actions matters: refresh() finds them by position, photo at 0 and
    // files at 1, to set their text and icon. An action inserted before them needs the indexes
    // there changed too.
    menu->addAction(QString(), this, &ReceiptPicker::choosePhoto);
    menu->addAction(QString(), this, &ReceiptPicker::chooseFiles);
    ButtonMenu::attach(m_addMenu, menu);

    m_hint->setWordWrap(true);
    auto *hintRow = new QHBoxLayout;
    hintRow->addWidget(m_hint, 1, Qt::AlignTop);
    hintRow->addSpacing(8);
    hintRow->addWidget(m_counter, 0, Qt::AlignTop);

    m_paste->setMinimumHeight(kControlHeight);
    m_paste->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The clipboard is read at the click, so the paste takes what it holds at that moment.
    connect(m_paste, &QPushButton::clicked, this,
            [this] { paste(QApplication::clipboard()->mimeData()); });
    auto *pasteRow = new QHBoxLayout;
    pasteRow->setSpacing(12);
    pasteRow->addWidget(m_paste);
    pasteRow->addWidget(m_dropCaption);
    pasteRow->addStretch(1);

    auto *spinner = new LedgerActivityIndicator(m_progress);
    auto *progressRow = new QHBoxLayout(m_progress);
    progressRow->setContentsMargins(0, 4, 0, 4);
    progressRow->setSpacing(8);
    progressRow->addStretch();
    progressRow->addWidget(spinner);
    progressRow->addWidget(m_progressText);
    progressRow->addStretch();

    // A failure names the files it turned away: a name without spaces breaks inside itself, so
    // the message never makes the picker, or the sheet around it, wider than its place.

    m_entries->setContentsMargins(0, 0, 0, 0);
    m_entries->setSpacing(12);

    auto *column = edgeColumn(this, 12);
    column->addWidget(m_addMenu, 0, Qt::AlignLeft);
    column->addLayout(hintRow);
    column->addLayout(pasteRow);
    column->addWidget(m_progress);
    column->addWidget(m_message);
    column->addLayout(m_entries);

    if (m_store) {
        // These three signals cover what refresh() takes from the store: busy state decides what
        // is enabled, the snapshot supplies attachment names and sizes, and the locale supplies
        // the wording. With no store the picker is still built, but its intakes and previews
        // return at once.
        connect(m_store, &LedgerStore::isBusyChanged, this, &ReceiptPicker::refresh);
        connect(m_store, &LedgerStore::snapshotChanged, this, &ReceiptPicker::refresh);
        connect(m_store, &LedgerStore::preferredAppLocaleChanged, this, &ReceiptPicker::refresh);
    }
    // Has to come last, as it writes to widgets and to the menu made above.
    refresh();
}

// An intake or preview may still be running here. Its coroutine goes on without the picker and
// finds `self` null, which is why each use of `self` after a wait must be tested.
ReceiptPicker::~ReceiptPicker() = default;

// Hides QWidget::locale(), which returns a QLocale; inside this class the plain name gives the
// store's language code. The fallback is the same one the coroutines use when the store is gone.
QString ReceiptPicker::locale() const
{
    return m_store ? m_store->locale() : QStringLiteral("zh-CN");
}

qsizetype ReceiptPicker::receiptCount() const
{
    // Receipts chosen here plus those the owner reports as already there. With 2 IDs and an
    // existing count of 3 the result is 5, and the limit is held against that sum.
    return m_attachmentIDs.size() + m_existingCount;
}

bool ReceiptPicker::canAdd() const
{
    // A missing store counts as not busy here, so a true result does not promise a store. The
    // methods that start an intake test for it themselves.
    return ReceiptPickerText::canAdd(m_uploading, receiptCount(), m_store && m_store->isBusy());
}

void ReceiptPicker::setAttachmentIDs(const QList<QString> &ids)
{
    // This is the owner's way in, and it emits nothing. An owner that answers attachmentIDsChanged
    // by handing the same list back stops at this comparison, so the two cannot call each other
    // endlessly.
    if (ids == m_attachmentIDs)
        return;
    m_attachmentIDs = ids;
    refresh();
}

void ReceiptPicker::setIDs(QList<QString> ids)
{
    m_attachmentIDs = std::move(ids);
    // Unlike setAttachmentIDs(), this is for changes made in the picker, so the owner is told. The
    // member is assigned first, so a slot that asks the picker sees the new list.
    emit attachmentIDsChanged(m_attachmentIDs);
    refresh();
}

void ReceiptPicker::setExistingCount(int count)
{
    m_existingCount = count;
    refresh();
}

std::optional<Attachment> ReceiptPicker::attachment(const QString &id) const
{
    // Both this picker's own uploads and the store's snapshot are searched; without a store only
    // the uploads are. An empty result is normal, and the row then shows a general name.
    return ReceiptPickerText::knownAttachment(
        id, m_uploaded, m_store ? m_store->snapshot() : std::optional<LedgerSnapshot>());
}

// ---- intake ----------------------------------------------------------------------------------

bool ReceiptPicker::startIntake()
{
    // The caller must have made its guard checks already, as nothing is tested here. The message
    // of the previous intake goes now, so a run without failures ends with none showing. From here
    // until finishIntake() m_uploading keeps other intakes and previews out.
    m_importMessage.reset();
    m_uploading = true;
    if (m_onBusyChange)
        m_onBusyChange(true);
    refresh();
    return true;
}

void ReceiptPicker::finishIntake(Source source)
{
    // The flag is cleared before the callbacks run, so code called from them already finds the
    // picker free.
    m_uploading = false;
    if (m_onBusyChange)
        m_onBusyChange(false);
    // setPhoto() ignores a path equal to m_photo. Forgetting it here lets the same picture be
    // chosen again, for example after a failed upload.
    if (source == Source::photo)
        m_photo.reset();
    // Called at the end of failed intakes too, with the list as it then stands, so the receiver
    // must not take the call as proof that something was added.
    if (m_onUploaded)
        m_onUploaded(m_attachmentIDs);
    refresh();
    emit intakeFinished();
}

void ReceiptPicker::record(const Attachment &attachment, const PreparedReceipt &prepared)
{
    // Sizes and attachment are stored before setIDs(), because that call rebuilds the rows and
    // they look up both. In the other order the new row would be drawn without this information.
    m_uploadSizes.insert(attachment.id,
                         { prepared.originalByteCount, qint64(prepared.data.size()) });
    m_uploaded.append(attachment);
    QList<QString> ids = m_attachmentIDs;
    ids.append(attachment.id);
    setIDs(std::move(ids));
}

void ReceiptPicker::importFiles(const QList<QString> &paths)
{
    if (m_uploading || !m_store || m_store->isBusy() || paths.isEmpty())
        return;
    // The batch is taken whole or not at all. With one place left, two files make kMaxReceipts +
    // 1, so neither is uploaded and the message goes to the store instead of the picker's own
    // label.
    if (paths.size() + receiptCount() > kMaxReceipts) {
        m_store->setErrorMessage(ReceiptPickerText::limitMessage(receiptCount(), locale()));
        return;
    }
    startIntake();
    // Dropping the task does not cancel it: a QCoro coroutine runs on to its end by itself. Its
    // parameters are therefore values and QPointers, as references to the caller's variables would
    // be dead after the first wait.
    auto task = runFiles(this, m_store, paths);
    Q_UNUSED(task);
}

QCoro::Task<> ReceiptPicker::runFiles(QPointer<ReceiptPicker> self, QPointer<LedgerStore> store,
                                      QList<QString> paths)
{
    int succeeded = 0;
    QStringList failures;
    // Files go one after another, and the try sits inside the loop so that one failure does not
    // stop the rest. A file that succeeds gets its row at once, before the next is read.
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).fileName();
        try {
            const auto read = [path] {
                return readReceiptFile(path);
            };
            const QByteArray data
                = co_await BackgroundWork::run(BackgroundWork::Priority::UserInitiated, read);
            const QString mime = ReceiptPickerText::mimeForFileName(name);
            co_await uploadAndRecord(self, store, data, name, mime);
            ++succeeded;
        } catch (...) {
            // The picker may be gone by now, so the language is asked of the store and not of
            // `self`.
            const QString locale = store ? store->locale() : QStringLiteral("zh-CN");
            failures.append(
                name + QStringLiteral(": ")
                + ReceiptPickerText::compressionError(std::current_exception(), locale));
        }
    }
    if (!self)
        co_return;
    // For three files of which one fails, the first line is the summary for 2 and 1, followed by
    // one line with the failed file's name and reason.
    if (!failures.isEmpty())
        self->m_importMessage
            = ReceiptPickerText::batchMessage(succeeded, int(failures.size()), self->locale())
            + QLatin1Char('\n') + failures.join(QLatin1Char('\n'));
    self->finishIntake(Source::files);
}

void ReceiptPicker::setPhoto(const std::optional<QString> &path)
{
    if (path == m_photo)
        return;
    m_photo = path;
    loadPhoto();
}

void ReceiptPicker::loadPhoto()
{
    // The last free place may still be used: at kMaxReceipts - 1 the picture is taken, at
    // kMaxReceipts it is not.
    if (!m_photo || m_uploading || !m_store || receiptCount() > kMaxReceipts - 1
        || m_store->isBusy())
        return;
    startIntake();
    auto task = runPhoto(this, m_store, *m_photo);
    Q_UNUSED(task);
}

QCoro::Task<> ReceiptPicker::runPhoto(QPointer<ReceiptPicker> self, QPointer<LedgerStore> store,
                                      QString path)
{
    // Asked anew at each use, since the language can change or the store can vanish during the
    // waits.
    const auto localeNow = [&] {
        return store ? store->locale() : QStringLiteral("zh-CN");
    };
    const auto failed = [&](const std::exception_ptr &error) {
        return EntryCopy::text(QStringLiteral("uploadFailed"), localeNow()) + QStringLiteral(" · ")
            + ReceiptPickerText::intakeError(error, localeNow());
    };
    std::optional<QString> message;
    QByteArray data;
    try {
        const auto read = [path] {
            return readReceiptFile(path);
        };
        data = co_await BackgroundWork::run(BackgroundWork::Priority::UserInitiated, read);
    } catch (...) {
        message = failed(std::current_exception());
    }
    // An empty file reads without error, so it is caught here and gets its own message. Nothing is
    // uploaded for it.
    if (!message && data.isEmpty())
        message = L{ localeNow() }(QStringLiteral("photoFailed"));
    if (!message) {
        // The type of the picture as its name says; JPEG when it says nothing.
        QString mime = ReceiptPickerText::mimeForFileName(path);
        if (!mime.startsWith(QStringLiteral("image/")))
            mime = QStringLiteral("image/jpeg");
        // The extension follows the type settled above, so name and type agree. The picture's own
        // file name is not sent; a generated one takes its place.
        const QString extension = ReceiptPickerText::extensionForMime(mime, QStringLiteral("jpg"));
        const QString name = ReceiptPickerText::generatedReceiptName(extension, localeNow());
        try {
            co_await uploadAndRecord(self, store, data, name, mime);
        } catch (...) {
            message = failed(std::current_exception());
        }
    }
    if (!self)
        co_return;
    // An empty message means success. Both outcomes pass through finishIntake(), without which the
    // picker would stay locked.
    self->m_importMessage = message;
    self->finishIntake(Source::photo);
}

QCoro::Task<> ReceiptPicker::uploadAndRecord(QPointer<ReceiptPicker> self,
                                             QPointer<LedgerStore> store, QByteArray data,
                                             QString name, QString mime)
{
    // The shared middle of the three intakes. An exception passes straight through to the caller,
    // which words it for its own source, and record() is then not reached.
    const std::pair<Attachment, PreparedReceipt> done
        = co_await prepareAndUpload(store, data, name, mime);
    // If the picker went away during the upload, the attachment is in the store but no list here
    // takes it up.
    if (self)
        self->record(done.first, done.second);
}

void ReceiptPicker::upload(const QByteArray &data, const QString &name, const QString &mime)
{
    if (m_uploading || !m_store || receiptCount() > kMaxReceipts - 1 || m_store->isBusy())
        return;
    startIntake();
    // The bytes and strings arrive by reference and are copied into the coroutine's parameters, so
    // the caller may let go of them as soon as this returns.
    auto task = runUpload(this, m_store, data, name, mime);
    Q_UNUSED(task);
}

QCoro::Task<> ReceiptPicker::runUpload(QPointer<ReceiptPicker> self, QPointer<LedgerStore> store,
                                       QByteArray data, QString name, QString mime)
{
    std::optional<QString> message;
    try {
        co_await uploadAndRecord(self, store, data, name, mime);
    } catch (...) {
        const QString locale = store ? store->locale() : QStringLiteral("zh-CN");
        message = name + QStringLiteral(" · ")
            + ReceiptPickerText::compressionError(std::current_exception(), locale);
    }
    if (!self)
        co_return;
    self->m_importMessage = message;
    self->finishIntake(Source::paste);
}

void ReceiptPicker::paste(const QMimeData *data)
{
    // The button's enabled state is not relied on; the same condition is tested again before the
    // clipboard data is looked at.
    if (!canAdd())
        return;
    const std::optional<PastedReceipt> pasted = ReceiptPickerText::pastedReceipt(data);
    // A clipboard without a usable receipt is passed over silently, with no message.
    if (!pasted)
        return;
    upload(pasted->data, ReceiptPickerText::generatedReceiptName(pasted->ext, locale()),
           pasted->mime);
}

void ReceiptPicker::chooseFiles()
{
    // The call below needs its leading ::, because this member function hides the free function of
    // the same name.
    FileChoice choice;
    choice.mode = FileChoice::Mode::openMany;
    choice.objectName = QStringLiteral("receiptFileChooser");
    choice.title = EntryWords::text(QStringLiteral("file"), locale());
    // This filter only narrows what the chooser lists. Dropped files reach importFiles() without
    // passing it, so it cannot stand in for the checks made during preparation.
    choice.nameFilters = { QStringLiteral("%1 (*.jpg *.jpeg *.JPG *.JPEG *.png *.PNG *.heic *.HEIC "
                                          "*.heif *.HEIF *.pdf *.PDF)")
                               .arg(L{ locale() }(QStringLiteral("receipts"))) };
    choice.locale = locale();
    // A sheet that closes meanwhile takes the chooser with it. An empty list is a cancelled
    // chooser, which is no failure.
    ::chooseFiles(this, choice, [this](const QStringList &paths) { importFiles(paths); });
}

void ReceiptPicker::choosePhoto()
{
    FileChoice choice;
    choice.mode = FileChoice::Mode::openOne;
    choice.objectName = QStringLiteral("receiptPhotoChooser");
    choice.title = EntryWords::text(QStringLiteral("photos"), locale());
    choice.usualFolder = QStandardPaths::PicturesLocation;
    // No PDF here, unlike the file chooser: runPhoto() treats whatever it gets as an image.
    choice.nameFilters
        = { QStringLiteral("%1 (*.jpg *.jpeg *.JPG *.JPEG *.png *.PNG *.heic *.HEIC *.heif *.HEIF)")
                .arg(EntryWords::text(QStringLiteral("photos"), locale())) };
    choice.locale = locale();
    ::chooseFiles(this, choice, [this](const QStringList &paths) {
        if (!paths.isEmpty())
            setPhoto(paths.first());
    });
}

// ---- drops -----------------------------------------------------------------------------------

namespace {

// Local files only: anything else in a drop (a web address, a remote file) is not taken.
QList<QString> droppedFiles(const QMimeData *data)
{
    QList<QString> paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        // One address that is not a local file turns down the whole drop. Two local files dragged
        // with a web link give an empty list, not two paths.
        if (!url.isLocalFile())
            return {};
        paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace

void ReceiptPicker::dragEnterEvent(QDragEnterEvent *event)
{
    if (canAdd() && !droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void ReceiptPicker::dragMoveEvent(QDragMoveEvent *event)
{
    // Asked again on each move, as an upload or other store work may begin or end while the drag
    // hovers.
    if (canAdd() && !droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void ReceiptPicker::dropEvent(QDropEvent *event)
{
    const QList<QString> paths = droppedFiles(event->mimeData());
    // The state can have changed since the last move, so the test is repeated. It does not count
    // the files: a drop with too many is accepted here and then refused by importFiles() with the
    // limit message.
    if (!canAdd() || paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    importFiles(paths);
}

// ---- list, removal, preview ------------------------------------------------------------------

void ReceiptPicker::remove(const QString &id)
{
    // Only the list of IDs changes; the store is not asked to delete anything. The attachment and
    // its sizes stay in m_uploaded and m_uploadSizes, so the row is complete again if the owner
    // sets that ID once more.
    QList<QString> ids = m_attachmentIDs;
    ids.removeAll(id);
    m_previewErrors.remove(id);
    setIDs(ids);
    if (m_onUploaded)
        m_onUploaded(m_attachmentIDs);
}

void ReceiptPicker::openPreview(const QString &id)
{
    // One preview loads at a time. The rows stay enabled meanwhile, so clicks on them end here.
    if (!m_store || m_store->isBusy() || m_uploading || m_previewingID)
        return;
    // The old failure goes before the new attempt, so a retry shows the indicator and no stale
    // error.
    m_previewErrors.remove(id);
    m_previewingID = id;
    refresh();
    auto task = runPreview(this, m_store, id);
    Q_UNUSED(task);
}

QCoro::Task<> ReceiptPicker::runPreview(QPointer<ReceiptPicker> self, QPointer<LedgerStore> store,
                                        QString id)
{
    std::optional<QString> path;
    std::optional<QString> failure;
    try {
        if (!store)
            throw FileSystemError(QStringLiteral("no store"));
        path = co_await store->downloadAttachment(id);
    } catch (...) {
        failure = ledgerError(std::current_exception(),
                              store ? store->locale() : QStringLiteral("zh-CN"));
    }
    if (!self)
        co_return;
    if (failure)
        self->m_previewErrors.insert(id, *failure);
    // Reset before refresh(), or the rebuilt row would still show its busy indicator and
    // openPreview() would refuse further clicks.
    self->m_previewingID.reset();
    self->refresh();
    if (path)
        self->showPreview(id, *path);
    emit self->previewFinished();
}

void ReceiptPicker::showPreview(const QString &id, const QString &path)
{
    // A preview left open is closed first, so two are not shown side by side.
    if (m_preview)
        m_preview->close();
    const std::optional<Attachment> known = attachment(id);
    const QString title
        = known ? known->name : EntryWords::text(QStringLiteral("uploadedReceipt"), locale());
    m_preview = new ReceiptPreviewDialog(path, title, locale(), this);
    m_preview->setAttribute(Qt::WA_DeleteOnClose);
    m_preview->open();
}

void ReceiptPicker::arrange(const Arrangement &arrangement)
{
    // Puts the picker into a given state directly: no callback runs and no signal is emitted. The
    // list of IDs is not part of it and has to be set separately.
    m_uploaded = arrangement.uploaded;
    m_uploadSizes = arrangement.uploadSizes;
    m_uploading = arrangement.uploading;
    m_importMessage = arrangement.importMessage;
    m_previewErrors = arrangement.previewErrors;
    refresh();
}

QList<QWidget *> ReceiptPicker::entries() const
{
    QList<QWidget *> list;
    for (int i = 0; i < m_entries->count(); ++i) {
        if (QWidget *widget = m_entries->itemAt(i)->widget())
            list.append(widget);
    }
    return list;
}

QWidget *ReceiptPicker::makeEntry(const QString &id)
{
    // `this->` is needed, because the new variable is already in scope in its own initializer and
    // would hide the function.
    const QString locale = this->locale();
    const std::optional<Attachment> known = attachment(id);
    const bool rowEnabled = !m_uploading && !(m_store && m_store->isBusy());
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());

    auto *entry = new QWidget(this);
    entry->setObjectName(QStringLiteral("receiptEntry"));
    auto *column = edgeColumn(entry, 4);

    auto *row = new QWidget(entry);
    // Disabling the row disables the buttons in it. The retry button further down is outside the
    // row and gets the same flag separately.
    row->setEnabled(rowEnabled);
    auto *rowLayout = edgeRow(row, 10);

    // A 16-point symbol in a frame of 20 by 24, the symbol growing with the member's text size
    // and the frame never narrower than it.
    auto *icon = new QLabel(row);
    icon->setObjectName(QStringLiteral("receiptSymbol"));
    const int side = LedgerTextSize::scaledPixels(16);
    // A side of 22 gives a frame of 22 by 24, and a side of 30 gives 30 by 30.
    icon->setFixedSize(std::max(20, side), std::max(24, side));
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(SymbolIcon::pixmap(ReceiptPickerText::symbol(known), QSize(side, side),
                                       LedgerTheme::muted(scheme), devicePixelRatioF()));
    rowLayout->addWidget(icon);

    // The name and its size note, as one button that opens the preview.
    auto *open = new QPushButton(row);
    open->setObjectName(QStringLiteral("receiptPreview"));
    open->setFlat(true);
    open->setMinimumHeight(kControlHeight);
    open->setAccessibleDescription(L{ locale }(QStringLiteral("preview")));
    open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *labels = new QVBoxLayout(open);
    labels->setContentsMargins(0, 4, 0, 4);
    labels->setSpacing(4);
    // At most two lines: a name without spaces breaks where it must and ends in an ellipsis.
    auto *name = new LineLimitedLabel(ledgerFont(TextStyle::subheadline), 2, open);
    name->setText(known ? known->name
                        : EntryWords::text(QStringLiteral("uploadedReceipt"), locale));
    // Clicks on the label fall through to the button beneath it. The indicator and the size note
    // need the same, or they would be dead spots on the button.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    labels->addWidget(name);
    // The button draws its text through child labels; a screen reader hears the name.
    open->setAccessibleName(name->text());
    // A loading preview takes the place of the size note. With neither a recorded size nor a known
    // attachment, the row has the name alone.
    if (m_previewingID == id) {
        auto *busy = new LedgerActivityIndicator(open);
        busy->setAttribute(Qt::WA_TransparentForMouseEvents);
        labels->addWidget(busy);
    } else if (m_uploadSizes.contains(id) || known) {
        // At a large text size a note is wider than a narrow picker: it wraps, its figures
        // whole (ReceiptPickerText keeps each on one line).
        auto *note = ledgerSurfaceLabel(TextStyle::caption, true, true, open);
        note->setObjectName(QStringLiteral("receiptSize"));
        // `known` may be dereferenced in the second branch: the condition above holds without a
        // recorded size only if the attachment is known.
        note->setText(m_uploadSizes.contains(id)
                          ? ReceiptPickerText::sizeText(m_uploadSizes.value(id), locale)
                          : ReceiptPickerText::uploadedSizeText(known->byteCount, locale));
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        labels->addWidget(note);
    }
    open->setMinimumHeight(kControlHeight);
    connect(open, &QPushButton::clicked, this, [this, id] { openPreview(id); });
    rowLayout->addWidget(open, 1);

    auto *removeButton = new QToolButton(row);
    removeButton->setObjectName(QStringLiteral("receiptRemove"));
    removeButton->setAutoRaise(true);
    removeButton->setFixedSize(kControlHeight, kControlHeight);
    removeButton->setIcon(SymbolIcon::icon(QStringLiteral("xmark"), LedgerTheme::muted(scheme)));
    const int removeSide = LedgerTextSize::scaledPixels(14);
    removeButton->setIconSize(QSize(removeSide, removeSide));
    // The button has only an icon, so its accessible name says what it does and to which receipt.
    removeButton->setAccessibleName(
        EntryCopy::text(QStringLiteral("removeDraftReceipt"), locale) + QLatin1Char(' ')
        + (known ? known->name : L{ locale }(QStringLiteral("receipts"))));
    connect(removeButton, &QToolButton::clicked, this, [this, id] { remove(id); });
    rowLayout->addWidget(removeButton);
    column->addWidget(row);

    if (m_previewErrors.contains(id)) {
        auto *failure = ledgerSurfaceLabel(TextStyle::caption, false, true, entry);
        failure->setObjectName(QStringLiteral("receiptPreviewError"));
        failure->setText(EntryCopy::text(QStringLiteral("previewFailed"), locale)
                         + QStringLiteral(" · ") + m_previewErrors.value(id));
        paintDanger(failure);
        column->addWidget(failure);
        auto *retry = new QPushButton(EntryCopy::text(QStringLiteral("retry"), locale), entry);
        retry->setObjectName(QStringLiteral("receiptRetry"));
        retry->setMinimumHeight(kControlHeight);
        retry->setEnabled(rowEnabled);
        connect(retry, &QPushButton::clicked, this, [this, id] { openPreview(id); });
        column->addWidget(retry, 0, Qt::AlignLeft);
    }
    return entry;
}

void ReceiptPicker::rebuildEntries()
{
    while (QLayoutItem *item = m_entries->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // The rebuild can be started by a click on a button inside one of these very rows, so
            // deleting at once would destroy the sender during its own signal. deleteLater() waits
            // for the event loop, and hide() keeps the old row from showing until then.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    for (const QString &id : m_attachmentIDs)
        m_entries->addWidget(makeEntry(id));
}

void ReceiptPicker::refresh()
{
    const QString locale = this->locale();
    const L text{ locale };
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    m_addMenu->setText(text(QStringLiteral("addReceipt")));
    m_addMenu->setIcon(SymbolIcon::icon(QStringLiteral("paperclip"), LedgerTheme::ink(scheme)));
    // Positions as added in the constructor.
    const QList<QAction *> items = ButtonMenu::menuOf(m_addMenu)->actions();
    items[0]->setText(EntryWords::text(QStringLiteral("photos"), locale));
    items[0]->setIcon(SymbolIcon::icon(QStringLiteral("photo"), LedgerTheme::ink(scheme)));
    items[1]->setText(EntryWords::text(QStringLiteral("file"), locale));
    items[1]->setIcon(SymbolIcon::icon(QStringLiteral("folder"), LedgerTheme::ink(scheme)));
    const bool adding = canAdd();
    m_addMenu->setEnabled(adding);
    m_paste->setEnabled(adding);
    m_paste->setText(text(QStringLiteral("paste")));
    m_hint->setText(text(QStringLiteral("receiptHint")));
    m_counter->setText(ReceiptPickerText::counter(receiptCount()));
    m_dropCaption->setText(text(QStringLiteral("dropReceipt")));
    // Depends on the receipts picked here alone, while the counter above also includes the
    // existing ones.
    m_dropCaption->setVisible(m_attachmentIDs.isEmpty());
    m_progressText->setText(text(QStringLiteral("uploading")));
    m_progress->setAccessibleName(m_progressText->text());
    m_progress->setVisible(m_uploading);
    m_message->setText(m_importMessage.value_or(QString()));
    paintDanger(m_message);
    m_message->setVisible(m_importMessage.has_value());
    // Every row is made anew, so a pointer to a row widget must not be kept across a refresh.
    rebuildEntries();
}

void ReceiptPicker::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Icons and the danger colour are fixed when drawn and need redrawing for a new palette.
    // refresh() sets palettes on child labels, not on the picker, so it does not bring this event
    // about again.
    if (event->type() == QEvent::PaletteChange)
        refresh();
}
