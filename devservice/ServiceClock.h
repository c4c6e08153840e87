#pragma once

#include <QDateTime>
#include <QString>

// The service's notion of now. Tests move it forward through a test hook so that access codes
// and tickets can expire without waiting.
class ServiceClock
{
public:
    [[nodiscard]] QDateTime now() const;
    void advance(qint64 seconds) { m_offsetSeconds += seconds; }
    void reset() { m_offsetSeconds = 0; }

    // Fixed-width UTC text ("2026-03-01T09:30:00.000Z") so that text order is time order.
    [[nodiscard]] static QString timestamp(const QDateTime &time);
    [[nodiscard]] QString nowText() const { return timestamp(now()); }

private:
    qint64 m_offsetSeconds = 0;
};
