// The folder access-code mail is written into: only one of the runner's own that no other user
// can write is taken, on a path no other user can change, inside a folder no other user can
// enter (else the service does not start, saying why), and each mail is a new file there, never
// one a link planted in the folder points to. Nothing another user can look at changes as a
// start writes a letter, or does not.
#include "Mailbox.h"
#include "ServiceError.h"

#include "support/RawHttp.h"
#include "support/ServiceProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <cerrno>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

int modeOf(const QString &path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder of the runner's own holding the candidate mail folders, and a file of theirs outside
// it that a followed link would overwrite.
class MailFolderTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        QFile victim(victimPath());
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write(kVictimText);
    }
    [[nodiscard]] QString path(const QString &name) const { return m_root.filePath(name); }
    [[nodiscard]] QString victimPath() const { return path(QStringLiteral("victim.txt")); }
    [[nodiscard]] QString makeFolder(const QString &name, int mode) const
    {
        const QString folder = path(name);
        EXPECT_TRUE(QDir().mkdir(folder));
        EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), mode_t(mode)), 0);
        return folder;
    }

    // Queues a mail and waits until it is written.
    static void send(Mailbox &mailbox)
    {
        mailbox.queueAccessCode(QStringLiteral("mai@example.com"), QStringLiteral("123456"),
                                QStringLiteral("reset"), QStringLiteral("en"), QString());
        mailbox.settle();
    }

    static constexpr const char *kVictimText = "the member's own file\n";
    QTemporaryDir m_root;
};

struct RefusedFolder
{
    const char *name;
    bool needsRoot;
    const char *says; // part of the refusal
    // Makes the candidate and returns the path to give.
    std::function<QString(MailFolderTest &)> make;
};

