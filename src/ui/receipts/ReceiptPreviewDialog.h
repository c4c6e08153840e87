#pragma once

#include "foundation/LedgerSheet.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <QCoroTask>

class QLabel;
class QPdfDocument;
class QPushButton;
class QStackedLayout;

// The one in-app preview of a receipt file (a local copy from the receipt cache). What it shows
// is chosen by the file's leading bytes, never by a name or type that came from the service:
// JPEG, PNG and HEIC through the receipt image decoder (capped in size), PDF through QtPdf, and
// for anything else, or a file that does not read, only the offer to save a copy. A receipt is
// never handed to another program.
class ReceiptPreviewDialog : public LedgerSheet
{
    Q_OBJECT

public:
    enum class Content { loading, image, pdf, saveOnly };

    // `title` is shown as the window title and suggested as the saved copy's name.
    ReceiptPreviewDialog(const QString &filePath, const QString &title, const QString &locale,
                         QWidget *parent = nullptr);
    ~ReceiptPreviewDialog() override;

    [[nodiscard]] Content content() const { return m_content; }
    [[nodiscard]] QPushButton *saveButton() const { return m_save; }
    // Copies the file to `target` atomically; false (with a message shown) when that fails.
    bool saveCopy(const QString &target);

    // Longest side of a previewed picture, in pixels.
    static constexpr int kLargestPreviewSide = 4096;

signals:
    // The content is known (shown or refused); tests wait for it.
    void contentReady();

private:
    void load();
    static QCoro::Task<> loadContent(QPointer<ReceiptPreviewDialog> self, QString path);
    void showImage(const QImage &image);
    void showPdf();
    void showSaveOnly();
    void chooseSaveTarget();

    QString m_path;
    QString m_title;
    QString m_locale;
    Content m_content = Content::loading;
    QStackedLayout *m_pages;
    QLabel *m_message;
    QLabel *m_failure;
    QPushButton *m_save;
    QPdfDocument *m_document = nullptr;
};
