/*
 * Works out what the categories page lists and says from the store's snapshot and a few public
 * fields, and guides the saving of one selection change at a time. The list narrows in steps: the
 * kind's categories, those the mode and status filter admit, then those matching the query. For a
 * change, requestToggle returns the request to send and the caller must report the end to
 * finishSave, or the controls stay locked. Nothing here signals a change, so the caller has to
 * read the state again after altering it.
 */
#include "categories/CategoryPageModel.h"

#include "catalog/CatalogSearch.h"
#include "foundation/L.h"
#include "foundation/LedgerError.h"
#include "language/AppLanguage.h"
#include "rules/CategoryDirectory.h"
#include "shared/CategoryManagementCopy.h"
#include "shared/ManagementMutation.h"
#include "store/LedgerStore.h"

#include <QLocale>

namespace {

const QString kPageIncome = QStringLiteral("income");
const QString kPageExpense = QStringLiteral("expense");

// Archived categories are included, so each caller filters them as it needs. Without a snapshot
// the list is empty and the counts become 0.
QList<Category> pageCategoriesOfKind(const LedgerStore &store, const QString &kind)
{
    if (!store.snapshot())
        return {};
    return CategoryDirectory(store.snapshot()->categories).ordered(kind, true);
}

QString pageCountTitle(const QString &label, qsizetype count, const QString &locale)
{
    // The locale groups the digits: 1234 reads 1,234 in US English.
    return label + QStringLiteral(" \u00B7 ") + QLocale(locale).toString(qlonglong(count));
}

} // namespace

QString categoryDisplayName(const Category &category, const QString &locale)
{
    if (category.names.isEmpty())
        return L{ locale }(QStringLiteral("uncategorized"));
    return category.name(AppLanguage::locale(locale));
}

QList<Category> categoriesNamed(const QList<Category> &categories, const QString &query)
{
    const QString trimmed = CatalogSearch::trimmedQuery(query);
    if (trimmed.isEmpty())
        return categories;
    // The query and the names go through the same fold, otherwise case or accents would prevent a
    // match.
    const QString needle = CatalogSearch::fold(trimmed);
    QList<Category> result;
    for (const Category &category : categories) {
        for (const QString &name : category.names) {
            if (CatalogSearch::fold(name).contains(needle)) {
                result.append(category);
                // One matching name is enough; going on would add a category once for each
                // language that matches.
                break;
            }
        }
    }
    return result;
}

CategoryPageState::CategoryPageState(const LedgerStore &store, const QString &initialKind)
    : m_store(&store)
{
    if (initialKind == kPageIncome)
        kind = kPageIncome;
    else if (!store.canAddCategory(kPageExpense) && store.canAddCategory(kPageIncome))
        kind = kPageIncome;
    else
        kind = kPageExpense;
}

QList<Category> CategoryPageState::scopedCategories() const
{
    QList<Category> result;
    for (const Category &category : pageCategoriesOfKind(*m_store, kind)) {
        // Company mode shows either the active or the archived categories, not both together.
        // Personal mode leaves archived ones out, even those the member has selected.
        if (companyMode) {
            if (category.archived == showingArchived)
                result.append(category);
        } else if (!category.archived
                   && (showingAllPersonal || m_store->isCategorySelected(category.id))) {
            result.append(category);
        }
    }
    return result;
}

QList<Category> CategoryPageState::matching() const
{
    return categoriesNamed(scopedCategories(), query);
}

QString CategoryPageState::statusTitle(bool archived) const
{
    // Counts by the argument, not by showingArchived, so both menu entries can be labelled
    // whichever is active. The query plays no part in the count.
    qsizetype count = 0;
    for (const Category &category : pageCategoriesOfKind(*m_store, kind))
        count += category.archived == archived ? 1 : 0;
    const QString locale = m_store->locale();
    return pageCountTitle(CategoryManagementCopy::text(archived ? QStringLiteral("archived")
                                                                : QStringLiteral("active"),
                                                       locale),
                          count, locale);
}

QString CategoryPageState::personalStatusTitle(bool showAll) const
{
    qsizetype count = 0;
    for (const Category &category : pageCategoriesOfKind(*m_store, kind)) {
        // Has to stay the same condition as the personal branch of scopedCategories, or the title
        // would disagree with the list shown without a search.
        if (!category.archived && (showAll || m_store->isCategorySelected(category.id)))
            ++count;
    }
    const QString locale = m_store->locale();
    return pageCountTitle(CategoryManagementCopy::text(showAll ? QStringLiteral("allAdded")
                                                               : QStringLiteral("mySelected"),
                                                       locale),
                          count, locale);
}

QString CategoryPageState::currentStatusTitle() const
{
    return companyMode ? statusTitle(showingArchived) : personalStatusTitle(showingAllPersonal);
}

QString CategoryPageState::titleKey() const
{
    return companyMode ? QStringLiteral("companyTitle") : QStringLiteral("title");
}