TEST_F(MailFolderTest, AFolderOrAPathOthersCanChangeOrThatIsNotTheRunnersOwnIsRefused)
{
    const QList<RefusedFolder> cases{
        { "writable by everyone", false, "other users can write into it",
          [](MailFolderTest &t) {
              return t.makeFolder(QStringLiteral("open"), 0777);
          } },
        { "writable by the group", false, "other users can write into it",
          [](MailFolderTest &t) {
              return t.makeFolder(QStringLiteral("group"), 0770);
          } },
        { "writable by everyone, sticky", false, "other users can write into it",
          [](MailFolderTest &t) {
              return t.makeFolder(QStringLiteral("sticky"), 01777);
          } },
        { "a link to a private folder", false, "is a symbolic link",
          [](MailFolderTest &t) {
              const QString target = t.makeFolder(QStringLiteral("target"), 0700);
              const QString link = t.path(QStringLiteral("link"));
              EXPECT_TRUE(QFile::link(target, link));
              return link;
          } },
        { "a link to a private folder, named with a trailing slash", false, "is a symbolic link",
          [](MailFolderTest &t) {
              const QString target = t.makeFolder(QStringLiteral("target2"), 0700);
              const QString link = t.path(QStringLiteral("link2"));
              EXPECT_TRUE(QFile::link(target, link));
              return link + QLatin1Char('/');
          } },
        { "a dangling link", false, "is a symbolic link",
          [](MailFolderTest &t) {
              const QString link = t.path(QStringLiteral("dangling"));
              EXPECT_TRUE(QFile::link(t.path(QStringLiteral("nowhere")), link));
              return link;
          } },
        { "a file", false, "is not a folder",
          [](MailFolderTest &t) {
              return t.victimPath();
          } },
        { "a private folder of another user", true, "belongs to another user",
          [](MailFolderTest &t) {
              const QString folder = t.makeFolder(QStringLiteral("theirs"), 0700);
              EXPECT_EQ(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody), 0);
              return folder;
          } },
        // The whole path counts: whoever can change a folder on the way, or owns a link on it,
        // could put their own folder in the place of the member's.
        { "a private folder in a folder everyone can write", false,
          "other users can write into the folder",
          [](MailFolderTest &t) {
              (void)t.makeFolder(QStringLiteral("open-parent"), 0777);
              return t.makeFolder(QStringLiteral("open-parent/mail"), 0700);
          } },
        { "a private folder in a folder the group can write", false,
          "other users can write into the folder",
          [](MailFolderTest &t) {
              (void)t.makeFolder(QStringLiteral("group-parent"), 0770);
              return t.makeFolder(QStringLiteral("group-parent/mail"), 0700);
          } },
        { "a private folder through a link into a folder everyone can write", false,
          "other users can write into the folder",
          [](MailFolderTest &t) {
              const QString open = t.makeFolder(QStringLiteral("open-target"), 0777);
              (void)t.makeFolder(QStringLiteral("open-target/mail"), 0700);
              EXPECT_TRUE(QFile::link(open, t.path(QStringLiteral("to-open"))));
              return t.path(QStringLiteral("to-open/mail"));
          } },
        { "a private folder in another user's folder", true, "belongs to another user",
          [](MailFolderTest &t) {
              const QString theirs = t.makeFolder(QStringLiteral("their-home"), 0755);
              const QString mine = t.makeFolder(QStringLiteral("their-home/mail"), 0700);
              EXPECT_EQ(::chown(QFile::encodeName(theirs).constData(), kNobody, kNobody), 0);
              return mine;
          } },
        { "a private folder in another user's sticky folder", true, "belongs to another user",
          [](MailFolderTest &t) {
              const QString theirs = t.makeFolder(QStringLiteral("their-sticky"), 01777);
              const QString mine = t.makeFolder(QStringLiteral("their-sticky/mail"), 0700);
              EXPECT_EQ(::chown(QFile::encodeName(theirs).constData(), kNobody, kNobody), 0);
              return mine;
          } },
        { "a private folder through another user's link", true, "symbolic link",
          [](MailFolderTest &t) {
              const QString target = t.makeFolder(QStringLiteral("link-target"), 0700);
              (void)t.makeFolder(QStringLiteral("link-target/mail"), 0700);
              const QString link = t.path(QStringLiteral("their-link"));
              EXPECT_TRUE(QFile::link(target, link));
              EXPECT_EQ(::lchown(QFile::encodeName(link).constData(), kNobody, kNobody), 0);
              return link + QStringLiteral("/mail");
          } },
    };
    bool skipped = false;
    for (const RefusedFolder &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            skipped = true;
            continue;
        }
        const QString folder = c.make(*this);
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden);
        Mailbox mailbox;
        const std::optional<QString> refusal = mailbox.openFolder(folder);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_TRUE(refusal->contains(QLatin1String(c.says))) << refusal->toStdString();
        // Refused, the folder is not the mailbox's: mail is unavailable and nothing is written.
        EXPECT_THROW(send(mailbox), ServiceError);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden), before);
        EXPECT_EQ(readFile(victimPath()), kVictimText);
    }
    if (skipped)
        GTEST_SKIP() << "making a folder of another user's takes root (chown); this run is not";
}

TEST_F(MailFolderTest, AMissingFolderIsMadePrivateAndEachMailIsAPrivateFile)
{
    const QString made = path(QStringLiteral("made"));
    const QString existing = makeFolder(QStringLiteral("readable"), 0755);
    // A sticky folder on the way (as /tmp is, where the test's folder lies) and the runner's own
    // link to a folder of theirs are safe.
    (void)makeFolder(QStringLiteral("sticky"), 01777);
    const QString inSticky = path(QStringLiteral("sticky/mail"));
    ASSERT_TRUE(QFile::link(makeFolder(QStringLiteral("private"), 0700),
                            path(QStringLiteral("to-private"))));
    const QString throughLink = path(QStringLiteral("to-private/mail"));
    for (const QString &folder : { made, existing, inSticky, throughLink }) {
        SCOPED_TRACE(folder.toStdString());
        Mailbox mailbox;
        EXPECT_EQ(mailbox.openFolder(folder), std::nullopt);
        send(mailbox);
        send(mailbox);
        const QString first = folder + QStringLiteral("/mail-1.txt");
        EXPECT_EQ(modeOf(first), 0600);
        EXPECT_EQ(modeOf(folder + QStringLiteral("/mail-2.txt")), 0600);
        EXPECT_TRUE(readFile(first).startsWith("To: mai@example.com\nSubject: "));
        EXPECT_TRUE(readFile(first).contains("123456"));
    }
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(modeOf(made), 0700);
}

