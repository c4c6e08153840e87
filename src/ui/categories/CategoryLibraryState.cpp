/*
 * Backs the sheet where a member adds categories from the built-in catalog or the company's own
 * list. Tiles are worked out from the store's snapshot on each call, and m_pendingID marks the
 * single request allowed at a time. add and choose both start with begin; complete or fail records
 * the outcome and end frees the slot. When the company already has an active category for a
 * preset, add chooses that one through chooseMarked instead of creating another. Views follow
 * through changed, added and dismissRequested.
 */
#include "categories/CategoryLibraryState.h"

#include "catalog/EnterpriseCategoryCatalog.h"
#include "categories/CategoryPageModel.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerTextMetrics.h"
#include "rules/CategoryDirectory.h"
#include "shared/CategoryLibraryCopy.h"
#include "shared/ManagementMutation.h"
#include "store/LedgerStore.h"

#include <QPointer>

// Any kind other than "income", an empty one included, becomes "expense", so the rest of the class
// deals with two values.
CategoryLibraryState::CategoryLibraryState(LedgerStore &store, const QString &initialKind,
                                           bool selectOnAdd, QObject *parent)
    : QObject(parent), m_store(store),
      m_kind(initialKind == QLatin1String("income") ? QStringLiteral("income")
                                                    : QStringLiteral("expense")),
      m_selectOnAdd(selectOnAdd)
{
}

void CategoryLibraryState::clearLastAdded()
{
    m_lastAddedID.reset();
    emit changed();
}

void CategoryLibraryState::customCreated(const QString &categoryID)
{
    // Taken as added without asking the store whether it is selected, unlike in complete.
    m_lastAddedID = categoryID;
    emit added(categoryID);
    emit changed();
}

QList<EnterpriseCategoryPreset> CategoryLibraryState::presets() const
{
    const QList<EnterpriseCategoryPreset> found
        = EnterpriseCategoryCatalog::matching(m_kind, query);
    // An empty group stands for all groups.
    if (group.isEmpty())
        return found;
    QList<EnterpriseCategoryPreset> result;
    for (const EnterpriseCategoryPreset &preset : found) {
        if (preset.group == group)
            result.append(preset);
    }
    return result;
}

QStringList CategoryLibraryState::groups() const
{
    QStringList result;
    // Keeps the catalog's group order and lists a group once, as soon as one preset of the kind is
    // found in it. The query is not consulted, so the groups stay put while the member searches.
    for (const QString &id : EnterpriseCategoryCatalog::groups()) {
        for (const EnterpriseCategoryPreset &preset : EnterpriseCategoryCatalog::presets()) {
            if (preset.kind == m_kind && preset.group == id) {
                result.append(id);
                break;
            }
        }
    }
    return result;
}

QList<Category> CategoryLibraryState::companyCategories() const
{
    if (!m_store.snapshot())
        return {};
    return categoriesNamed(CategoryDirectory(m_store.snapshot()->categories).ordered(m_kind, false),
                           query);
}

std::optional<Category> CategoryLibraryState::existing(const EnterpriseCategoryPreset &preset) const
{
    if (!m_store.snapshot())
        return std::nullopt;
    for (const Category &category : m_store.snapshot()->categories) {
        // An archived category is returned as well; presetTile marks it and add tests for it.
        if (category.kind == m_kind && category.presetID == preset.id)
            return category;
    }
    return std::nullopt;
}

QStringList CategoryLibraryState::labels() const
{
    QStringList result;
    if (companyLibrary) {
        for (const Category &category : companyCategories())
            result.append(categoryDisplayName(category, m_store.locale()));
    } else {
        for (const EnterpriseCategoryPreset &preset : presets())
            result.append(presetTile(preset).name);
    }
    return result;
}

double CategoryLibraryState::gridMinimum(double itemLabelSize) const
{
    // Measured on the names now shown, so the width can change with the query, the group and the
    // library in view.
    return LedgerTextMetrics::gridCellWidth(labels(), itemLabelSize, 16);
}

bool CategoryLibraryState::mayAct() const
{
    return m_store.canAddCategory(m_kind) && !m_pendingID && !m_store.isBusy();
}

bool CategoryLibraryState::locked() const
{
    // Leaves out the right to add, unlike mayAct: a member without that right does not see the
    // sheet as busy.
    return m_pendingID.has_value() || m_store.isBusy();
}

QString CategoryLibraryState::statusKey() const
{
    return m_lastAddedID ? QStringLiteral("addedHint") : QStringLiteral("personalHint");
}

