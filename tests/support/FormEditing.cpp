/*
 * Finds out which editors of a form accept input by sending real key presses and comparing each
 * value before and after, instead of trusting enabled or read-only flags. The other helpers read
 * one named editor, replace a field's text and look for an open message box. All of it is compiled
 * only when the UI is built.
 */
#include "support/FormEditing.h"

#ifdef BRINVALE_HAVE_UI

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Falls back from object name to accessible name to class name, so an unnamed editor still shows
// up in the result.
QString nameOf(const QWidget *widget)
{
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    return QString::fromLatin1(widget->metaObject()->className());
}

// The value a member could change, as text; none for a widget that is no editor. The line edit
// inside a spin box or an editable combo box is tried through its owner.
std::optional<QString> valueOf(const QWidget *widget)
{
    if (qobject_cast<const QAbstractSpinBox *>(widget->parentWidget())
        || qobject_cast<const QComboBox *>(widget->parentWidget()))
        return std::nullopt;
    if (const auto *line = qobject_cast<const QLineEdit *>(widget))
        return line->text();
    if (const auto *area = qobject_cast<const QPlainTextEdit *>(widget))
        return area->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(widget))
        return rich->toPlainText();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return spin->text();
    // The index is kept with the text so that a move between two rows of equal text still counts,
    // as from "0|Cash" to "1|Cash".
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return QString::number(combo->currentIndex()) + QLatin1Char('|') + combo->currentText();
    if (const auto *check = qobject_cast<const QCheckBox *>(widget))
        return check->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    return std::nullopt;
}

void tryToChange(QWidget *widget)
{
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // Down moves off any row but the last, Up off the last.
        const int index = combo->currentIndex();
        QTest::keyClick(widget, Qt::Key_Down);
        if (combo->currentIndex() == index)
            QTest::keyClick(widget, Qt::Key_Up);
    } else if (qobject_cast<QCheckBox *>(widget)) {
        QTest::keyClick(widget, Qt::Key_Space);
    } else if (qobject_cast<QAbstractSpinBox *>(widget)) {
        QTest::keyClick(widget, Qt::Key_Up);
        QTest::keyClicks(widget, QStringLiteral("7"));
    } else {
        // A digit and a letter are typed so that a field limited to either still takes one.
        // Deleting the first character covers a field already at its maximum length: "12" becomes
        // "127x", then "27x".
        QTest::keyClick(widget, Qt::Key_End);
        QTest::keyClicks(widget, QStringLiteral("7x"));
        QTest::keyClick(widget, Qt::Key_Home);
        QTest::keyClick(widget, Qt::Key_Delete);
    }
}

} // namespace

// Hidden editors are skipped and a null root gives an empty list. The values are not restored, so
// the form is left edited afterwards.
QStringList typableEditors(QWidget *root)
{
    QStringList taken;
    if (!root)
        return taken;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        const std::optional<QString> before = valueOf(widget);
        if (!before)
            continue;
        tryToChange(widget);
        if (valueOf(widget) != before)
            taken.append(nameOf(widget));
    }
    return taken;
}

QString editorText(QWidget *root, const QString &objectName)
{
    auto *widget = root ? root->findChild<QWidget *>(objectName) : nullptr;
    if (!widget) {
        ADD_FAILURE() << "no editor named " << objectName.toStdString();
        return {};
    }
    // Read directly because valueOf puts the row index in front, giving "2|EUR" where the caller
    // wants "EUR".
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentText();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        return spin->text();
    const std::optional<QString> value = valueOf(widget);
    if (!value)
        ADD_FAILURE() << objectName.toStdString() << " is no editor";
    // The failure above does not stop the test, so a widget that is no editor reads as empty text.
    return value.value_or(QString());
}

void pasteInto(QLineEdit *field, const QString &text)
{
    field->selectAll();
    // As a paste does: the edit replaces the selection and is reported as the member's.
    field->insert(text);
}

bool messageBoxShown()
{
    // Goes through the application's top-level windows, so a box is found whichever widget is its
    // parent; hidden ones do not count.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(top) && top->isVisible())
            return true;
    }
    return false;
}

#endif
