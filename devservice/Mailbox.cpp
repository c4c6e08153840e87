#include "Mailbox.h"

#include "ServiceError.h"
#include "UserDirectory.h"

#include "language/WordTable.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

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

    if (!m_folder.isEmpty()) {
        // Codes open accounts: the folder and each message are readable by this user only.
        QDir().mkpath(m_folder);
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSaveFile file(QDir(m_folder).filePath(QStringLiteral("mail-%1.txt").arg(++m_written)));
        if (!file.open(QIODevice::WriteOnly))
            throw ServiceError(503, QStringLiteral("mail_unavailable"),
                               QStringLiteral("Mail cannot be sent now."));
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file.write(QStringLiteral("To: %1\nSubject: %2\n\n%3\n")
                       .arg(message.to, message.subject, message.body)
                       .toUtf8());
        if (!file.commit())
            throw ServiceError(503, QStringLiteral("mail_unavailable"),
                               QStringLiteral("Mail cannot be sent now."));
    }
    if (m_keepInMemory)
        m_last.insert(UserDirectory::emailKey(to), message);
}

void Mailbox::checkAvailable() const
{
    if (!m_available || (!m_keepInMemory && m_folder.isEmpty()))
        throw ServiceError(503, QStringLiteral("mail_unavailable"),
                           QStringLiteral("Mail cannot be sent now."));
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
