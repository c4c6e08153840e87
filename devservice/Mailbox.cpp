#include "Mailbox.h"

#include "ServiceError.h"
#include "UserDirectory.h"

#include "language/WordTable.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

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

} // namespace

void Mailbox::sendAccessCode(const QString &to, const QString &code, const QString &purpose,
                             const QString &locale, const QString &companyName)
{
    checkAvailable();
    const WordTable &copy = accessMailCopy();
    Message message;
    message.to = to.trimmed();
    message.code = code;
    message.purpose = purpose;
    message.subject = copy.textOrKey(QStringLiteral("subject.") + purpose, locale);
    if (!companyName.isEmpty())
        message.subject += QStringLiteral(" · ") + companyName;
    message.body = copy.textOrKey(QStringLiteral("body"), locale)
                       .arg(code, copy.textOrKey(QStringLiteral("ignore"), locale));

    if (m_folder)
        writeFile(QStringLiteral("To: %1\nSubject: %2\n\n%3\n")
                      .arg(message.to, message.subject, message.body)
                      .toUtf8());
    if (m_keepInMemory)
        m_last.insert(UserDirectory::emailKey(to), message);
}

void Mailbox::checkAvailable() const
{
    if (!m_available || (!m_keepInMemory && !m_folder))
        throw mailUnavailable();
}

std::optional<QString> Mailbox::openFolder(const QString &path)
{
    // Without a trailing slash, which would make the last name's link be followed after all.
    const QByteArray name = QFile::encodeName(QDir::cleanPath(path));
    if (name.isEmpty())
        return QStringLiteral("no folder named");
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
    return std::nullopt;
}

std::optional<Mailbox::Message> Mailbox::lastMessage(const QString &to) const
{
    const auto it = m_last.constFind(UserDirectory::emailKey(to));
    if (it == m_last.cend())
        return std::nullopt;
    return *it;
}

void Mailbox::clear()
{
    m_last.clear();
    m_available = true;
}

void Mailbox::writeFile(const QByteArray &text)
{
    // Each mail is a new file under the folder's descriptor: a name that already exists (from an
    // earlier run, or anything else) is passed over, never opened, so no link is followed.
    for (;;) {
        const QByteArray name = "mail-" + QByteArray::number(++m_written) + ".txt";
        const FileDescriptor file(::openat(m_folder->get(), name.constData(),
                                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                           0600));
        if (!file.isOpen()) {
            if (errno == EEXIST)
                continue;
            throw mailUnavailable();
        }
        qsizetype done = 0;
        while (done < text.size()) {
            const ssize_t wrote
                = ::write(file.get(), text.constData() + done, size_t(text.size() - done));
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0) {
                // The name is this mailbox's own: nobody else can write into the folder.
                ::unlinkat(m_folder->get(), name.constData(), 0);
                throw mailUnavailable();
            }
            done += wrote;
        }
        return;
    }
}
