/*
 * Builds the discard question as a heap-allocated message box and hands it back unshown, so the
 * caller can connect to its buttons before opening it.
 */
#include "settings/FinancialDiscardConfirmation.h"

#include "shared/FinancialSettingsCopy.h"

#include <QMessageBox>
#include <QPushButton>

QMessageBox *financialDiscardConfirmation(QWidget *parent, const QString &locale,
                                          const QString &objectName)
{
    auto word = [&](const QString &key) {
        return FinancialSettingsCopy::text(key, locale);
    };
    auto *box = new QMessageBox(parent);
    box->setObjectName(objectName);
    // The box frees itself on closing, so a pointer kept beyond that needs to be a QPointer.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::NoIcon);
    // Keeps Qt from guessing that a text is rich text and reading characters in it as markup.
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(word(QStringLiteral("discardTitle")));
    box->setText(word(QStringLiteral("discardTitle")));
    box->setInformativeText(word(QStringLiteral("discardHint")));
    QPushButton *close
        = box->addButton(word(QStringLiteral("close")), QMessageBox::DestructiveRole);
    close->setObjectName(QStringLiteral("discardClose"));
    QPushButton *keep
        = box->addButton(word(QStringLiteral("keepEditing")), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("discardKeep"));
    // Enter as well as Escape lands on the choice that loses nothing.
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    return box;
}
