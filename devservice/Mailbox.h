#pragma once

#include "store/FileDescriptor.h"

#include <QHash>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QThreadPool;

// Where access-code mail goes. The stand-in sends no real mail: with test hooks on, messages are
// kept in memory for the hook that reads them; with a mail folder, each message is written there
// as a file only the current user can read. With neither, sending fails with mail_unavailable.
//
// Mail is queued, never sent on the request's way: the queue is delivered on the event loop's
// next turn, after the answers of the turn that queued it went out, and the files are written on
// threads of their own, so a start's answer is sent before any letter is written. A start that
// mails nothing queues a letter all the same, composed as one that mails a code is and written to
// a file that is never named. The two are not written alike: letters that mail somebody are
// written by a thread of normal priority, so a member's code is on its way once its answer has
// gone however many letters that mail nothing wait; those are written by a thread at idle
// priority, which never holds up an answer, and past a backlog are dropped without their file.
// The measured start times of the two kinds (BM_StartTimesByAccount, bench/README.md) differ no
// more than chance would have them.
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

    Mailbox();
    ~Mailbox();
    Mailbox(const Mailbox &) = delete;
    Mailbox &operator=(const Mailbox &) = delete;

    void setKeepInMemory(bool keep) { m_keepInMemory = keep; }
    void setAvailable(bool available) { m_available = available; }
    // Takes the folder at `path` for the mail files, making it (mode 0700) when there is none.
    // Mail carries codes that open accounts, so only a folder of this process's user that no
    // other user can write is taken, named as itself (not as a link), on a path that no other
    // user can change (see MailFolderPath), and judged on the folder as opened. Returns why the
    // folder is refused, or nothing when it is taken; a refused folder leaves the mailbox as it
    // was.
    [[nodiscard]] std::optional<QString> openFolder(const QString &path);

    // Throws mail_unavailable.
    void checkAvailable() const;
    // Queues the mail of an access code for `to`, or, without a code, a letter that is composed
    // and dropped. Throws mail_unavailable.
    void queueAccessCode(const QString &to, const std::optional<QString> &code,
                         const QString &purpose, const QString &locale, const QString &companyName);
    // Letters queued and not yet delivered.
    [[nodiscard]] qsizetype queued() const { return m_queue.size(); }
    // Letters that mail nothing handed to their writer and not yet written.
    [[nodiscard]] qsizetype unmailedBacklog() const { return m_backlog.load(); }
    // Delivers the queue now and waits until its files are written: what the test hook and
    // tests read is then all that was sent before.
    void settle();
    // The last message sent to `to`, once settled.
    [[nodiscard]] std::optional<Message> lastMessage(const QString &to);
    // For tests: called with the address of each letter as it is delivered, mailed or not.
    void setDeliveryWatch(std::function<void(const QString &to)> watch)
    {
        m_watch = std::move(watch);
    }
    void clear();

private:
    struct Letter
    {
        QString to;
        std::optional<QString> code;
        QString purpose;
        QString locale;
        QString companyName;
    };

    void deliverQueued();
    // On a writer's thread: the mail as a new file, or a letter that is dropped written the same
    // way to a file that is never named.
    void writeFile(const QByteArray &text, bool mailed);

    bool m_keepInMemory = false;
    bool m_available = true;
    QList<Letter> m_queue;
    std::function<void(const QString &)> m_watch;
    QHash<QString, Message> m_last; // e-mail key -> last message
    std::unique_ptr<FileDescriptor> m_folder; // open while mail is written to files
    int m_written = 0; // used on the mail writer's thread alone
    // Letters that mail nothing handed to their writer and not yet written. That writer yields to
    // every other thread, so a flood of starts on a busy machine could pile them up without end:
    // past a bound, they are composed and dropped without their file.
    std::atomic<qsizetype> m_backlog{ 0 };
    // Declared after the folder, so that they are gone, their files written, before the folder
    // closes. The mail of members (and of invited people), at most five letters per address in
    // ten minutes, one after the other in the order queued; and the letters that mail nothing.
    std::unique_ptr<QThreadPool> m_mailWriter;
    std::unique_ptr<QThreadPool> m_writer;
    std::unique_ptr<QObject> m_turns; // receives the delivery on the next turn
};