TEST_F(MailFolderTest, ANamePlantedInTheFolderIsPassedOverNotFollowed)
{
    const QString folder = makeFolder(QStringLiteral("mail"), 0700);
    // A link to the member's file where the first mail goes, a dangling link where the second
    // would, and a file an earlier run left.
    ASSERT_TRUE(QFile::link(victimPath(), folder + QStringLiteral("/mail-1.txt")));
    const QString created = path(QStringLiteral("created.txt"));
    ASSERT_TRUE(QFile::link(created, folder + QStringLiteral("/mail-2.txt")));
    {
        QFile earlier(folder + QStringLiteral("/mail-3.txt"));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier\n");
    }
    Mailbox mailbox;
    ASSERT_EQ(mailbox.openFolder(folder), std::nullopt);
    send(mailbox);

    EXPECT_EQ(readFile(victimPath()), kVictimText);
    EXPECT_FALSE(QFileInfo::exists(created));
    EXPECT_EQ(readFile(folder + QStringLiteral("/mail-3.txt")), "earlier\n");
    EXPECT_TRUE(readFile(folder + QStringLiteral("/mail-4.txt")).contains("123456"));
    EXPECT_EQ(modeOf(folder + QStringLiteral("/mail-4.txt")), 0600);
}

// What a neighbour can look at of the mail folder, with `stat`: its times, size and links.
struct Looks
{
    timespec modified{};
    timespec changed{};
    timespec accessed{};
    off_t size = 0;
    nlink_t links = 0;
    int error = 0;

    static Looks of(const QString &path)
    {
        struct stat status = {};
        Looks looks;
        if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
            looks.error = errno;
            return looks;
        }
        looks.modified = status.st_mtim;
        looks.changed = status.st_ctim;
        looks.accessed = status.st_atim;
        looks.size = status.st_size;
        looks.links = status.st_nlink;
        return looks;
    }
    friend bool operator==(const Looks &a, const Looks &b)
    {
        const auto same = [](timespec x, timespec y) {
            return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
        };
        return same(a.modified, b.modified) && same(a.changed, b.changed)
            && same(a.accessed, b.accessed) && a.size == b.size && a.links == b.links
            && a.error == b.error;
    }
};

// Whether another user may pass through every folder above `path` to look at it.
bool reachableByOthers(const QString &path)
{
    QString above = QFileInfo(path).absolutePath();
    for (;;) {
        struct stat status = {};
        if (::stat(QFile::encodeName(above).constData(), &status) != 0
            || (status.st_mode & (S_IXGRP | S_IXOTH)) == 0)
            return false;
        if (above == QLatin1String("/"))
            return true;
        above = QFileInfo(above).absolutePath();
    }
}

