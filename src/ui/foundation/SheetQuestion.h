#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

// The texts of a question a sheet asks before it lets a draft go.
struct SheetQuestionTexts
{
    QString title;
    QString informative;
    QString confirm; // the destructive answer
    QString keep; // the default answer, also Escape's
};

// Asks over `sheet`, window-modal, and returns at once: the answer arrives later through
// `onConfirm` (the destructive answer) and `onFinished` (any answer, after `onConfirm`). The
// question belongs to the sheet and never outlives it: when the sheet closes or is destroyed
// while it is open (the company changed, the session ended), the question goes with it and
// neither callback runs. Asking again while a question of the sheet is open returns that one.
QMessageBox *askSheetQuestion(QWidget *sheet, const SheetQuestionTexts &texts,
                              std::function<void()> onConfirm,
                              std::function<void()> onFinished = {});
