/*
 * Runs a settings form's Cancel and Save buttons from one state object, m_state. The setters for
 * busy, canSave, hasChanges and showCancel change that state and then call apply(), which alone
 * carries it to the content, the buttons, the dismissal block and the navigation lock. Texts take
 * a separate path through retranslate(). Save hands over to the page's callback, while Cancel and
 * Escape meet in cancel(), which either leaves or asks first.
 */
#include "shared/SettingsEditor.h"

#include "foundation/L.h"
#include "foundation/LedgerStyle.h"
#include "shared/SettingsEditorCopy.h"
#include "shared/SheetQuestionLook.h"

#include <QPushButton>
#include <QShortcut>

SettingsEditor::SettingsEditor(const Fields &fields, std::function<void()> save, QWidget *parent)
    : SettingsNavigationContainer(fields.embeddedInSettings, parent), m_fields(fields),
      m_saveAction(std::move(save)), m_cancel(new QPushButton(this)), m_save(new QPushButton(this))
{
    // busy, canSave and hasChanges keep their false defaults, so Save stays disabled until the
    // page calls setCanSave(true).
    m_state.embeddedInSettings = fields.embeddedInSettings;
    m_state.showCancel = fields.showCancel;
    m_cancel->setObjectName(QStringLiteral("settingsCancel"));
    m_save->setObjectName(QStringLiteral("settingsSave"));
    // In a dialog, push buttons are auto-default, and a plain Return in a field could press one of
    // them.
    m_cancel->setAutoDefault(false);
    m_save->setAutoDefault(false);
    LedgerStyle::setButtonKind(m_save, LedgerStyle::ButtonKind::primary);
    m_cancel->setVisible(fields.showCancel);

    QList<SettingsAction> actions;
    if (fields.showCancel)
        actions.append({ m_cancel, SettingsActionPlacement::cancellation });
    actions.append({ m_save, SettingsActionPlacement::confirmation });
    setActions(actions);
    setPageSize(kSettingsEditorWidth, fields.desktopHeight);
    setTitle(fields.title);

    connect(m_cancel, &QPushButton::clicked, this, &SettingsEditor::cancel);
    connect(m_save, &QPushButton::clicked, this, [this] {
        // An empty std::function would throw when called, so it is tested too.
        if (m_state.saveEnabled() && m_saveAction)
            m_saveAction();
    });
    auto *escape = new QShortcut(QKeySequence::Cancel, this);
    // Limits the shortcut to focus inside this editor, so that it does not clash with the same
    // keys elsewhere in the window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_fields.showCancel && m_state.cancelEnabled())
            cancel();
    });
    // Qt has separate codes for the main Return key and the keypad's Enter.
    for (const QKeySequence &keys :
         { QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter) }) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // click() does nothing on a disabled button, so the shortcut obeys the same conditions as
        // the mouse.
        connect(shortcut, &QShortcut::activated, m_save, &QPushButton::click);
    }
    retranslate();
    apply();
}

SettingsEditor::~SettingsEditor() = default;

QMessageBox *SettingsEditor::discardConfirmation() const
{
    return m_confirmation;
}

void SettingsEditor::setContent(QWidget *content)
{
    SettingsNavigationContainer::setContent(content);
    // Content that arrives while the editor is busy must be disabled as well.
    apply();
}

void SettingsEditor::setBusy(bool busy)
{
    m_state.busy = busy;
    apply();
}

void SettingsEditor::setCanSave(bool canSave)
{
    m_state.canSave = canSave;
    apply();
}

void SettingsEditor::setHasChanges(bool hasChanges)
{
    m_state.hasChanges = hasChanges;
    apply();
}

void SettingsEditor::setShowCancel(bool showCancel)
{
    if (showCancel == m_fields.showCancel)
        return;
    m_fields.showCancel = showCancel;
    m_state.showCancel = showCancel;
    const QList<QAbstractButton *> placed = actionButtons();
    // A page that began without Cancel has never placed that button, so it is added on first
    // showing. Hiding it later leaves it among the actions, and showing it again needs only
    // setVisible.
    if (showCancel && !placed.contains(m_cancel))
        setActions({ { m_cancel, SettingsActionPlacement::cancellation },
                     { m_save, SettingsActionPlacement::confirmation } });
    m_cancel->setVisible(showCancel);
    apply();
}

void SettingsEditor::setLocale(const QString &locale)
{
    m_fields.locale = locale;
    retranslate();
}

void SettingsEditor::retranslate()
{
    const L text{ m_fields.locale };
    m_cancel->setText(m_fields.cancelTitle.value_or(text(QStringLiteral("cancel"))));
    m_save->setText(m_fields.saveTitle.value_or(text(QStringLiteral("save"))));
    placeActions();
    // Set after placement, so that the page's choice about Cancel has the last word.
    m_cancel->setVisible(m_fields.showCancel);
}

void SettingsEditor::apply()
{
    if (content())
        content()->setEnabled(m_state.contentEnabled());
    m_cancel->setEnabled(m_state.cancelEnabled());
    m_save->setEnabled(m_state.saveEnabled());
    setDismissalBlocked(m_state.dismissalBlocked());
    publishNavigationLock(m_state.navigationLock());
}

void SettingsEditor::cancel()
{
    // cancel() is public and can be called without passing through the disabled button.
    if (!m_state.cancelEnabled())
        return;
    if (!m_state.cancelAsksFirst()) {
        dismiss();
        return;
    }
    // A second Escape must not stack another question. The QPointer becomes null once the box is
    // destroyed, and Cancel can then ask again.
    if (m_confirmation)
        return;
    const QString locale = m_fields.locale;
    const SheetQuestionTexts texts{
        .title = SettingsEditorCopy::text(QStringLiteral("discardTitle"), locale),
        .informative = QString(),
        .confirm = SettingsEditorCopy::text(QStringLiteral("discard"), locale),
        .keep = SettingsEditorCopy::text(QStringLiteral("keep"), locale),
        .icon = QMessageBox::NoIcon,
    };
    const SheetQuestionLook look{ .boxName = QString(),
                                  .confirmName = QStringLiteral("discard"),
                                  .keepName = QStringLiteral("keep") };
    m_confirmation = askSheetQuestion(this, texts, look, [this] { dismiss(); });
}
