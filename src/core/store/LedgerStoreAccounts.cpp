// The company's money accounts, the colours of the transaction kinds, the member's choice of
// categories for entry pickers and the company's category list, with the answers pages ask
// before they offer one of these actions.
#include "store/LedgerStoreOperation.h"

#include "model/CategoryCreationResponse.h"
#include "model/JsonCodec.h"
#include "model/TransactionColorOptions.h"
#include "rules/CategoryDirectory.h"
#include "rules/LedgerEntryAccess.h"
#include "service/APIError.h"

#include <optional>
#include <utility>

namespace {

const QString kAccountsPath = QStringLiteral("v1/accounts/");

const Category *findCategory(const LedgerSnapshot &snapshot, const QString &id)
{
    for (const Category &category : snapshot.categories) {
        if (category.id == id)
            return &category;
    }
    return nullptr;
}

} // namespace

QCoro::Task<void> LedgerStore::createAccount(AccountCreate account)
{
    const QByteArray body = Json::encode(account);
    co_await mutate(QStringLiteral("v1/accounts"), HTTPMethod::kPost, body, true);
}

QCoro::Task<void> LedgerStore::updateAccount(QString id, AccountUpdate changes)
{
    const QString path = kAccountsPath + segment(id);
    const QByteArray body = Json::encode(changes);
    co_await mutate(path, HTTPMethod::kPatch, body, true);
}

QCoro::Task<void> LedgerStore::archiveAccount(QString id)
{
    // Whether the balances allow it is for the page and the service to say.
    const QString path = kAccountsPath + segment(id);
    const QByteArray body = Json::encode(Archive{ true });
    co_await mutate(path, HTTPMethod::kPatch, body, true);
}

QString LedgerStore::transactionColorID(const QString &kind) const
{
    return TransactionColorOptions::colorID(
        kind, m_snapshot ? m_snapshot->company.transactionColors : std::nullopt);
}

QCoro::Task<void> LedgerStore::setTransactionColor(QString kind, QString colorID)
{
    if (!canManage())
        throw APIError::forbidden();
    if (!TransactionColorOptions::defaults().contains(kind)
        || !TransactionColorOptions::option(colorID))
        throw APIError::invalidInput();
    const QByteArray body = Json::encode(TransactionColorSelection{ kind, colorID });
    co_await mutate(QStringLiteral("v1/company/transaction-colors"), HTTPMethod::kPatch, body,
                    true);
}

bool LedgerStore::isCategorySelected(const QString &id) const
{
    if (!m_snapshot || !m_snapshot->currentMember.active)
        return false;
    const Category *category = findCategory(*m_snapshot, id);
    if (category == nullptr || category->archived)
        return false;
    const std::optional<QList<QString>> &selected = m_snapshot->currentMember.selectedCategoryIDs;
    // The member's own list, once there is one, replaces the company's defaults entirely.
    if (selected)
        return selected->contains(id);
    return category->defaultEnabled.value_or(true);
}

QList<Category> LedgerStore::entryCategories(const QString &kind) const
{
    if (!m_snapshot)
        return {};
    QList<Category> result;
    for (const Category &category :
         CategoryDirectory(m_snapshot->categories).ordered(kind, false)) {
        if (isCategorySelected(category.id))
            result.append(category);
    }
    return result;
}

bool LedgerStore::canAddCategory(const QString &kind) const
{
    if (kind != QLatin1String("income") && kind != QLatin1String("expense"))
        return false;
    if (!m_snapshot)
        return false;
    if (canManage())
        return true;
    // A member who can book entries of the kind somewhere may keep their own categories for it.
    for (const Account &account : LedgerEntryAccess::accounts(*m_snapshot, kind)) {
        if (!account.currencies.isEmpty())
            return true;
    }
    return false;
}

QCoro::Task<void> LedgerStore::setCategorySelected(QString id, bool selected)
{
    const Category *category = m_snapshot ? findCategory(*m_snapshot, id) : nullptr;
    if (category == nullptr || !canAddCategory(category->kind))
        throw APIError::forbidden();
    // Switching an archived category off is allowed, so that it leaves the member's list.
    if (selected && category->archived)
        throw APIError(409, QStringLiteral("CATEGORY_ARCHIVED"));
    const QByteArray body = Json::encode(CategorySelection{ id, selected });
    co_await mutate(QStringLiteral("v1/me/category-preferences"), HTTPMethod::kPatch, body, true);
}

QCoro::Task<QString> LedgerStore::createCategory(QString kind, QMap<QString, QString> names,
                                                 QString symbol, std::optional<QString> parentID,
                                                 std::optional<QString> presetID)
{
    return operation(
        true, [this, kind, names, symbol, parentID, presetID]() -> QCoro::Task<QString> {
            if (!canAddCategory(kind))
                throw APIError::forbidden();
            // Categories live on one level.
            if (parentID)
                throw APIError::invalidInput();
            const APIClient api = client();
            if (!m_token)
                throw APIError(0, APIErrorCode::kNoSession);
            const QByteArray body
                = Json::encode(CategoryCreate{ kind, names, symbol, std::nullopt, presetID });
            const QByteArray answer = co_await api.bytes(QStringLiteral("v1/categories"),
                                                         HTTPMethod::kPost, m_token, body);
            CategoryCreationResponse response
                = APIClient::decodeAnswer<CategoryCreationResponse>(answer);
            const QString createdID = response.createdCategoryID;
            setSnapshot(std::move(response.snapshot));
            // The page goes on to use the new id, so it must name the category that was asked for.
            const Category *created = findCategory(*m_snapshot, createdID);
            if (created == nullptr || created->kind != kind || created->archived
                || (presetID && created->presetID != presetID))
                throw APIError(0, APIErrorCode::kInvalidResponse);
            co_return createdID;
        });
}

QCoro::Task<void> LedgerStore::updateCategory(QString id, CategoryUpdate changes)
{
    if (!canManage())
        throw APIError::forbidden();
    if (changes.parentID)
        throw APIError::invalidInput();
    const QString path = QStringLiteral("v1/categories/") + segment(id);
    const QByteArray body = Json::encode(changes);
    co_await mutate(path, HTTPMethod::kPatch, body, true);
}

QCoro::Task<void> LedgerStore::reorderCategories(QString kind, std::optional<QString> parentID,
                                                 QList<QString> orderedIDs,
                                                 QList<QString> expectedIDs)
{
    if (!canManage())
        throw APIError::forbidden();
    if (parentID)
        throw APIError::invalidInput();
    // Whether the order is still current is the service's call.
    const QByteArray body
        = Json::encode(CategoryReorder{ kind, std::nullopt, orderedIDs, expectedIDs });
    co_await mutate(QStringLiteral("v1/categories/reorder"), HTTPMethod::kPost, body, true);
}
