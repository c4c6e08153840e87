/*
 * Keeps a member's entry preferences in QSettings as encoded JSON and works out changes to the
 * pinned categories. The pinning functions alter nothing they are given: they return a new list,
 * which the caller has to store and save.
 */
#include "entry/EntryPreferences.h"

#include "foundation/SettingsKey.h"
#include "model/JsonCodec.h"

#include <QSet>
#include <QSettings>

QString EntryPreferences::key(const QString &companyID, const QString &memberID)
{
    return QStringLiteral("ledger.entry.") + SettingsKey::segment(companyID) + QLatin1Char('.')
        + SettingsKey::segment(memberID);
}

EntryPreferences EntryPreferences::load(const QSettings &settings, const QString &companyID,
                                        const QString &memberID)
{
    const QVariant value = settings.value(key(companyID, memberID));
    // A missing value, another type or bytes that fail to decode all give default preferences.
    if (value.typeId() != QMetaType::QByteArray)
        return {};
    try {
        return Json::decode<EntryPreferences>(value.toByteArray());
    } catch (const std::exception &) {
        return {};
    }
}

void EntryPreferences::save(QSettings &settings, const QString &companyID,
                            const QString &memberID) const
{
    settings.setValue(key(companyID, memberID), Json::encode(*this));
}

namespace EntryPinning {

namespace {

QSet<QString> candidateIDs(const QList<Category> &categories, const QString &kind)
{
    QSet<QString> ids;
    for (const Category &category : categories) {
        if (!category.archived && category.kind == kind)
            ids.insert(category.id);
    }
    return ids;
}

} // namespace

QList<QString> activeIDs(const QList<QString> &pinned, const QList<Category> &categories,
                         const QString &kind)
{
    const QSet<QString> candidates = candidateIDs(categories, kind);
    QList<QString> active;
    QSet<QString> kept;
    // Keeps the pinned order and the first of any duplicates: b, a, b gives b, a.
    for (const QString &id : pinned) {
        if (candidates.contains(id) && !kept.contains(id)) {
            kept.insert(id);
            active.append(id);
        }
    }
    return active;
}

Result toggling(const QString &id, const QList<QString> &pinned, const QList<Category> &categories,
                const QString &kind)
{
    // Checked before unpinning, so an archived category's pin cannot be removed here. The empty
    // list of a refusal is not a new state to save.
    if (!candidateIDs(categories, kind).contains(id))
        return { Result::Outcome::unavailable, {} };
    if (pinned.contains(id)) {
        QList<QString> updated = pinned;
        // Removes every copy, or a duplicate would keep it pinned.
        updated.removeAll(id);
        return { Result::Outcome::updated, updated };
    }
    // Only active pins of this kind count; others stay listed without using a place.
    if (activeIDs(pinned, categories, kind).size() >= kLimit)
        return { Result::Outcome::full, {} };
    QList<QString> updated = pinned;
    updated.append(id);
    return { Result::Outcome::updated, updated };
}

} // namespace EntryPinning
