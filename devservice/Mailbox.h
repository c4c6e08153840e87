#pragma once

#include "store/FileDescriptor.h"

#include <QHash>
#include <QString>

#include <memory>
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
    void setAvailable(bool available) { m_available = available; }
    // Takes the folder at `path` for the mail files, making it (mode 0700) when there is none.
    // Mail carries codes that open accounts, so only a folder of this process's user that no
    // other user can write is taken, judged on the folder as opened, never through a link.
    // Returns why the folder is refused, or nothing when it is taken; a refused folder leaves
    // the mailbox as it was.
    [[nodiscard]] std::optional<QString> openFolder(const QString &path);

    // Throws mail_unavailable.
    void checkAvailable() const;
    void sendAccessCode(const QString &to, const QString &code, const QString &purpose,
                        const QString &locale, const QString &companyName);
    [[nodiscard]] std::optional<Message> lastMessage(const QString &to) const;
    void clear();

private:
    void writeFile(const QByteArray &text);

    bool m_keepInMemory = false;
    bool m_available = true;
    std::unique_ptr<FileDescriptor> m_folder; // open while mail is written to files
    QHash<QString, Message> m_last; // e-mail key -> last message
    int m_written = 0;
};
