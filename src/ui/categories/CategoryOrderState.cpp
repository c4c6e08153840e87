/*
 * Holds two id lists for one kind, the baseline read from the snapshot and the working order under
 * edit, and derives from them what may be edited, saved or shown. loadOrder fills both lists, the
 * moving and resetting methods change only the working one, and save sends both to the store.
 * Whether the baseline still stands is worked out from the current snapshot at each question, so a
 * store update can lock the sheet without a call to this class.
 */
#include "categories/CategoryOrderState.h"

#include "categories/CategoryOrderCopy.h"
#include "categories/CategoryPageModel.h"
#include "foundation/L.h"
#include "foundation/LedgerError.h"
#include "rules/CategoryDirectory.h"
#include "service/APIError.h"
#include "shared/ManagementMutation.h"
#include "store/LedgerStore.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

CategoryOrderState::CategoryOrderState(LedgerStore &store, QString kind, QObject *parent)
    : QObject(parent), m_store(store), m_kind(std::move(kind))
{
}

QList<QString> CategoryOrderState::directoryOrder() const
{
    QList<QString> ids;
    if (!m_store.snapshot())
        return ids;
    for (const Category &c :
         CategoryDirectory(m_store.snapshot()->categories).ordered(m_kind, true))
        ids.append(c.id);
    return ids;
}

bool CategoryOrderState::unchangedBaseline() const
{
    // Compares ids and their order, so an added, removed or moved category breaks the baseline
    // while a new name does not. False before loadOrder has run, which keeps an unloaded sheet
    // locked.
    return m_loaded && m_expected == directoryOrder() && !m_serverConflict;
}

bool CategoryOrderState::changesExist() const
{
    return m_ordered != m_expected;
}

bool CategoryOrderState::locked() const
{
    return m_submitting || m_store.isBusy() || m_unconfirmed || !m_store.canManage()
        || !unchangedBaseline();
}

bool CategoryOrderState::canSave() const
{
    if (!changesExist() || locked() || m_ordered.size() != m_expected.size())
        return false;
    // Equal sets alone would let a repeated id through: [A, B, B] and [A, B] give the same set,
    // and only the size check above tells them apart.
    const QSet<QString> ordered(m_ordered.cbegin(), m_ordered.cend());
    const QSet<QString> expected(m_expected.cbegin(), m_expected.cend());
    return ordered == expected;
}

CategoryOrderState::Status CategoryOrderState::status() const
{
    // The first match wins, so a lost right hides an unknown outcome, and that hides a changed
    // baseline. The m_loaded test below is needed because unchangedBaseline is also false before
    // loading.
    if (!m_store.canManage())
        return Status::revoked;
    if (m_unconfirmed)
        return Status::unconfirmed;
    if (m_loaded && !unchangedBaseline())
        return Status::changed;
    if (!changesExist())
        return Status::none;
    return Status::reset;
}

bool CategoryOrderState::cancelAsks() const
{
    return changesExist() && !m_unconfirmed;
}

std::optional<Category> CategoryOrderState::category(const QString &id) const
{
    if (!m_store.snapshot())
        return std::nullopt;
    for (const Category &c :
         CategoryDirectory(m_store.snapshot()->categories).ordered(m_kind, true)) {
        if (c.id == id)
            return c;
    }
    return std::nullopt;
}

QString CategoryOrderState::displayName(const QString &id) const
{
    const std::optional<Category> found = category(id);
    return found ? categoryDisplayName(*found, m_store.locale()) : QString();
}

QString CategoryOrderState::title() const
{
    const QString locale = m_store.locale();
    return L{ locale }(m_kind) + QStringLiteral(" \u00B7 ")
        + CategoryOrderCopy::text(QStringLiteral("sort"), locale);
}

void CategoryOrderState::loadOrder()
{
    // Edits or an open save keep the present baseline. Without them, a later call takes the
    // snapshot's order anew and clears a conflict.
    if (m_submitting || m_unconfirmed || changesExist())
        return;
    m_expected = directoryOrder();
    m_ordered = m_expected;
    m_loaded = true;
    m_serverConflict = false;
    m_errorMessage.reset();
    emit changed();
}