QString CategoryPageState::hintKey() const
{
    if (!companyMode)
        return QStringLiteral("personalHint");
    return showingArchived ? QStringLiteral("archiveHint") : QStringLiteral("sharedHint");
}

QString CategoryPageState::emptyTitleKey() const
{
    // The query as typed: a search of spaces over an empty scope still reads as a search.
    return query.isEmpty() ? QStringLiteral("empty") : QStringLiteral("noMatch");
}

QString CategoryPageState::emptyHintKey() const
{
    if (!companyMode)
        return QStringLiteral("personalEmptyHint");
    return showingArchived ? QStringLiteral("archiveHint") : QStringLiteral("emptyHint");
}

QString CategoryPageState::footerKey() const
{
    return companyMode ? QStringLiteral("editHint") : QStringLiteral("personalFooter");
}

QString CategoryPageState::shownText() const
{
    const QString locale = m_store->locale();
    // Counts after the search, unlike the status titles.
    return CategoryManagementCopy::text(QStringLiteral("shown"), locale) + QLatin1Char(' ')
        + QLocale(locale).toString(qlonglong(matching().size()));
}

bool CategoryPageState::selectionOutstanding() const
{
    // True while a save runs and also after one of unknown outcome, whose request is still kept. A
    // new toggle has to wait until that request is settled.
    return changingPreference || preferenceRequest.has_value();
}

bool CategoryPageState::changeControlsLocked() const
{
    return m_store->isBusy() || selectionOutstanding();
}

bool CategoryPageState::showsManagementActions() const
{
    return m_store->canManage() || m_store->canAddCategory(kind);
}

bool CategoryPageState::editRows() const
{
    return companyMode && m_store->canManage();
}

bool CategoryPageState::showsSelectionButton(const Category &category) const
{
    // Excludes edit rows, so a row has either the pencil or the button. Company mode without the
    // right to manage still gets buttons.
    return !editRows() && !category.archived && m_store->canAddCategory(kind);
}

CategorySelectionSaveState CategoryPageState::selectionSaveState() const
{
    // The order matters, as the fields overlap: a running save also has its request set, and an
    // uncertain failure leaves both request and error. Testing the error first would show that
    // case as failed instead of unconfirmed.
    if (changingPreference)
        return CategorySelectionSaveState::saving;
    if (preferenceRequest)
        return CategorySelectionSaveState::unconfirmed;
    if (preferenceError)
        return CategorySelectionSaveState::failed;
    return CategorySelectionSaveState::idle;
}

bool CategoryPageState::retryEnabled() const
{
    // Does not check that a request is waiting; beginSave does that.
    return !m_store->isBusy() && m_store->canAddCategory(kind);
}

void CategoryPageState::toggleMode()
{
    companyMode = !companyMode;
    query.clear();
}

void CategoryPageState::manageRightChanged(bool canManage)
{
    // Gaining the right changes nothing, and the query is kept, unlike in toggleMode.
    if (!canManage)
        companyMode = false;
}

bool CategoryPageState::revealCreated(const QString &categoryID)
{
    if (!m_store->snapshot())
        return false;
    // Searches the whole snapshot, not just the current kind, since the new category may belong to
    // the other one. The mode stays as it is.
    for (const Category &category : m_store->snapshot()->categories) {
        if (category.id != categoryID)
            continue;
        kind = category.kind;
        showingArchived = category.archived;
        query.clear();
        highlightedID = categoryID;
        return true;
    }
    return false;
}

std::optional<CategorySelectionRequest> CategoryPageState::requestToggle(const Category &category,
                                                                         bool shownSelected)
{
    if (m_store->isBusy() || selectionOutstanding())
        return std::nullopt;
    // Built from what the row showed, not from the store's present selection: a row shown as
    // selected asks for false even if the snapshot has changed since.
    preferenceRequest = CategorySelectionRequest{ category.id, !shownSelected };
    return beginSave();
}

std::optional<CategorySelectionRequest> CategoryPageState::beginSave()
{
    if (!preferenceRequest || changingPreference || m_store->isBusy()
        || !m_store->canAddCategory(kind))
        return std::nullopt;
    // Set before the request is handed out, so a second call gets none until finishSave. The
    // caller receives a copy; the original stays in preferenceRequest for a possible retry.
    changingPreference = true;
    preferenceError.reset();
    return preferenceRequest;
}

void CategoryPageState::finishSave(const std::exception_ptr &failure)
{
    if (!failure) {
        preferenceRequest.reset();
        changingPreference = false;
        return;
    }
    // A definite failure drops the request and frees the controls, with the error left to show. An
    // uncertain one keeps it, so selectionOutstanding stays true and beginSave can send the same
    // change again.
    if (!managementMutationIsUncertain(failure))
        preferenceRequest.reset();
    preferenceError = ledgerError(failure, m_store->locale());
    changingPreference = false;
}
