#pragma once

#include <QHash>
#include <QString>

#include <optional>

// Where access-code mail goes. The stand-in sends no real mail: with test hooks on, messages are
// kept in memory for the hook that reads them; with a mail folder, each message is written there
// as a file only the current user can read. With neither, sending fails with mail_unavailable.
class Mailbox
{
public:
    struct Message
    {
        QString to;
        QString code;
        QString purpose;
        QString subject;
        QString body;
    };

    void setKeepInMemory(bool keep) { m_keepInMemory = keep; }
    void setFolder(const QString &folder) { m_folder = folder; }
    void setAvailable(bool available) { m_available = available; }

    // Throws mail_unavailable.
    void checkAvailable() const;
    void sendAccessCode(const QString &to, const QString &code, const QString &purpose,
                        const QString &locale, const QString &companyName);
    [[nodiscard]] std::optional<Message> lastMessage(const QString &to) const;
    void clear();

private:
    bool m_keepInMemory = false;
    bool m_available = true;
    QString m_folder;
    QHash<QString, Message> m_last; // e-mail key -> last message
    int m_written = 0;
};
