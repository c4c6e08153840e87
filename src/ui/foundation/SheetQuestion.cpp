#include "foundation/SheetQuestion.h"

#include "foundation/LedgerWrappingButton.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr const char *kOpenQuestion = "brinvaleSheetQuestion";
constexpr const char *kUnanswered = "brinvaleUnanswered";

// Qt's box sizes itself to its layout when it is shown and whenever its layout asks, and then
// drops the layout's requests its own sizing raised. A wrapping button learns its width, and so
// the height of its lines, only as the box's sizing lays it out: given less height than its lines
// need there, it has the box size itself again once that sizing is over.
class RefitWhenWrapped : public QObject
{
public:
    RefitWhenWrapped(QMessageBox *box, QWidget *button) : QObject(button), m_box(box)
    {
        button->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *button = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Resize && m_refits < kMostRefits
            && button->height() < button->heightForWidth(button->width())) {
            ++m_refits;
            QMetaObject::invokeMethod(
                m_box,
                [box = m_box] {
                    QEvent request(QEvent::LayoutRequest);
                    QCoreApplication::sendEvent(box, &request);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    // A box whose sizing cannot give the button its height stops asking.
    static constexpr int kMostRefits = 4;
    QMessageBox *m_box;
    int m_refits = 0;
};

} // namespace

QMessageBox *askSheetQuestion(QWidget *sheet, const SheetQuestionTexts &texts,
                              std::function<void()> onConfirm, std::function<void()> onFinished)
{
    for (auto *open : sheet->findChildren<QMessageBox *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (open->property(kOpenQuestion).toBool())
            return open;
    }
    auto *box = new QMessageBox(sheet);
    box->setProperty(kOpenQuestion, true);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(texts.icon);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(texts.title);
    box->setText(texts.title);
    box->setInformativeText(texts.informative);
    // The answer may name what it acts on ("Archive “name”"): it wraps rather than running past
    // the box's edge.
    QPushButton *confirm = new LedgerWrappingButton(texts.confirm, box);
    box->addButton(confirm,
                   texts.destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    new RefitWhenWrapped(box, confirm);
    confirm->setObjectName(QStringLiteral("questionConfirm"));
    QPushButton *keep = box->addButton(texts.keep, QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("questionKeep"));
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    // The answer is read once the box is done; the box is still alive then (deleted later), and
    // the sheet is the connection's context, so a sheet already gone hears nothing.
    QObject::connect(box, &QMessageBox::finished, sheet,
                     [box, confirm, onConfirm = std::move(onConfirm),
                      onFinished = std::move(onFinished)] {
                         // Answered: a question asked from the callbacks is a new one.
                         box->setProperty(kOpenQuestion, false);
                         if (box->property(kUnanswered).toBool())
                             return;
                         if (box->clickedButton() == confirm && onConfirm)
                             onConfirm();
                         if (onFinished)
                             onFinished();
                     });
    // A sheet that closes by other means takes its question down with it, unanswered.
    if (auto *dialog = qobject_cast<QDialog *>(sheet)) {
        const QPointer<QMessageBox> guard(box);
        QObject::connect(dialog, &QDialog::finished, box, [guard] {
            if (!guard)
                return;
            guard->setProperty(kUnanswered, true);
            guard->close();
        });
    }
    box->open();
    return box;
}
