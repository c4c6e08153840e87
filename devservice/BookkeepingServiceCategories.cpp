// The company's categories: creation, changes and order.
#include "BookkeepingService.h"

#include "RequestChecks.h"
#include "ServiceError.h"

#include "catalog/EnterpriseCategoryCatalog.h"
#include "catalog/SymbolTable.h"
#include "rules/CategoryDirectory.h"
#include "rules/LedgerEntryAccess.h"

namespace {

// Builds the 409 answer without throwing it, so each caller writes the throw itself. The code and
// the message are read as Latin-1, which plain ASCII literals satisfy.
ServiceError categoryConflict(const char *code, const char *message)
{
    return { 409, QLatin1String(code), QLatin1String(message) };
}

// The comparison is exact, so "Income" is refused as well as an empty kind.
void checkKind(const QString &kind)
{
    if (kind != u"income" && kind != u"expense")
        throw ServiceError::invalidInput(QStringLiteral("Categories are income or expense."));
}

// One bad locale or name refuses the whole map. The result holds what checkedName returns rather
// than the raw input. mayBeEmpty is set for categories with a preset, which can do without names
// of their own.
QMap<QString, QString> checkedNames(const QMap<QString, QString> &names, bool mayBeEmpty)
{
    static const QSet<QString> locales{ QStringLiteral("zh-CN"), QStringLiteral("en-US"),
                                        QStringLiteral("id-ID"), QStringLiteral("vi-VN") };
    QMap<QString, QString> out;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (!locales.contains(it.key()))
            throw ServiceError::invalidInput(QStringLiteral("Unusable category name."));
        out.insert(it.key(),
                   RequestChecks::checkedName(it.value(), ShownName::kCategoryName,
                                              QStringLiteral("Unusable category name.")));
    }
    if (out.isEmpty() && !mayBeEmpty)
        throw ServiceError::invalidInput(QStringLiteral("A category needs a name."));
    return out;
}

// Hands the symbol back unchanged so that callers can check and assign in one step; only the
// existence of a resource path matters here.
QString checkedSymbol(const QString &symbol)
{
    if (!SymbolTable::resourcePath(symbol))
        throw ServiceError::invalidInput(QStringLiteral("Unknown symbol."));
    return symbol;
}

// A parent is an active top-level category of the same kind.
void checkParent(const CompanyState &company, const QString &parentID, const QString &kind,
                 const QString &selfID)
{
    const Category *parent = company.category(parentID);
    // A parent that itself has a parent is refused, which keeps the tree at one level of nesting.
    if (!parent || parent->id == selfID || parent->kind != kind || parent->parentID)
        throw categoryConflict("CATEGORY_PARENT_INVALID", "The parent cannot take children.");
    if (parent->archived)
        throw categoryConflict("CATEGORY_PARENT_INACTIVE", "The parent is archived.");
    // The other half of the one-level rule: a category that has children, archived ones included,
    // cannot become a child. If A holds B, moving A under C would give C, A, B. A new category
    // passes an empty selfID, since nothing can point to it yet.
    for (const Category &child : company.categories) {
        if (!selfID.isEmpty() && child.parentID == selfID)
            throw categoryConflict("CATEGORY_PARENT_INVALID", "Categories nest one level only.");
    }
}

// New and moved categories go to the end of their kind's order.
qint64 nextSortOrder(const CompanyState &company, const QString &kind)
{
    // Takes one more than the highest order in the kind, archived categories included, and skips
    // unset orders: 0, 4 and unset give 5. A kind without orders starts at 0.
    qint64 next = 0;
    for (const Category &c : company.categories) {
        if (c.kind == kind && c.sortOrder && *c.sortOrder >= next)
            next = *c.sortOrder + 1;
    }
    return next;
}

} // namespace

// The same right the client asks before it offers the action.
bool BookkeepingService::mayAddCategories(const CompanyState &company, const Member &member,
                                          const QString &kind)
{
    if (member.canManage())
        return true;
    // A member who is not a manager needs at least one account for this kind that has a currency;
    // accounts without currencies do not count.
    for (const Account &account : LedgerEntryAccess::accounts(company.snapshot(member), kind)) {
        if (!account.currencies.isEmpty())
            return true;
    }
    return false;
}

// Every check runs before the append, so a refused request leaves the company's categories as they
// were.
CategoryCreationResponse BookkeepingService::createCategory(const Session &session,
                                                            const CategoryCreate &request)
{
    const Context ctx = context(session);
    CompanyState &company = ctx.company;
    checkKind(request.kind);
    if (!mayAddCategories(company, ctx.member, request.kind))
        throw ServiceError::forbidden(QStringLiteral("Adding categories is not allowed."));

    Category category;
    category.id = newID("cat");
    category.kind = request.kind;
    if (request.presetID) {
        bool known = false;
        // The preset must match in kind as well as id, so an income preset cannot be used for an
        // expense category.
        for (const EnterpriseCategoryPreset &preset : EnterpriseCategoryCatalog::presets())
            known = known || (preset.id == *request.presetID && preset.kind == request.kind);
        if (!known)
            throw ServiceError::invalidInput(QStringLiteral("Unknown preset."));
        category.presetID = request.presetID;
    }
    category.names = checkedNames(request.names, bool(request.presetID));
    category.symbol = checkedSymbol(request.symbol);
    if (request.parentID) {
        checkParent(company, *request.parentID, request.kind, {});
        category.parentID = request.parentID;
    }
    category.sortOrder = nextSortOrder(company, request.kind);
    company.categories.append(category);

    // live() finds the member in the company by id, so the change below reaches the stored record.
    Member &creator = ctx.live();
    // A creator with an explicit selection gets the new category added to it; an unset selection
    // stays unset.
    if (creator.selectedCategoryIDs && !creator.selectedCategoryIDs->contains(category.id))
        creator.selectedCategoryIDs->append(category.id);
    return { company.snapshot(creator), category.id };
}

