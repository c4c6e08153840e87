#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// One colour change: sent, or sent without a readable answer and kept for an unchanged resend.
struct ColorRequest
{
    QString kind;
    QString colorID;

    friend bool operator==(const ColorRequest &, const ColorRequest &) = default;
};

// What the colour page reads of the store at one moment.
struct TransactionColorsFacts
{
    bool canManage = false;
    bool storeBusy = false;
    // The company's choices, kind to colour id; absent when it has made none.
    std::optional<QMap<QString, QString>> chosen;

    // The colour id in effect for a kind: the choice, else the kind's default.
    [[nodiscard]] QString colorID(const QString &kind) const;
};

// The colour page apart from its widgets: the kind being edited and the one change in flight.
// At most one change exists; a new one is made only while none does, and it stays until its
// save succeeds or fails for certain. An uncertain failure keeps it, and only its unchanged
// resend leads on, so two different colours can never race for one kind.
class TransactionColorsState
{
public:
    // The four kinds that take a colour, in the page's order.
    [[nodiscard]] static const QList<QString> &kinds();

    [[nodiscard]] const QString &editingKind() const { return m_editingKind; }
    [[nodiscard]] const std::optional<ColorRequest> &request() const { return m_request; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] const std::optional<QString> &error() const { return m_error; }

    // Rows and palette: only a manager, and only while nothing runs or waits for a resend.
    [[nodiscard]] bool choicesEnabled(const TransactionColorsFacts &facts) const;
    // The restore button: as the choices, and only when the kind is not at its default.
    [[nodiscard]] bool restoreEnabled(const TransactionColorsFacts &facts) const;
    // Retry shows while a change waits for its resend; retry and close need nothing running.
    [[nodiscard]] bool retryShown() const { return m_request && !m_saving; }
    [[nodiscard]] bool idleEnough(const TransactionColorsFacts &facts) const
    {
        return !m_saving && !facts.storeBusy;
    }
    // Embedded, the page holds the settings navigation while a change is running or waiting.
    [[nodiscard]] bool navigationLock(const TransactionColorsFacts &facts, bool embedded) const
    {
        return embedded && (m_saving || facts.storeBusy || m_request);
    }

    void setEditingKind(const QString &kind);

    // Makes the change for the editing kind when it is allowed and changes something; the
    // caller then saves it.
    [[nodiscard]] bool choose(const QString &colorID, const TransactionColorsFacts &facts);
    // The editing kind's default colour, to choose.
    [[nodiscard]] std::optional<QString> defaultColorID() const;

    // Starts sending the pending change; returns it, or none when nothing may be sent now.
    [[nodiscard]] std::optional<ColorRequest> beginSave(const TransactionColorsFacts &facts);
    void saveSucceeded();
    void saveFailed(bool uncertain, const QString &message);

private:
    QString m_editingKind = QStringLiteral("expense");
    std::optional<ColorRequest> m_request;
    bool m_saving = false;
    std::optional<QString> m_error;
};
