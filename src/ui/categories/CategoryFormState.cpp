/*
 * Holds the draft of one category, new or existing, and decides from it and the store what the
 * form shows and what may be sent. The constructor fills the draft, dirty compares it with the
 * category it came from, and canSave joins the right to act, the names and the lock. save copies
 * the draft, waits on the store and ends in created for a new category or in saveFailed.
 * saveFailed may set the lock, which canSave, hasChanges and chooseSymbol all read.
 */
#include "categories/CategoryFormState.h"

#include "categories/CategoryPageModel.h"
#include "categories/EnterpriseCategoryCopy.h"
#include "foundation/LanguageSelectionCopy.h"
#include "foundation/LedgerError.h"
#include "foundation/ShellCopy.h"
#include "language/AppLanguage.h"
#include "shared/CategoryManagementCopy.h"
#include "shared/ManagementMutation.h"
#include "shared/NameFieldRule.h"
#include "store/LedgerStore.h"

#include <QPointer>

namespace {

// Drops languages with an empty name, so a row left blank compares equal to a language without a
// name: Indonesian "Sewa" with an empty English entry equals "Sewa" alone.
QMap<QString, QString> formFilledNames(const QMap<QString, QString> &names)
{
    QMap<QString, QString> result;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (!it.value().isEmpty())
            result.insert(it.key(), it.value());
    }
    return result;
}

} // namespace

CategoryFormState::CategoryFormState(LedgerStore &store, std::optional<Category> category,
                                     const QString &initialKind, const QString &initialName,
                                     QObject *parent)
    : QObject(parent), m_store(store), m_category(std::move(category))
{
    // The body reads m_category because the parameter has been moved from by now. locales() may be
    // called here since m_store is already bound.
    kind = m_category ? m_category->kind : initialKind;
    nameDraft = CategoryTranslationDraft::make(
        m_category ? m_category->names : QMap<QString, QString>{}, locales(), store.locale());
    if (!m_category && !initialName.isEmpty())
        nameDraft.names.insert(nameDraft.primaryLocale, initialName);
    // dirty compares a new form with this same default; if the two differed, a new form would
    // count as changed from the start.
    symbol = m_category ? m_category->symbol : QStringLiteral("tag");
    archived = m_category ? m_category->archived : false;
}

QStringList CategoryFormState::locales() const
{
    if (!m_store.snapshot())
        return { AppLanguage::kChinese };
    return m_store.snapshot()->company.enabledLocales;
}

bool CategoryFormState::permitted() const
{
    // For a new category the right depends on its kind; for an existing one the kind plays no
    // part.
    return m_category ? m_store.canManage() : m_store.canAddCategory(kind);
}

bool CategoryFormState::dirty() const
{
    // A new form is compared with an empty map, so a starting name makes it dirty before anything
    // is typed.
    const QMap<QString, QString> original
        = m_category ? formFilledNames(m_category->names) : QMap<QString, QString>{};
    if (formFilledNames(nameDraft.names) != original)
        return true;
    if (symbol != (m_category ? m_category->symbol : QStringLiteral("tag")))
        return true;
    return archived != (m_category ? m_category->archived : false);
}

bool CategoryFormState::canSave() const
{
    if (!permitted() || nameDraft.serializedNames().isEmpty() || m_saveUnconfirmed)
        return false;
    // showTranslations is not consulted: a refused name blocks the save even when its row is not
    // unfolded.
    for (const QString &locale : nameDraft.enabledLocales) {
        if (nameRefusal(locale))
            return false;
    }
    return true;
}

std::optional<QString> CategoryFormState::nameRefusal(const QString &locale) const
{
    return NameFieldRule::refusal(nameDraft.name(locale), ShownName::kCategoryName,
                                  m_store.locale());
}

bool CategoryFormState::hasChanges() const
{
    // After a save with an unknown outcome the draft may already be stored, so it no longer counts
    // as unsaved changes.
    return dirty() && !m_saveUnconfirmed;
}

QString CategoryFormState::title() const
{
    const QString locale = m_store.locale();
    return isNew() ? CategoryManagementCopy::text(QStringLiteral("customTitle"), locale)
                   : ShellCopy::text(QStringLiteral("managementEditCategory"), locale);
}

QString CategoryFormState::revokedKey() const
{
    return isNew() ? QStringLiteral("additionRevoked") : QStringLiteral("managementRevoked");
}

QString CategoryFormState::hint() const
{
    const QString locale = m_store.locale();
    return isNew() ? CategoryManagementCopy::text(QStringLiteral("customHint"), locale)
                   : EnterpriseCategoryCopy::text(QStringLiteral("iconKeepsHistory"), locale);
}

bool CategoryFormState::showsLanguageSection() const
{
    return showsTranslations() || showsLanguageMismatch() || originalName().has_value();
}

bool CategoryFormState::showsLanguageMismatch() const
{
    return !nameDraft.enabledLocales.contains(AppLanguage::locale(m_store.locale()));
}

std::optional<QString> CategoryFormState::originalName() const
{
    // The test is on the key alone: an entry for the primary language gives nullopt even if its
    // value is empty.
    if (!m_category || m_category->names.contains(nameDraft.primaryLocale))
        return std::nullopt;
    return categoryDisplayName(*m_category, m_store.locale());
}

bool CategoryFormState::showsTranslations() const
{
    return m_store.snapshot().has_value() && nameDraft.enabledLocales.size() > 1;
}

QStringList CategoryFormState::translationLocales() const
{
    QStringList result = nameDraft.enabledLocales;
    result.removeAll(nameDraft.primaryLocale);
    return result;
}

QString CategoryFormState::fieldLabel(const QString &locale) const
{
    const QString ui = m_store.locale();
    return ShellCopy::text(QStringLiteral("categoryName"), ui) + QStringLiteral(" \u00B7 ")
        + LanguageSelectionCopy::languageName(locale, ui);
}

bool CategoryFormState::chooseSymbol(const QString &chosen)
{
    // save has copied the symbol before it waits, so one chosen during a request would show
    // without being sent.
    if (!permitted() || m_saveUnconfirmed || m_store.isBusy())
        return false;
    symbol = chosen;
    emit changed();
    return true;
}

void CategoryFormState::saveFailed(const std::exception_ptr &failure)
{
    // The lock and the message are set before changed goes out, so a view that redraws on the
    // signal reads both.
    m_saveUnconfirmed = managementMutationIsUncertain(failure);
    m_store.setErrorMessage(ledgerError(failure, m_store.locale()));
    emit changed();
}

QCoro::Task<bool> CategoryFormState::save()
{
    if (!canSave() || m_store.isBusy() || m_saving)
        co_return false;
    m_saving = true;
    // The form can be destroyed while the store works, so no member may be touched after the wait
    // until self is checked.
    QPointer<CategoryFormState> self(this);
    LedgerStore &store = m_store;
    const QMap<QString, QString> names = nameDraft.serializedNames();
    std::exception_ptr failure;
    QString createdID;
    try {
        if (m_category) {
            CategoryUpdate changes;
            changes.names = names;
            changes.archived = archived;
            changes.symbol = symbol;
            co_await store.updateCategory(m_category->id, changes);
        } else {
            createdID
                = co_await store.createCategory(kind, names, symbol, std::nullopt, std::nullopt);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // With the form gone the caller still learns the result, but there is no lock, message or
    // signal.
    if (!self)
        co_return !failure;
    m_saving = false;
    if (failure) {
        saveFailed(failure);
        co_return false;
    }
    if (!m_category)
        emit created(createdID);
    co_return true;
}
