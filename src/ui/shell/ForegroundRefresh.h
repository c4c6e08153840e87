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

    // The application became active (not the state it started in).
    void requestOnResume() { m_pending = true; }
    [[nodiscard]] bool pending() const { return m_pending; }

    // True when a refresh must start now; the request is then consumed, whatever the refresh's
    // outcome, so a failure is not retried before the next return to the foreground.
    [[nodiscard]] bool take(const Conditions &conditions);

private:
    bool m_pending = false;
};