CategoryLibraryTile CategoryLibraryState::presetTile(const EnterpriseCategoryPreset &preset) const
{
    const QString locale = m_store.locale();
    const std::optional<Category> found = existing(preset);
    CategoryLibraryTile tile;
    tile.id = preset.id;
    tile.selected = found && m_store.isCategorySelected(found->id);
    tile.archived = found && found->archived;
    // Once the company has the category, its own name and symbol replace the catalog's, since both
    // may have been edited.
    tile.name = found ? categoryDisplayName(*found, locale) : preset.name(locale);
    tile.symbol = found ? found->symbol : preset.symbol;
    if (tile.archived)
        tile.subtitle = CategoryLibraryCopy::text(QStringLiteral("archived"), locale);
    tile.pending = m_pendingID == preset.id;
    tile.tooltip = tile.name + QStringLiteral(" \u00B7 ")
        + EnterpriseCategoryCatalog::groupName(preset.group, locale);
    // A tile already selected stays usable only with m_selectOnAdd, where choosing it again still
    // reports the category and asks to close the sheet.
    tile.enabled = mayAct() && !tile.archived && (m_selectOnAdd || !tile.selected);
    // Archived is tested first, so a category that is both archived and selected is announced as
    // archived.
    const QString state = tile.archived ? QStringLiteral("archived")
        : tile.selected                 ? QStringLiteral("selected")
                                        : QStringLiteral("add");
    tile.accessibleName
        = tile.name + QStringLiteral(" \u00B7 ") + CategoryLibraryCopy::text(state, locale);
    return tile;
}

CategoryLibraryTile CategoryLibraryState::companyTile(const Category &category) const
{
    const QString locale = m_store.locale();
    CategoryLibraryTile tile;
    tile.id = category.id;
    tile.symbol = category.symbol;
    tile.name = categoryDisplayName(category, locale);
    tile.selected = m_store.isCategorySelected(category.id);
    tile.pending = m_pendingID == category.id;
    tile.tooltip = tile.name;
    tile.enabled = mayAct() && (m_selectOnAdd || !tile.selected);
    tile.accessibleName
        = tile.name + QStringLiteral(" \u00B7 ")
        + CategoryLibraryCopy::text(
              tile.selected ? QStringLiteral("selected") : QStringLiteral("add"), locale);
    return tile;
}

bool CategoryLibraryState::begin(const QString &pendingID)
{
    // Taking the slot before any wait makes a second tap fail in mayAct. Whoever gets true has to
    // reach end, or the tiles stay locked.
    if (!mayAct())
        return false;
    m_pendingID = pendingID;
    m_localError.reset();
    emit changed();
    return true;
}

void CategoryLibraryState::complete(const QString &categoryID)
{
    // A request that succeeded while the category still does not count as chosen ends quietly.
    if (!m_store.isCategorySelected(categoryID))
        return;
    m_lastAddedID = categoryID;
    // The ID goes out before the request to close, so a listener has it while the sheet is still
    // open.
    emit added(categoryID);
    if (m_selectOnAdd)
        emit dismissRequested();
}

void CategoryLibraryState::fail(const std::exception_ptr &failure)
{
    // Sends no signal itself; the changed from end shows the message, so fail has to come first.
    m_localError = ledgerError(failure, m_store.locale());
}

void CategoryLibraryState::end()
{
    m_pendingID.reset();
    emit changed();
}

// The preset is taken by value because the coroutine goes on after the caller's own object may be
// gone.
QCoro::Task<void> CategoryLibraryState::add(EnterpriseCategoryPreset preset)
{
    if (!begin(preset.id))
        co_return;
    if (const std::optional<Category> found = existing(preset); found && !found->archived) {
        // The slot is already held under the preset's ID. choose would call begin again and be
        // refused, so the part after begin is called directly.
        co_await chooseMarked(*found);
        co_return;
    }
    QPointer<CategoryLibraryState> self(this);
    LedgerStore &store = m_store;
    std::exception_ptr failure;
    QString created;
    try {
        // The preset's ID goes along so that existing can later match the new category to its
        // tile.
        created = co_await store.createCategory(m_kind, preset.names, preset.symbol, std::nullopt,
                                                preset.id);
    } catch (...) {
        // The failure is kept and handled below because C++ does not allow co_await inside a catch
        // block, and the refresh needs it.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        // The lost answer may have created the category: the snapshot is read again before the
        // tiles unlock, so the same tile then chooses that category instead of making another.
        if (managementMutationIsUncertain(failure)) {
            // The read clears the store's message; the member is still to read the failure's.
            const std::optional<QString> published = store.errorMessage();
            try {
                // An error from this read is dropped, as the member is to be told about the failed
                // creation.
                co_await store.refresh(false);
            } catch (...) {
            }
            // Put back only if the read left no message of its own. This uses the local store
            // reference, so it works even when the sheet has gone; self is checked again because
            // the read was a second wait.
            if (!store.errorMessage())
                store.setErrorMessage(published);
            if (!self)
                co_return;
        }
        fail(failure);
    } else {
        complete(created);
    }
    end();
}

QCoro::Task<void> CategoryLibraryState::choose(Category category)
{
    if (!begin(category.id))
        co_return;
    co_await chooseMarked(std::move(category));
}

QCoro::Task<void> CategoryLibraryState::chooseMarked(Category category)
{
    // Already chosen, so no request is sent, yet it ends as a success: complete still reports the
    // ID, and end frees the slot.
    if (m_store.isCategorySelected(category.id)) {
        complete(category.id);
        end();
        co_return;
    }
    QPointer<CategoryLibraryState> self(this);
    std::exception_ptr failure;
    try {
        co_await m_store.setCategorySelected(category.id, true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Either way the outcome is recorded before end, whose changed signal lets the view draw it
    // together with the unlocked tiles.
    if (failure)
        fail(failure);
    else
        complete(category.id);
    end();
}
