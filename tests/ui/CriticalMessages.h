#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the critical messages sent while it lives, instead of printing them; every other
// message goes to the handler there was before. One at a time.
class CriticalMessages
{
public:
    CriticalMessages() : m_previous(qInstallMessageHandler(&CriticalMessages::handle))
    {
        s_current = this;
    }
    ~CriticalMessages()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    CriticalMessages(const CriticalMessages &) = delete;
    CriticalMessages &operator=(const CriticalMessages &) = delete;

    [[nodiscard]] const QStringList &all() const { return m_messages; }
    // Whether a message names `part`.
    [[nodiscard]] bool name(const QString &part) const
    {
        for (const QString &message : m_messages) {
            if (message.contains(part))
                return true;
        }
        return false;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtCriticalMsg && s_current)
            s_current->m_messages.append(message);
        else if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, message);
    }

    static inline CriticalMessages *s_current = nullptr;
    QtMessageHandler m_previous;
    QStringList m_messages;
};
