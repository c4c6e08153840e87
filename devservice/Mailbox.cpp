#include "Mailbox.h"

#include "MailFolderPath.h"
#include "ServiceError.h"
#include "UserDirectory.h"

#include "language/WordTable.h"
#include "rules/TextCharacters.h"

#include <QFile>
#include <QObject>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ServiceError mailUnavailable()
{
    return ServiceError(503, QStringLiteral("mail_unavailable"),
                        QStringLiteral("Mail cannot be sent now."));
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

const WordTable &accessMailCopy()
{
    static const WordTable table{
        { "subject.join",
          { "加入公司的邮箱验证码", "Kode verifikasi untuk bergabung dengan perusahaan",
            "Mã xác minh để tham gia công ty", "Your code to join the company" } },
        { "subject.reset",
          { "重置密码的邮箱验证码", "Kode verifikasi untuk mengatur ulang kata sandi",
            "Mã xác minh để đặt lại mật khẩu", "Your password reset code" } },
        { "body",
          { "您的验证码是 %1，10 分钟内有效。%2",
            "Kode verifikasi Anda adalah %1, berlaku 10 menit. %2",
            "Mã xác minh của bạn là %1, có hiệu lực trong 10 phút. %2",
            "Your verification code is %1. It expires in 10 minutes. %2" } },
        { "ignore",
          { "如果这不是您本人的操作，请忽略此邮件。",
            "Jika Anda tidak memintanya, abaikan email ini.",
            "Nếu bạn không yêu cầu, hãy bỏ qua email này.",
            "If you did not ask for it, ignore this message." } },
    };
    return table;
}

// Whether a letter can be addressed to `to` as it is: no control character, line or paragraph
// separator (which would start another header line) and no half of a surrogate pair (which UTF-8
// cannot write). Addresses are refused with them, so only one kept by hand could hold one; its
// letter is dropped as one that mails nobody, never sent to some other spelling of it.
bool mailable(const QString &to)
{
    bool mailable = !to.isEmpty();
    TextCharacters::forEachCodePoint(to, [&](char32_t codePoint, qsizetype, qsizetype) {
        mailable
            = mailable && !TextCharacters::isControl(codePoint) && !QChar::isSurrogate(codePoint);
        return mailable;
    });
    return mailable;
}

// What the code of a letter that is dropped is composed with: as long as a real one.
const QString kDroppedCode = QStringLiteral("000000");

Mailbox::Message compose(const QString &to, const QString &code, const QString &purpose,
                         const QString &locale, const QString &companyName)
{
    const WordTable &copy = accessMailCopy();
    Mailbox::Message message;
    // The letter is addressed to the mailbox exactly as the account or invitation keeps it: an
    // address kept with a format character from before names that mailbox with it. An address
    // that could not be written on a line of its own is never mailed (mailable()).
    message.to = to;
    message.code = code;
    message.purpose = purpose;
    message.subject = copy.textOrKey(QStringLiteral("subject.") + purpose, locale);
    if (!companyName.isEmpty())
        message.subject
            += QStringLiteral(" · ") + TextCharacters::withControlAndFormatReplaced(companyName);
    message.body = copy.textOrKey(QStringLiteral("body"), locale)
                       .arg(code, copy.textOrKey(QStringLiteral("ignore"), locale));
    return message;
}

QByteArray fileText(const Mailbox::Message &message)
{
    return QStringLiteral("To: %1\nSubject: %2\n\n%3\n")
        .arg(message.to, message.subject, message.body)
        .toUtf8();
}

// The processor time the calling thread has run.
std::chrono::nanoseconds writerTime()
{
    timespec now = {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Writes all of `text` to `fd`; false when it could not.
bool writeAll(int fd, const QByteArray &text)
{
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

} // namespace

Mailbox::Mailbox() : m_turns(std::make_unique<QObject>()) { }

Mailbox::~Mailbox()
{
    // Mail queued in the service's last turn still goes out.
    deliverQueued();
    if (m_writer.joinable()) {
        {
            const std::scoped_lock lock(m_lock);
            m_stopping = true;
        }
        m_handed.notify_one();
        m_writer.join();
    }
}

void Mailbox::queueAccessCode(const QString &to, const std::optional<QString> &code,
                              const QString &purpose, const QString &locale,
                              const QString &companyName)
{
    checkAvailable();
    m_queue.append(Letter{ to, code, purpose, locale, companyName });
    // Posted, the delivery runs once the turn that queued the letter is over, and with it the
    // writing of its answers.
    if (m_queue.size() == 1)
        QMetaObject::invokeMethod(
            m_turns.get(), [this] { deliverQueued(); }, Qt::QueuedConnection);
}

void Mailbox::deliverQueued()
{
    const QList<Letter> letters = std::exchange(m_queue, {});
    for (const Letter &letter : letters) {
        if (m_watch)
            m_watch(letter.to);
        const bool mailed = letter.code.has_value() && mailable(letter.to);
        const Message message = compose(letter.to, letter.code.value_or(kDroppedCode),
                                        letter.purpose, letter.locale, letter.companyName);
        if (m_keepInMemory && mailed)
            m_last.insert(UserDirectory::emailKey(letter.to), message);
        if (m_writer.joinable())
            hand({ fileText(message), mailed });
    }
}

// A flood of starts for made-up addresses could pile letters up faster than a busy machine writes
// them. Past the bound, the writer gets one letter for each handed to it either way: a letter that
// mails nothing is dropped, a member's (five per address in ten minutes at most) takes the place
// of the oldest waiting that mails nothing. So a member's letter waits behind at most the bound,
// and what the writer does does not tell which starts had an account.
void Mailbox::hand(Pending pending)
{
    {
        const std::scoped_lock lock(m_lock);
        if (qsizetype(m_pending.size()) >= kMaxBacklog) {
            if (!pending.mailed)
                return;
            const auto unmailed = std::ranges::find(m_pending, false, &Pending::mailed);
            if (unmailed == m_pending.end())
                return; // lost, as mail can be: over a thousand members' letters wait
            m_pending.erase(unmailed);
        }
        m_pending.push_back(std::move(pending));
    }
    m_handed.notify_one();
}

void Mailbox::writeLetters()
{
    std::unique_lock lock(m_lock);
    for (;;) {
        m_handed.wait(lock, [this] { return m_stopping || !m_pending.empty(); });
        if (m_pending.empty())
            return; // stopping, every letter written
        const Pending pending = std::move(m_pending.front());
        m_pending.pop_front();
        m_writing = true;
        lock.unlock();
        const std::chrono::nanoseconds began = writerTime();
        writeFile(pending.text, pending.mailed);
        if (m_writeWatch)
            m_writeWatch(pending.mailed);
        // Whatever the file system made of it (a file kept, or one freed as it is closed), the
        // letter takes the writer the same processor time: it works on until its share is spent.
        while (writerTime() - began < kLetterWork) { }
        ++m_lettersWritten;
        lock.lock();
        m_writing = false;
        if (m_pending.empty())
            m_idle.notify_all();
    }
}

qsizetype Mailbox::backlog() const
{
    const std::scoped_lock lock(m_lock);
    return qsizetype(m_pending.size()) + (m_writing ? 1 : 0);
}

void Mailbox::settle()
{
    deliverQueued();
    std::unique_lock lock(m_lock);
    m_idle.wait(lock, [this] { return m_pending.empty() && !m_writing; });
}

void Mailbox::checkAvailable() const
{
    if (!m_available || (!m_keepInMemory && !m_folder))
        throw mailUnavailable();
}

std::optional<QString> Mailbox::openFolder(const QString &path)
{
    QByteArray workingFolder(PATH_MAX, Qt::Uninitialized);
    if (::getcwd(workingFolder.data(), size_t(workingFolder.size())) == nullptr)
        return QStringLiteral("the working folder cannot be read: ") + systemError(errno);
    workingFolder.truncate(qsizetype(std::strlen(workingFolder.constData())));
    const auto resolved = MailFolderPath::resolve(QFile::encodeName(path), workingFolder,
                                                  ::geteuid(), MailFolderPath::lookOnDisk);
    if (const auto *refusal = std::get_if<QString>(&resolved))
        return *refusal;
    // Every folder on the way is the runner's or root's and no one else can change it, so the
    // path names here what it named when it was judged.
    const QByteArray name = std::get<MailFolderPath::Resolved>(resolved).folder;
    constexpr int kOpenFolder = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(name.constData(), kOpenFolder);
    if (fd < 0 && errno == ENOENT) {
        // Made private in one step; one that somebody made first is judged below like any other.
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
            return QStringLiteral("cannot be made: ") + systemError(errno);
        fd = ::open(name.constData(), kOpenFolder);
    }
    if (fd < 0) {
        if (errno == ELOOP)
            return QStringLiteral("is a symbolic link; name the folder itself");
        if (errno == ENOTDIR)
            return QStringLiteral("is not a folder");
        return QStringLiteral("cannot be opened: ") + systemError(errno);
    }
    auto folder = std::make_unique<FileDescriptor>(fd);
    struct stat status = {};
    if (::fstat(folder->get(), &status) != 0)
        return QStringLiteral("cannot be read: ") + systemError(errno);
    if (status.st_uid != ::geteuid())
        return QStringLiteral("belongs to another user; name a folder of your own");
    // Another user who can write into the folder could put a name in the way of a mail or
    // take one away; codes open accounts.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("other users can write into it; name a folder only you can write "
                              "(chmod go-w)");
    m_folder = std::move(folder);
    // One thread for the life of the mailbox, made before any start: the process's threads are
    // the same before and after any letter.
    if (!m_writer.joinable())
        m_writer = std::thread([this] { writeLetters(); });
    return std::nullopt;
}

std::optional<Mailbox::Message> Mailbox::lastMessage(const QString &to)
{
    settle();
    const auto it = m_last.constFind(UserDirectory::emailKey(to));
    if (it == m_last.cend())
        return std::nullopt;
    return *it;
}

void Mailbox::clear()
{
    m_queue.clear();
    m_last.clear();
    m_available = true;
}

void Mailbox::writeFile(const QByteArray &text, bool mailed)
{
    if (!mailed) {
        // A letter that is dropped is written all the same, to a file without a name, gone as it
        // is closed: the folder's file system is as busy for a start that mails nothing.
        const FileDescriptor file(
            ::openat(m_folder->get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        if (file.isOpen())
            (void)writeAll(file.get(), text);
        return;
    }
    // Each mail is a new file under the folder's descriptor: a name that already exists (from an
    // earlier run, or anything else) is passed over, never opened, so no link is followed. A mail
    // that cannot be written is lost, as mail can be: its answer has gone.
    for (;;) {
        const QByteArray name = "mail-" + QByteArray::number(++m_written) + ".txt";
        const FileDescriptor file(::openat(m_folder->get(), name.constData(),
                                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                           0600));
        if (!file.isOpen()) {
            if (errno == EEXIST)
                continue;
            return;
        }
        // The name is this mailbox's own: nobody else can write into the folder.
        if (!writeAll(file.get(), text))
            ::unlinkat(m_folder->get(), name.constData(), 0);
        return;
    }
}
