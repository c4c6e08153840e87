#include "foundation/SheetQuestion.h"

#include "foundation/LedgerWrappedText.h"
#include "foundation/LedgerWrappingButton.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr const char *kOpenQuestion = "brinvaleSheetQuestion";
constexpr const char *kUnanswered = "brinvaleUnanswered";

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
    // A name in the question wraps where the line ends, however it was typed.
    box->setText(LedgerWrappedText::breakableAnywhere(texts.title));
    box->setInformativeText(LedgerWrappedText::breakableAnywhere(texts.informative));
    // The answer may name what it acts on ("Archive “name”"): it wraps rather than running past
    // the box's edge.
    QPushButton *confirm = new LedgerWrappingButton(texts.confirm, box);
    box->addButton(confirm,
                   texts.destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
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
