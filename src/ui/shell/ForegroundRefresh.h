#pragma once

// The refresh a window asks for when the application becomes active again. The request waits
// while an operation runs, while the session is being restored or while nobody is signed in,
// and is carried out once, at the first moment all of that is over and the window is still
// active; each return to the foreground starts at most one refresh.
class ForegroundRefresh
{
public:
    struct Conditions
    {
        bool active = false;
        bool restoring = false;
        bool hasSnapshot = false;
        bool busy = false;
    };

    // `active`: whether the application is active when the window is made.
    explicit ForegroundRefresh(bool active = false) : m_active(active), m_started(active) { }

    // The application's state changed. The window starts in the phase its showing brings: made
    // while the application was not active, its first activation comes from being shown and is
    // no return to the foreground. Every later change to active asks for a refresh.
    void phaseChanged(bool active);
    [[nodiscard]] bool active() const { return m_active; }

    // The application became active (not the state it started in).
    void requestOnResume() { m_pending = true; }
    [[nodiscard]] bool pending() const { return m_pending; }

    // True when a refresh must start now; the request is then consumed, whatever the refresh's
    // outcome, so a failure is not retried before the next return to the foreground.
    [[nodiscard]] bool take(const Conditions &conditions);

private:
    bool m_active;
    // The window has been active once: its starting phase is behind it.
    bool m_started;
    bool m_pending = false;
};
