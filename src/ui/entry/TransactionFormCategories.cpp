// The entry form's categories: the chosen one, the member's list and its search, the pins and the
// request for a new category.
#include "entry/TransactionFormBatch.h"
#include "entry/TransactionFormModel.h"

#include "catalog/CatalogSearch.h"
#include "rules/CategoryDirectory.h"
#include "shared/EntryCopy.h"
#include "store/LedgerStore.h"

#include <QSet>

// Looks the id up afresh on each call, so a category that has left the snapshot or belongs to
// another kind gives nothing even while m_categoryID still holds its id.
std::optional<Category> TransactionFormModel::selectedCategory() const
{
    const LedgerSnapshot *current = snapshot();
    if (!current || m_categoryID.isEmpty())
        return std::nullopt;
    // Any active category of the kind counts, also one the member switched off for the pickers.
    for (const Category &category : CategoryDirectory(current->categories).ordered(m_kind, false)) {
        if (category.id == m_categoryID)
            return category;
    }
    return std::nullopt;
}

QList<Category> TransactionFormModel::entryCategories() const
{
    return m_store.entryCategories(m_kind);
}

// Narrows the member's list in two steps, pins first and then the search, so a search among the
// pinned ones never brings back an unpinned category.
QList<Category> TransactionFormModel::matchingCategories() const
{
    QList<Category> candidates = entryCategories();
    if (m_showingPinnedCategories) {
        const QSet<QString> pinned(m_preferences.pinnedCategoryIDs.cbegin(),
                                   m_preferences.pinnedCategoryIDs.cend());
        candidates.removeIf(
            [&](const Category &category) { return !pinned.contains(category.id); });
    }
    const QString query = CatalogSearch::trimmedQuery(m_categorySearch);
    // An empty query does not filter, but the pinned choice above still holds.
    if (query.isEmpty())
        return candidates;
    const LedgerSnapshot *current = snapshot();
    const CategoryDirectory directory(current ? current->categories : QList<Category>());
    // Query and names are folded the same way before comparing, and a match anywhere in the path
    // name counts.
    const QString folded = CatalogSearch::fold(query);
    const QString language = locale();
    candidates.removeIf([&](const Category &category) {
        return !CatalogSearch::fold(directory.pathName(category, language)).contains(folded);
    });
    return candidates;
}

// Counts what activeIDs() returns for the current kind, not the length of the stored list.
int TransactionFormModel::activePinCount() const
{
    return int(
        EntryPinning::activeIDs(m_preferences.pinnedCategoryIDs, entryCategories(), m_kind).size());
}

// Takes the category and moves on to the amount. The batch gathers the changes below into one
// changed signal, sent when it goes out of scope.
void TransactionFormModel::selectCategory(const QString &id)
{
    Batch batch(*this);
    if (locked())
        return;
    const LedgerSnapshot *current = snapshot();
    if (!current)
        return;
    // The id comes from outside the model, so it must be found among the current kind's
    // categories; an unknown one leaves the draft untouched.
    bool offered = false;
    for (const Category &category : CategoryDirectory(current->categories).ordered(m_kind, false))
        offered = offered || category.id == id;
    if (!offered)
        return;
    // Choosing the same category again does not mark the draft as changed, yet still leads on to
    // the amount.
    if (m_categoryID != id) {
        m_categoryID = id;
        markChanged();
    }
    m_amountStage = true;
    m_numberPadVisible = true;
    setChoosingCategory(false);
    setAccessory(std::nullopt);
    setFormError(std::nullopt);
    // Without a primary account no amount field gets the focus.
    setFocusedAmount(primaryAccount() ? std::optional(AmountFocus::source) : std::nullopt);
}

void TransactionFormModel::categoryAdded(const QString &id)
{
    // selectCategory itself refuses a category of the other kind or an archived one.
    selectCategory(id);
}

// Pins or unpins the category. A refused toggle leaves the stored pins alone and only sets a
// message.
void TransactionFormModel::pinCategory(const QString &id)
{
    Batch batch(*this);
    if (locked())
        return;
    const EntryPinning::Result result
        = EntryPinning::toggling(id, m_preferences.pinnedCategoryIDs, entryCategories(), m_kind);
    switch (result.outcome) {
    case EntryPinning::Result::Outcome::full:
        setPinMessage(EntryCopy::text(QStringLiteral("pinFull"), locale()));
        return;
    case EntryPinning::Result::Outcome::unavailable:
        setPinMessage(EntryCopy::text(QStringLiteral("categoryUnavailable"), locale()));
        return;
    case EntryPinning::Result::Outcome::updated:
        break;
    }
    m_preferences.pinnedCategoryIDs = result.pinned;
    markChanged();
    // Clears the message an earlier refusal may have left.
    setPinMessage(std::nullopt);
    // Pins are kept at once, whether or not the entry is ever saved.
    if (const LedgerSnapshot *current = snapshot())
        m_preferences.save(m_defaults, current->company.id, current->currentMember.id);
}

// Only records the request; the form opens the sheet when it next renders.
void TransactionFormModel::beginCategoryCreation(const QString &name)
{
    Batch batch(*this);
    if (!canAddCategory() || locked())
        return;
    setCategoryCreation(CategoryCreationRoute::make(m_kind, name));
}

// Both focus states are dropped because the browser page covers the fields they refer to.
void TransactionFormModel::openCategoryBrowser()
{
    Batch batch(*this);
    setChoosingCategory(true);
    setFocusedAmount(std::nullopt);
    setNoteFocused(false);
}