bool CategoryOrderState::move(const QList<int> &sources, int destination)
{
    const auto count = int(m_ordered.size());
    if (locked() || destination < 0 || destination > count || sources.isEmpty())
        return false;
    // Sorting first lets unique drop all duplicates and makes the first and last entries the
    // extremes for the range check. The moved rows therefore keep their list order, whatever order
    // the sources came in.
    QList<int> rows = sources;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.first() < 0 || rows.last() >= count)
        return false;
    QList<QString> moving;
    QList<QString> rest;
    // The destination counts rows of the old list, so only the staying rows before it count
    // towards the insertion point. With [A, B, C, D], source 0 and destination 3, B and C give 2,
    // and A goes into [B, C, D] there: [B, C, A, D].
    int insertAt = 0;
    for (int i = 0; i < count; ++i) {
        if (rows.contains(i)) {
            moving.append(m_ordered[i]);
        } else {
            if (i < destination)
                ++insertAt;
            rest.append(m_ordered[i]);
        }
    }
    for (qsizetype i = 0; i < moving.size(); ++i)
        rest.insert(insertAt + i, moving[i]);
    m_ordered = rest;
    emit changed();
    return true;
}

bool CategoryOrderState::canStep(const QString &id, bool up) const
{
    const auto position = int(m_ordered.indexOf(id));
    const int target = up ? position - 1 : position + 1;
    // An unknown id has position -1, and a step down from it would aim at row 0, so the position
    // needs its own test.
    return !locked() && position >= 0 && target >= 0 && target < m_ordered.size();
}

bool CategoryOrderState::step(const QString &id, bool up)
{
    if (!canStep(id, up))
        return false;
    const auto position = m_ordered.indexOf(id);
    m_ordered.swapItemsAt(position, up ? position - 1 : position + 1);
    emit changed();
    return true;
}

QString CategoryOrderState::stepLabel(const QString &id, bool up) const
{
    return CategoryOrderCopy::text(up ? QStringLiteral("up") : QStringLiteral("down"),
                                   m_store.locale())
        + QStringLiteral(" \u00B7 ") + displayName(id);
}

void CategoryOrderState::resetOrder()
{
    if (locked())
        return;
    m_ordered = m_expected;
    m_errorMessage.reset();
    emit changed();
}

void CategoryOrderState::saveFailed(const std::exception_ptr &failure)
{
    // The failure must not be null, since it is rethrown below to find its type. A definite
    // failure other than the order conflict sets neither flag, so the member can edit and save
    // again.
    m_unconfirmed = managementMutationIsUncertain(failure);
    bool conflict = false;
    try {
        std::rethrow_exception(failure);
    } catch (const APIError &error) {
        conflict = error.code() == QLatin1String("CATEGORY_ORDER_CHANGED");
    } catch (...) {
    }
    m_serverConflict = conflict;
    m_errorMessage = ledgerError(failure, m_store.locale());
    emit changed();
}

QCoro::Task<bool> CategoryOrderState::save()
{
    if (!canSave())
        co_return false;
    // These copies live in the coroutine's frame and so outlast this object if it is destroyed
    // during the wait.
    const QList<QString> ordered = m_ordered;
    const QList<QString> expected = m_expected;
    // Set before the wait, so that a second save is refused through locked().
    m_submitting = true;
    emit changed();
    QPointer<CategoryOrderState> self(this);
    LedgerStore &store = m_store;
    std::exception_ptr failure;
    try {
        co_await store.reorderCategories(m_kind, std::nullopt, ordered, expected);
    } catch (...) {
        failure = std::current_exception();
    }
    // The sheet may be gone by now; the result is then returned without touching a member.
    if (!self)
        co_return !failure;
    // saveFailed emits changed while m_submitting is still true, so listeners see the final state
    // only with the second signal below.
    if (failure)
        saveFailed(failure);
    m_submitting = false;
    emit changed();
    co_return !failure;
}
