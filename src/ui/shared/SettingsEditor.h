#pragma once

#include "shared/SettingsNavigation.h"

#include <QPointer>

#include <functional>
#include <optional>

class QMessageBox;
class QPushButton;

// The ready-made frame of a settings form: Cancel and Save around the page's content, the
// content disabled while busy, and a question before unsaved changes are dropped. It never saves
// or validates by itself: the page reports busy, canSave and hasChanges, and Save calls the
// page's own operation, which also decides whether to close the page afterwards. Escape cancels
// and Ctrl+Return saves, each only while its button is enabled.
class SettingsEditor : public SettingsNavigationContainer
{
    Q_OBJECT

public:
    // What the page gives once; the default of each member is the value a page usually gives.
    struct Fields
    {
        QString title;
        QString locale;
        // Absent: the general "save" text.
        std::optional<QString> saveTitle;
        bool showCancel = true;
        // Absent: the general "cancel" text.
        std::optional<QString> cancelTitle;
        // The height of the sheet of its own; the width is kSettingsEditorWidth.
        int desktopHeight = 460;
        bool embeddedInSettings = false;

        // What most pages give: their title, the texts' language, the height as a sheet of its
        // own and where the page stands; every other member as above.
        [[nodiscard]] static Fields of(const QString &locale, const QString &title,
                                       int desktopHeight, bool embeddedInSettings = false)
        {
            Fields fields;
            fields.title = title;
            fields.locale = locale;
            fields.desktopHeight = desktopHeight;
            fields.embeddedInSettings = embeddedInSettings;
            return fields;
        }
    };

    SettingsEditor(const Fields &fields, std::function<void()> save, QWidget *parent = nullptr);
    ~SettingsEditor() override;

    // The content is disabled as a whole while busy.
    void setContent(QWidget *content) override;

    void setBusy(bool busy);
    void setCanSave(bool canSave);
    void setHasChanges(bool hasChanges);
    // Without Cancel, Escape does nothing and the sheet stays until the page's own button.
    void setShowCancel(bool showCancel);
    [[nodiscard]] const SettingsEditorState &state() const { return m_state; }

    // The frame's own texts follow the interface language.
    void setLocale(const QString &locale);

    // What Cancel and Escape do: ask first when there are changes, otherwise leave.
    void cancel();

    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton *saveButton() const { return m_save; }
    // The discard question while it is shown.
    [[nodiscard]] QMessageBox *discardConfirmation() const;

private:
    void apply();
    void retranslate();

    Fields m_fields;
    std::function<void()> m_saveAction;
    SettingsEditorState m_state;
    QPushButton *m_cancel;
    QPushButton *m_save;
    QPointer<QMessageBox> m_confirmation;
};
