#pragma once

#include <QLabel>
#include <QWidget>

class TransactionFormModel;

// The form's status lines below the kind selector: the error line, the notice of an unconfirmed
// save, a running receipt upload and the absence of any usable account.
class EntryStatusView : public QWidget
{
    Q_OBJECT

public:
    explicit EntryStatusView(QWidget *parent = nullptr);
    void render(const TransactionFormModel &model);

    [[nodiscard]] QLabel *errorLine() const { return m_error; }
    [[nodiscard]] QWidget *uncertaintyNotice() const { return m_notice; }
    [[nodiscard]] QLabel *uncertaintyText() const { return m_noticeText; }
    [[nodiscard]] QWidget *uploadLine() const { return m_upload; }
    [[nodiscard]] QLabel *noAccountLine() const { return m_noAccount; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void recolor();

    QLabel *m_error;
    QWidget *m_notice;
    QLabel *m_noticeIcon;
    QLabel *m_noticeText;
    QWidget *m_upload;
    QLabel *m_uploadIcon;
    QLabel *m_uploadText;
    QLabel *m_noAccount;
};

// Lines of text in one style, one per entry of a list: the currency-change warnings beside the
// amounts, and the pin feedback beside the categories.
class EntryNoticeLines : public QWidget
{
    Q_OBJECT

public:
    enum class Tone { accent, secondary };
    // A line, and the identifier that tests and assistive technology find it by, when it has one.
    struct Line
    {
        QString text;
        Tone tone = Tone::accent;
        QString identifier;
    };
    explicit EntryNoticeLines(QWidget *parent = nullptr);
    // An empty list hides the widget.
    void setLines(const QList<Line> &lines);
    [[nodiscard]] QStringList texts() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void recolor();
    QList<std::pair<QLabel *, Tone>> m_labels;
};

namespace EntryStatusLines {
// The currency warnings of the form, in the accent colour.
QList<EntryNoticeLines::Line> currencyWarnings(const TransactionFormModel &m);
// "pinOverflow" above nine active pins, then the last pin message, "entry-pin-feedback".
QList<EntryNoticeLines::Line> pinFeedback(const TransactionFormModel &m);
} // namespace EntryStatusLines