// The errno another user (nobody) meets looking at `path`; -1 when this run cannot be them.
int neighboursLook(const QString &path)
{
    if (::geteuid() != 0)
        return -1;
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(255);
        struct stat status = {};
        ::_exit(::stat(name.constData(), &status) == 0 ? 0 : errno);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A folder other users can look at, as the one `mktemp -d` makes is (mode 0700, in /tmp), is
// refused: its times and size would tell them which starts wrote a letter, that is which
// addresses have an account. A folder inside it is taken, and nothing another user can look at
// changes as the service answers a start for an address with an account or without.
TEST_F(MailFolderTest, NothingANeighbourCanLookAtTellsWhichStartsWroteALetter)
{
    const QString open = m_root.path();
    const QString mail = path(QStringLiteral("mail"));
    ServiceProcess service({ QStringLiteral("--mail-dir"), mail });
    ASSERT_TRUE(service.isRunning());
    const RawReply registered = rawRequest(
        service.baseUrl(), "POST", QStringLiteral("v1/auth/register"),
        QByteArray(R"({"name":"Mai","email":"mai@example.com","password":"long password 1",)"
                   R"("companyName":"Mai Trading","countries":[]})"));
    ASSERT_EQ(registered.status, 200) << registered.body.toStdString();
    const auto startFor = [&](const char *email) {
        const RawReply started
            = rawRequest(service.baseUrl(), "POST", QStringLiteral("v1/auth/access/start"),
                         QByteArray(R"({"email":")") + email
                             + R"(","invitationCode":"","purpose":"reset","locale":"en"})");
        EXPECT_EQ(started.status, 200) << started.body.toStdString();
        // Reading the last message waits until every queued letter is written.
        return service.lastAccessCode(QString::fromLatin1(email));
    };
    // What a neighbour can look at: the folder `mktemp -d` made, up to which they may pass.
    const Looks before = Looks::of(open);
    const Looks mailBefore = Looks::of(mail);
    for (int round = 0; round < 3; ++round) {
        EXPECT_FALSE(startFor("mai@example.com").isEmpty());
        EXPECT_EQ(Looks::of(open), before) << "after a start for an address with an account";
        EXPECT_TRUE(startFor("nobody-here@example.com").isEmpty());
        EXPECT_EQ(Looks::of(open), before) << "after a start for an address without one";
    }
    // What changed lies where only the runner and root can look.
    EXPECT_FALSE(Looks::of(mail) == mailBefore);
    for (const QString &hidden : { mail, mail + QStringLiteral("/mail-1.txt") }) {
        const int error = neighboursLook(hidden);
        if (error >= 0) {
            EXPECT_EQ(error, EACCES) << hidden.toStdString();
        }
    }

    // The folder `mktemp -d` made, named as the mail folder itself.
    if (reachableByOthers(open)) {
        Mailbox refused;
        const std::optional<QString> why = refused.openFolder(open);
        ASSERT_TRUE(why.has_value());
        EXPECT_TRUE(why->contains(QLatin1String("other users can see it"))) << why->toStdString();
        QProcess process;
        process.start(
            ServiceProcess::executable(),
            { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--mail-dir"), open });
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_TRUE(process.readAllStandardError().contains("other users can see it"));
    } else {
        GTEST_SKIP() << "the test's temporary folder lies where no other user can look: "
                     << open.toStdString();
    }
}

// The service itself: a refused folder stops it before it listens, saying why; a good one gets
// the mail of a password reset.
TEST_F(MailFolderTest, TheServiceStartsOnlyWithAFolderItMayWriteMailInto)
{
    const QString open = makeFolder(QStringLiteral("open"), 0777);
    QProcess refused;
    refused.start(
        ServiceProcess::executable(),
        { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--mail-dir"), open });
    ASSERT_TRUE(refused.waitForFinished(30000));
    EXPECT_EQ(refused.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(refused.exitCode(), 0);
    EXPECT_EQ(refused.readAllStandardOutput(), QByteArray());
    const QByteArray why = refused.readAllStandardError();
    EXPECT_TRUE(why.contains("--mail-dir") && why.contains("other users can write"))
        << why.toStdString();

    const QString mail = path(QStringLiteral("mail"));
    ServiceProcess service({ QStringLiteral("--mail-dir"), mail });
    ASSERT_TRUE(service.isRunning());
    EXPECT_EQ(modeOf(mail), 0700);
    const RawReply registered = rawRequest(
        service.baseUrl(), "POST", QStringLiteral("v1/auth/register"),
        QByteArray(R"({"name":"Mai","email":"mai@example.com","password":"long password 1",)"
                   R"("companyName":"Mai Trading","countries":[]})"));
    ASSERT_EQ(registered.status, 200) << registered.body.toStdString();
    const RawReply started = rawRequest(
        service.baseUrl(), "POST", QStringLiteral("v1/auth/access/start"),
        QByteArray(R"({"email":"mai@example.com","invitationCode":"","purpose":"reset",)"
                   R"("locale":"en"})"));
    ASSERT_EQ(started.status, 200) << started.body.toStdString();
    const QString code = service.lastAccessCode(QStringLiteral("mai@example.com"));
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(modeOf(mail + QStringLiteral("/mail-1.txt")), 0600);
    EXPECT_TRUE(readFile(mail + QStringLiteral("/mail-1.txt")).contains(code.toUtf8()));
}

} // namespace
