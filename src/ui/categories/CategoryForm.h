#pragma once

#include "categories/CategoryFormState.h"
#include "foundation/FieldError.h"
#include "shared/SettingsEditor.h"

#include <QMap>
#include <QPointer>

#include <functional>

class EnterpriseIconPicker;
class LedgerFormSection;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The form of one company category: its name in each content language of the company, its
// icon and, for an existing category, whether it is inactive. A save whose outcome is unknown
// locks the form with a note to close and check the list, so the category is never made twice.
class CategoryForm : public SettingsEditor
{
    Q_OBJECT

public:
    // With a category it edits that category; without one it creates a category of
    // `initialKind`, named `initialName` in its main language, and reports the new id to
    // `onCreated` before it closes.
    CategoryForm(LedgerStore &store, std::optional<Category> category, const QString &initialKind,
                 const QString &initialName, std::function<void(const QString &)> onCreated,
                 QWidget *parent = nullptr);
    ~CategoryForm() override;

    [[nodiscard]] CategoryFormState &state() const { return *m_state; }
    [[nodiscard]] QLineEdit *nameField(const QString &locale) const
    {
        return m_fields.value(locale);
    }
    // Why the name of `locale` cannot be saved, under its field.
    [[nodiscard]] FieldError *nameProblem(const QString &locale) const
    {
        return m_problems.value(locale);
    }
    [[nodiscard]] QToolButton *iconButton() const { return m_icon; }
    [[nodiscard]] QCheckBox *inactiveSwitch() const { return m_inactive; }
    [[nodiscard]] QLabel *revokedLabel() const { return m_revoked; }
    [[nodiscard]] QLabel *unconfirmedLabel() const { return m_unconfirmed; }
    [[nodiscard]] QWidget *languageSection() const { return m_languages; }
    [[nodiscard]] QToolButton *translationsToggle() const { return m_translationsToggle; }
    [[nodiscard]] EnterpriseIconPicker *iconPicker() const;

    void openIconPicker();

private:
    void runSave();
    void update();

    LedgerStore &m_store;
    CategoryFormState *m_state;
    std::function<void(const QString &)> m_onCreated;
    QMap<QString, QLineEdit *> m_fields;
    QMap<QString, FieldError *> m_problems;
    QLabel *m_revoked;
    QLabel *m_unconfirmed;
    QLabel *m_kindValue;
    QToolButton *m_icon;
    QWidget *m_languages;
    QLabel *m_mismatch;
    QWidget *m_originalRow;
    QLabel *m_original;
    QWidget *m_translations;
    QToolButton *m_translationsToggle;
    QWidget *m_translationFields;
    QCheckBox *m_inactive = nullptr;
    QPointer<EnterpriseIconPicker> m_picker;
    bool m_permitted;
};
