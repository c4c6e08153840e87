#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

// The current instant, the system time zone and the system calendar as the workspace's date
// logic sees them. Everything that asks "what is now" or "which zone" goes through here, so tests
// can pin all three with an Override instead of depending on the machine they run on.
namespace LedgerClock {

[[nodiscard]] QDateTime now();
[[nodiscard]] QTimeZone timeZone();
// The ICU calendar type the system's own settings use ("gregorian", "buddhist", "japanese", …);
// only titles that follow the system calendar read it, periods are always Gregorian.
[[nodiscard]] QString systemCalendar();

// Replaces the answers above for its lifetime; overrides nest, the innermost one wins for the
// values it sets. Meant for tests on the user-interface thread.
class Override
{
public:
    struct Values
    {
        std::optional<QDateTime> now;
        std::optional<QTimeZone> timeZone;
        std::optional<QString> systemCalendar;
    };

    explicit Override(Values values);
    ~Override();
    Override(const Override &) = delete;
    Override &operator=(const Override &) = delete;

private:
    friend QDateTime now();
    friend QTimeZone timeZone();
    friend QString systemCalendar();

    Values m_values;
    Override *m_outer;
};

} // namespace LedgerClock
