#pragma once

#include "model/Category.h"
#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <tuple>

class QSettings;

// What the entry form remembers per company and member on this computer: the pinned categories
// (one list for both kinds, in pin order) and the account and currency used last. Kept in the
// user settings as UTF-8 JSON bytes under "ledger.entry.<company>.<member>"; never deleted.
struct EntryPreferences
{
    QList<QString> pinnedCategoryIDs;
    QString accountID;
    QString currency;

    // The settings key. Both ids are escaped as segments (SettingsKey), so an id holding "/",
    // "\" or "." cannot reach another member's key or another settings group.
    [[nodiscard]] static QString key(const QString &companyID, const QString &memberID);

    // The stored record; the default one when there is none, when the value is not bytes, or when
    // it is not a JSON object with all three members of the right types (other members are
    // ignored). Never fails.
    [[nodiscard]] static EntryPreferences load(const QSettings &settings, const QString &companyID,
                                               const QString &memberID);
    // Replaces the stored record.
    void save(QSettings &settings, const QString &companyID, const QString &memberID) const;

    friend bool operator==(const EntryPreferences &, const EntryPreferences &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "pinnedCategoryIDs", &EntryPreferences::pinnedCategoryIDs },
                           Json::Field{ "accountID", &EntryPreferences::accountID },
                           Json::Field{ "currency", &EntryPreferences::currency } };
    }
};

// The pin rules: at most 8 active pins per kind, where a pin is active when it names an
// unarchived category of that kind among the categories offered. Stale pins stay in the list and
// never block pinning; unpinning is always possible.
namespace EntryPinning {

inline constexpr int kLimit = 8;

struct Result
{
    enum class Outcome { updated, full, unavailable };
    Outcome outcome = Outcome::unavailable;
    QList<QString> pinned; // the new list when updated

    friend bool operator==(const Result &, const Result &) = default;
};

// The active pins of a kind, in pin order, each once; not cut at the limit.
[[nodiscard]] QList<QString> activeIDs(const QList<QString> &pinned,
                                       const QList<Category> &categories, const QString &kind);

// Pins or unpins one category. Unavailable when it is not an active candidate of the kind (also
// when it is pinned); unpinning removes every copy; a ninth active pin is refused as full.
[[nodiscard]] Result toggling(const QString &id, const QList<QString> &pinned,
                              const QList<Category> &categories, const QString &kind);

} // namespace EntryPinning
