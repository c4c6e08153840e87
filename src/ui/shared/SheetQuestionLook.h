#pragma once

#include "foundation/SheetQuestion.h"

#include <QString>

// What a page's question keeps of its own beside its texts: the object names tests and the page
// find it and its buttons by, and the two ways some older questions look. An empty name leaves
// the builder's own ("questionConfirm", "questionKeep").
struct SheetQuestionLook
{
    QString boxName;
    QString confirmName;
    QString keepName;
    // Without a title of its own the window shows the application's name.
    bool windowTitled = true;
    // Return goes ahead: for a question that confirms a step the user has just asked for.
    bool confirmIsDefault = false;
};

// The sheet question, asked as askSheetQuestion asks it and then given the look.
QMessageBox *askSheetQuestion(QWidget *sheet, const SheetQuestionTexts &texts,
                              const SheetQuestionLook &look, std::function<void()> onConfirm,
                              std::function<void()> onFinished = {});
