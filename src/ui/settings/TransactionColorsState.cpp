/*
 * Decides what the colour page may do, without touching a widget or the store. A change goes
 * through choose(), beginSave() and then saveSucceeded() or saveFailed(), and m_request and
 * m_saving together tell which step it is at. The caller passes in fresh facts and does the
 * sending itself.
 */
#include "settings/TransactionColorsState.h"

#include "model/TransactionColorOptions.h"

QString TransactionColorsFacts::colorID(const QString &kind) const
{
    return TransactionColorOptions::colorID(kind, chosen);
}

const QList<QString> &TransactionColorsState::kinds()
{
    static const QList<QString> list{ QStringLiteral("expense"), QStringLiteral("income"),
                                      QStringLiteral("transfer"), QStringLiteral("exchange") };
    return list;
}

bool TransactionColorsState::choicesEnabled(const TransactionColorsFacts &facts) const
{
    return facts.canManage && !m_saving && !facts.storeBusy && !m_request;
}

bool TransactionColorsState::restoreEnabled(const TransactionColorsFacts &facts) const
{
    // No fallback means the kind has no default, so there is nothing to restore.
    const std::optional<QString> fallback = defaultColorID();
    return !m_saving && !facts.storeBusy && !m_request && fallback
        && facts.colorID(m_editingKind) != *fallback;
}

void TransactionColorsState::setEditingKind(const QString &kind)
{
    m_editingKind = kind;
}

bool TransactionColorsState::choose(const QString &colorID, const TransactionColorsFacts &facts)
{
    if (!facts.canManage || m_saving || facts.storeBusy || m_request)
        return false;
    if (facts.colorID(m_editingKind) == colorID)
        return false;
    // The kind is copied into the request, so a later change of the editing kind can't redirect a
    // resend.
    m_request = ColorRequest{ m_editingKind, colorID };
    return true;
}

std::optional<QString> TransactionColorsState::defaultColorID() const
{
    const auto &defaults = TransactionColorOptions::defaults();
    const auto found = defaults.constFind(m_editingKind);
    if (found == defaults.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<ColorRequest> TransactionColorsState::beginSave(const TransactionColorsFacts &facts)
{
    if (!m_request || m_saving || facts.storeBusy)
        return std::nullopt;
    // The old error goes as the new attempt starts. The request stays in place, since a failure
    // may need it again.
    m_saving = true;
    m_error.reset();
    return m_request;
}

void TransactionColorsState::saveSucceeded()
{
    m_request.reset();
    m_saving = false;
}

void TransactionColorsState::saveFailed(bool uncertain, const QString &message)
{
    // A certain failure frees the page for a new choice. An uncertain one keeps the request, so
    // request() is set while saving() is false, which is when retry shows.
    if (!uncertain)
        m_request.reset();
    m_error = message;
    m_saving = false;
}