// Edits a copy and writes it back only after the last check, so a throw halfway leaves nothing
// partly changed. The kind cannot be changed here.
LedgerSnapshot BookkeepingService::updateCategory(const Session &session, const QString &categoryID,
                                                  const CategoryUpdate &request)
{
    const Context ctx = managerContext(session);
    CompanyState &company = ctx.company;
    const Category *stored = company.category(categoryID);
    if (!stored)
        throw ServiceError::notFound(QStringLiteral("Category"));
    Category category = *stored;

    // The given names replace the whole map: sending only en-US drops a stored zh-CN name.
    if (request.names)
        category.names = checkedNames(*request.names, bool(category.presetID));
    if (request.symbol)
        category.symbol = checkedSymbol(*request.symbol);
    // updateParent separates leaving the parent alone from moving to the top level, as parentID is
    // unset in both cases. Resending the current parent skips the check.
    if (request.updateParent && request.parentID != category.parentID) {
        if (request.parentID)
            checkParent(company, *request.parentID, category.kind, category.id);
        category.parentID = request.parentID;
    }
    if (request.archived)
        category.archived = *request.archived;
    // Tests the state after all edits, whichever field the request changed. With parent and child
    // both archived, restoring the child alone fails, so the parent has to be restored first;
    // archiving goes the other way, children before parent.
    if (category.archived) {
        for (const Category &child : company.categories) {
            if (child.parentID == category.id && !child.archived)
                throw categoryConflict("CATEGORY_HAS_ACTIVE_CHILDREN",
                                       "Archive the child categories first.");
        }
    } else if (category.parentID) {
        const Category *parent = company.category(*category.parentID);
        if (parent && parent->archived)
            throw categoryConflict("CATEGORY_PARENT_INACTIVE", "The parent is archived.");
    }
    for (Category &c : company.categories) {
        if (c.id == categoryID)
            c = category;
    }
    return company.snapshot(ctx.live());
}

// Works in two steps: expectedIDs proves that the client saw the current order, then orderedIDs
// gives the new one. Both cover the same group, either the whole kind or one parent's children.
LedgerSnapshot BookkeepingService::reorderCategories(const Session &session,
                                                     const CategoryReorder &request)
{
    const Context ctx = managerContext(session);
    CompanyState &company = ctx.company;
    checkKind(request.kind);
    // The top level is the whole kind in the client's one-level directory order; a parent
    // orders its own children.
    QList<QString> current;
    if (request.parentID) {
        for (const Category &c :
             CategoryDirectory(company.categories).ordered(request.kind, true)) {
            if (c.parentID == request.parentID)
                current.append(c.id);
        }
    } else {
        for (const Category &c : CategoryDirectory(company.categories).ordered(request.kind, true))
            current.append(c.id);
    }
    // The comparison includes the order, so [a, b] against a current [b, a] is a conflict even
    // though the ids are the same.
    if (request.expectedIDs != current)
        throw categoryConflict("CATEGORY_ORDER_CHANGED", "The categories changed meanwhile.");
    // Comparing sorted copies catches missing, foreign and repeated ids: [a, a, c] does not match
    // [a, b, c]. It also makes both lists equally long, which keeps positions[i] below in range.
    QList<QString> sortedOrder = request.orderedIDs;
    QList<QString> sortedCurrent = current;
    std::sort(sortedOrder.begin(), sortedOrder.end());
    std::sort(sortedCurrent.begin(), sortedCurrent.end());
    if (sortedOrder != sortedCurrent)
        throw ServiceError::invalidInput(
            QStringLiteral("The order must name every category once."));
    // A parent's children take over the order positions they held, so their places among the
    // whole kind stay where they were.
    QList<qint64> positions;
    for (const QString &id : current)
        positions.append(company.category(id)->sortOrder.value_or(0));
    // Children holding 3, 7 and 5 give the positions 3, 5, 7, which are then dealt out in the
    // requested order.
    std::sort(positions.begin(), positions.end());
    for (qsizetype i = 0; i < request.orderedIDs.size(); ++i) {
        for (Category &c : company.categories) {
            // Without a parent the whole kind is renumbered from 0, which closes any gaps.
            if (c.id == request.orderedIDs[i])
                c.sortOrder = request.parentID ? positions[i] : qint64(i);
        }
    }
    return company.snapshot(ctx.live());
}
