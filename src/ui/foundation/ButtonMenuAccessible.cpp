/*
 * Gives Qt's accessibility layer an interface for buttons that carry a ButtonMenu. The factory is
 * registered once, on the first call of speakAsMenuButton, and recognises a button by its
 * ButtonMenu child, so that child must exist before the call. The interface stores nothing of its
 * own: name, state and actions are read from the button at each request, and showing the menu goes
 * through ButtonMenu::open.
 */
#include "foundation/ButtonMenuAccessible.h"

#include "foundation/ButtonMenu.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QToolButton>

namespace {

// A button's text as it is read out: without the mnemonic marks ("&Save" reads "Save", "&&" "&").
QString withoutMnemonic(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after a mark is copied without being tested, so "A && B" gives "A & B"; a
        // single "&" at the very end marks nothing and stays.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain.append(text.at(i));
    }
    return plain;
}

class ButtonMenuAccessible : public QAccessibleWidget
{
public:
    explicit ButtonMenuAccessible(QAbstractButton *button)
        : QAccessibleWidget(button, QAccessible::ButtonMenu)
    {
    }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = withoutMnemonic(button()->text());
        } else if (kind == QAccessible::Accelerator) {
            text = QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        // Other kinds of text, and an empty name or mnemonic, fall back to Qt's own answer.
        return text.isEmpty() ? QAccessibleWidget::text(kind) : text;
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QAbstractButton *button = this->button();
        state.hasPopup = true;
        state.pressed = button->isDown();
        state.checkable = button->isCheckable();
        state.checked = button->isChecked();
        if (const auto *tool = qobject_cast<const QToolButton *>(button); tool && tool->autoRaise())
            state.hotTracked = true;
        return state;
    }

    [[nodiscard]] QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << showMenuAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        // Both names lead to open(), so a press action while the menu is up leaves it up instead
        // of closing it.
        if (name != showMenuAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (ButtonMenu *opener = ButtonMenu::of(button()))
            opener->open();
    }

    [[nodiscard]] QStringList keyBindingsForAction(const QString &name) const override
    {
        const QString mnemonic = text(QAccessible::Accelerator);
        if (name == showMenuAction() && !mnemonic.isEmpty())
            return { mnemonic };
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    [[nodiscard]] QAbstractButton *button() const
    {
        return static_cast<QAbstractButton *>(widget());
    }
};

QAccessibleInterface *buttonMenuAccessible(const QString &className, QObject *object)
{
    // Asked once per class of the object's line; answered for its own class only.
    if (!object || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto *button = qobject_cast<QAbstractButton *>(object);
    // Null for a button without a ButtonMenu lets Qt go on to its other factories.
    return button && ButtonMenu::of(button) ? new ButtonMenuAccessible(button) : nullptr;
}

} // namespace

void speakAsMenuButton(QAbstractButton *button)
{
    static const bool installed = [] {
        QAccessible::installFactory(buttonMenuAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(button);
    // An interface with another role was made and cached before the button had its ButtonMenu;
    // once it is deleted, the next query goes through the factory above. One with the right role
    // is kept.
    if (told && told->role() != QAccessible::ButtonMenu)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(told));
}
