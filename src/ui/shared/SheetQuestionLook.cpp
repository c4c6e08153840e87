/*
 * Lets the shared builder create the question, then adjusts the returned box in place. Buttons are
 * told apart by role alone: one without the reject role counts as confirming.
 */
#include "shared/SheetQuestionLook.h"

#include <QAbstractButton>
#include <QPushButton>

QMessageBox *askSheetQuestion(QWidget *sheet, const SheetQuestionTexts &texts,
                              const SheetQuestionLook &look, std::function<void()> onConfirm,
                              std::function<void()> onFinished)
{
    // The third argument is a function, not a look, so this picks the builder's overload and does
    // not recurse.
    QMessageBox *box = askSheetQuestion(sheet, texts, std::move(onConfirm), std::move(onFinished));
    if (!look.boxName.isEmpty())
        box->setObjectName(look.boxName);
    if (!look.windowTitled)
        box->setWindowTitle(QString());
    for (QAbstractButton *button : box->buttons()) {
        const bool keep = box->buttonRole(button) == QMessageBox::RejectRole;
        const QString &name = keep ? look.keepName : look.confirmName;
        if (!name.isEmpty())
            button->setObjectName(name);
        if (!keep && look.confirmIsDefault)
            box->setDefaultButton(qobject_cast<QPushButton *>(button));
    }
    return box;
}
