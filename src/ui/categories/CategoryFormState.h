#pragma once

#include "categories/CategoryTranslationDraft.h"
#include "model/Category.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

class LedgerStore;

// The category form apart from its widgets: the draft taken from the category (or from the
// kind and name a new one starts with), what has changed, what may be saved, which language
// rows show, and the save itself. A save whose outcome is unknown locks the form for good: a
// second attempt could create the category twice.
class CategoryFormState : public QObject
{
    Q_OBJECT

public:
    CategoryFormState(LedgerStore &store, std::optional<Category> category,
                      const QString &initialKind, const QString &initialName,
                      QObject *parent = nullptr);

    [[nodiscard]] const std::optional<Category> &category() const { return m_category; }
    [[nodiscard]] bool isNew() const { return !m_category; }

    QString kind;
    CategoryTranslationDraft nameDraft;
    QString symbol;
    bool archived = false;
    bool showTranslations = false;
    [[nodiscard]] bool saveUnconfirmed() const { return m_saveUnconfirmed; }

    // The company's content languages as the snapshot gives them, or Chinese without one.
    [[nodiscard]] QStringList locales() const;
    [[nodiscard]] bool permitted() const;
    [[nodiscard]] bool dirty() const;
    // Not while the name of an edited language is refused (nameRefusal).
    [[nodiscard]] bool canSave() const;
    // The error under the name field of `locale`: why that name cannot be sent.
    [[nodiscard]] std::optional<QString> nameRefusal(const QString &locale) const;
    [[nodiscard]] bool hasChanges() const;

    [[nodiscard]] QString title() const;
    [[nodiscard]] int desktopHeight() const { return isNew() ? 330 : 430; }
    [[nodiscard]] QString revokedKey() const;
    [[nodiscard]] QString hint() const;

    // The language rows all follow the draft's own languages: a company code that is not one
    // of the four would otherwise give a field whose typing is dropped.
    [[nodiscard]] bool showsLanguageSection() const;
    [[nodiscard]] bool showsLanguageMismatch() const;
    [[nodiscard]] std::optional<QString> originalName() const;
    [[nodiscard]] bool showsTranslations() const;
    [[nodiscard]] QStringList translationLocales() const;
    // "Category name · <language>" of a field, in the interface language.
    [[nodiscard]] QString fieldLabel(const QString &locale) const;

    // An icon from the picker is taken only while the form may be edited.
    bool chooseSymbol(const QString &chosen);

    // Sends the draft; true when it saved. Does nothing unless canSave and the store is free.
    QCoro::Task<bool> save();
    // A failed save: an unknown outcome locks the form; the reason goes to the store's message.
    void saveFailed(const std::exception_ptr &failure);

signals:
    void changed();
    void created(const QString &categoryID);

private:
    LedgerStore &m_store;
    std::optional<Category> m_category;
    bool m_saveUnconfirmed = false;
    bool m_saving = false;
};
