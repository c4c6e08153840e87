#pragma once

#include "foundation/LedgerSheet.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <QCoroTask>

class CSVTableModel;
class FileChooser;
class QLabel;
class QPdfDocument;
class QPushButton;
class QStackedLayout;
class QTableView;

// The one in-app preview of a file: a receipt (a local copy from the receipt cache) or a CSV
// file the client wrote itself. What a receipt shows is chosen by the file's leading bytes,
// never by a name or type that came from the service: JPEG, PNG and HEIC through the receipt
// image decoder (capped in size), PDF through QtPdf. A CSV file is shown as a read-only table of
// its cells. Anything else, or a file that does not read, only gets the offer to save a copy.
// No file is ever handed to another program.
class ReceiptPreviewDialog : public LedgerSheet
{
    Q_OBJECT

public:
    enum class Content { loading, image, pdf, table, saveOnly };
    // How the file is read: a receipt by its leading bytes; a CSV file the client wrote as a
    // table.
    enum class Reading { receipt, csvTable };

    // `title` is shown as the window title and suggested as the saved copy's name.
    ReceiptPreviewDialog(const QString &filePath, const QString &title, const QString &locale,
                         QWidget *parent = nullptr);
    ReceiptPreviewDialog(const QString &filePath, const QString &title, const QString &locale,
                         Reading reading, QWidget *parent = nullptr);
    ~ReceiptPreviewDialog() override;

    [[nodiscard]] const QString &filePath() const { return m_path; }
    [[nodiscard]] Content content() const { return m_content; }
    [[nodiscard]] QPushButton *saveButton() const { return m_save; }
    // The table of a CSV file once it shows; null before and for any other content.
    [[nodiscard]] QTableView *table() const { return m_table; }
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
    static QCoro::Task<> loadTable(QPointer<ReceiptPreviewDialog> self, QString path);
    void showImage(const QImage &image);
    void showTable(QList<QStringList> records);
    void showPdf();
    void showSaveOnly();
    void chooseSaveTarget();

    QString m_path;
    QString m_title;
    QString m_locale;
    Reading m_reading;
    Content m_content = Content::loading;
    QStackedLayout *m_pages;
    QLabel *m_message;
    QLabel *m_failure;
    QPushButton *m_save;
    QPdfDocument *m_document = nullptr;
    QTableView *m_table = nullptr;
    QPointer<FileChooser> m_saveChoice; // the chooser of a copy, while it or its question is up
};
