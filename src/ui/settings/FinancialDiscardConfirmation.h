#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// The question the financial settings pages ask before they close with unsaved choices or a
// command of unknown outcome: "Close and keep saved settings?", with the destructive "Close"
// (named "discardClose") and "Keep editing" ("discardKeep", also Escape). It is window-modal,
// deletes itself when answered, and is not yet shown.
[[nodiscard]] QMessageBox *financialDiscardConfirmation(QWidget *parent, const QString &locale,
                                                        const QString &objectName);
