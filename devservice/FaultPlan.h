#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Faults that tests arm for the next request matching a method and path. Each fault fires once.
// Most fire after the request has been carried out, so a test sees a change that was applied
// although its answer was lost, failed or unreadable; `Unavailable` refuses the request with 503
// before anything is carried out, as an overloaded service would.
class FaultPlan
{
public:
    enum class Mode { Drop, ServerError, Garbled, Delay, Reset, Unavailable };

    struct Fault
    {
        QByteArray method;
        QString path; // without the leading "/"
        Mode mode = Mode::Drop;
        int delayMs = 0;
    };

    void arm(const Fault &fault) { m_faults.append(fault); }
    [[nodiscard]] std::optional<Fault> take(const QByteArray &method, const QString &path);
    [[nodiscard]] bool isArmed(const QByteArray &method, const QString &path) const;
    void clear() { m_faults.clear(); }

    [[nodiscard]] static std::optional<Mode> modeFromText(const QString &text);

private:
    QList<Fault> m_faults;
};
