#pragma once

#include "store/FileDescriptor.h"

#include <QHash>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QObject;

// Where access-code mail goes. The stand-in sends no real mail: with test hooks on, messages are
// kept in memory for the hook that reads them; with a mail folder, each message is written there
// as a file only the current user can read. With neither, sending fails with mail_unavailable.
//
// Mail is queued, never sent on the request's way: the queue is delivered on the event loop's
// next turn, after the answers of the turn that queued it went out, and the files are written on
// a thread of its own, so a start's answer is sent before any letter is written. A start that
// mails nothing queues a letter all the same, composed as one that mails a code is and written to
// a file that is never named. Every letter, whether it mails somebody or not, is written by that
// one thread, at the priority of the service's others, in the order queued: what any user can
// read of the process (each thread's processor time and switches, its threads, its descriptors)
// does not tell which starts had an account. The writer holds at most kMaxBacklog letters; past
// that a letter that mails nothing is dropped, and a member's takes the place of the oldest one
// that mails nothing, so the writer writes as many letters either way and a member's letter waits
// behind no more than the bound. The measured start times of the two kinds
// (BM_StartTimesByAccount, bench/README.md) differ no more than chance would have them.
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
    // Queues the mail of an access code for `to`, the address exactly as an account or an
    // invitation keeps it, or, without a code, a letter that is composed and dropped. A letter
    // whose address holds a control character is dropped too. Throws mail_unavailable.
    void queueAccessCode(const QString &to, const std::optional<QString> &code,
                         const QString &purpose, const QString &locale, const QString &companyName);
    // Letters queued and not yet delivered.
    [[nodiscard]] qsizetype queued() const { return m_queue.size(); }
    // The most letters handed to the writer and not yet written.
    static constexpr qsizetype kMaxBacklog = 1024;
    // The processor time every letter takes the writer, of either kind: writing one takes a few
    // tens of microseconds, more or less by kind and file system (creating a file that is kept,
    // or one that is freed as it is closed), and the writer works on until this much is spent.
    static constexpr std::chrono::microseconds kLetterWork{ 200 };
    // Letters handed to the writer and not yet written, of both kinds.
    [[nodiscard]] qsizetype backlog() const;
    // Letters the writer has written since the folder was opened, of both kinds.
    [[nodiscard]] qint64 lettersWritten() const { return m_lettersWritten.load(); }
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
    // For tests: called on the writer's thread as each letter is written, mailed or not, within
    // the processor time the letter takes the writer (kLetterWork) (before the folder is opened).
    void setWriteWatch(std::function<void(bool mailed)> watch) { m_writeWatch = std::move(watch); }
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

    // A composed letter handed to the writer.
    struct Pending
    {
        QByteArray text;
        bool mailed;
    };

    void deliverQueued();
    // Hands the letter to the writer, within the bound.
    void hand(Pending pending);
    // The writer's thread: writes each letter handed to it, in order, until the mailbox goes.
    void writeLetters();
    // On the writer's thread: the mail as a new file, or a letter that is dropped written the same
    // way to a file that is never named.
    void writeFile(const QByteArray &text, bool mailed);

    bool m_keepInMemory = false;
    bool m_available = true;
    QList<Letter> m_queue;
    std::function<void(const QString &)> m_watch;
    std::function<void(bool)> m_writeWatch;
    QHash<QString, Message> m_last; // e-mail key -> last message
    std::unique_ptr<FileDescriptor> m_folder; // open while mail is written to files
    int m_written = 0; // used on the mail writer's thread alone
    std::atomic<qint64> m_lettersWritten{ 0 };
    // The writer's letters, in the order handed to it; `m_writing` while it writes one taken from
    // them. Guarded by m_lock; m_handed wakes the writer, m_idle those waiting for it to finish.
    mutable std::mutex m_lock;
    std::condition_variable m_handed;
    std::condition_variable m_idle;
    std::deque<Pending> m_pending;
    bool m_writing = false;
    bool m_stopping = false;
    // Declared after the folder, so that it is gone, its letters written, before the folder
    // closes.
    std::thread m_writer;
    std::unique_ptr<QObject> m_turns; // receives the delivery on the next turn
};
