/*
 * Goes once through the descendants of a widget and locks each by its kind: read-only where the
 * class has such a state for text, disabled otherwise. Widgets added afterwards are not covered.
 */
#include "foundation/EditorLock.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

void lockEditors(QWidget *root)
{
    if (!root)
        return;
    // The search goes down through all levels but leaves out `root` itself.
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // The line edit inside a spin box or a combo box follows its owner.
        QWidget *owner = widget->parentWidget();
        if (qobject_cast<QAbstractSpinBox *>(owner) || qobject_cast<QComboBox *>(owner))
            continue;
        // Plain push buttons match no branch and keep working; only checkable buttons are
        // disabled.
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            line->setReadOnly(true);
        else if (auto *area = qobject_cast<QPlainTextEdit *>(widget))
            area->setReadOnly(true);
        else if (auto *rich = qobject_cast<QTextEdit *>(widget))
            rich->setReadOnly(true);
        else if (qobject_cast<QAbstractSpinBox *>(widget) || qobject_cast<QComboBox *>(widget)
                 || (qobject_cast<QAbstractButton *>(widget)
                     && static_cast<QAbstractButton *>(widget)->isCheckable()))
            widget->setEnabled(false);
    }
}
