#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// The texts of a question a sheet or page asks before it lets something go: a draft, a member's
// session, an account.
struct SheetQuestionTexts
{
    QString title;
    QString informative;
    QString confirm; // the answer that goes ahead
    QString keep; // the default answer, also Escape's
    QMessageBox::Icon icon = QMessageBox::Warning;
    // Whether going ahead loses something (drawn as such); else it is an ordinary acceptance.
    bool destructive = true;
};

// Asks over `sheet`, window-modal, and returns at once: the answer arrives later through
// `onConfirm` (the destructive answer) and `onFinished` (any answer, after `onConfirm`). The
// question belongs to the sheet and never outlives it: when the sheet closes or is destroyed
// while it is open (the company changed, the session ended), the question goes with it and
// neither callback runs. Asking again while a question of the sheet is open returns that one.
// The box is returned for the caller to name it or its buttons ("questionConfirm",
// "questionKeep").
QMessageBox *askSheetQuestion(QWidget *sheet, const SheetQuestionTexts &texts,
                              std::function<void()> onConfirm,
                              std::function<void()> onFinished = {});
