// The mail of access-code starts and what a start tells: a start for an address with an account
// and one for an address without are limited alike and take the same way to their answer, whose
// mail is written only once the answer has gone; and a mail holds no control character, whatever
// the names put into it hold.
#include "BookkeepingService.h"
#include "HttpFrontend.h"
#include "Mailbox.h"
#include "ServiceError.h"

#include "support/LoopbackSocket.h"

#include "model/SessionRequests.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kMai = QStringLiteral("mai@example.com");
const QString kGhost = QStringLiteral("ghost@example.com");

// The code of the refusal `action` throws, or an empty text.
QString refusal(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ServiceError &error) {
        return error.code;
    }
    return {};
}

// Turns the event loop until `done` holds; false when it did not within a generous while.
bool turnUntil(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(30'000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QByteArray startRequest(const QString &email)
{
    const QByteArray body = R"({"email":")" + email.toUtf8()
        + R"(","invitationCode":"","purpose":"reset","locale":"en"})";
    return "POST /v1/auth/access/start HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/json\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A service whose Mai has an account (without a password, as a sample company's people) and
// whose mail goes to files in a folder of the test's.
class AccessMailTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        (void)service.users().create(QStringLiteral("Mai"), kMai, std::nullopt,
                                     QStringLiteral("en"));
        service.mailbox().setKeepInMemory(true);
        ASSERT_EQ(service.mailbox().openFolder(folder()), std::nullopt);
    }
    [[nodiscard]] QString folder() const { return m_root.filePath(QStringLiteral("mail")); }
    [[nodiscard]] QStringList mailFiles() const { return QDir(folder()).entryList(QDir::Files); }
    QString start(const QString &email)
    {
        return refusal([&] {
            (void)service.startAccess({ email, {}, QStringLiteral("reset"), QStringLiteral("en") });
        });
    }

    BookkeepingService service;

private:
    QTemporaryDir m_root;
};

// Five reset starts each for Mai, who has an account, and for an address without one, then ten
// thousand for made-up addresses: the service keeps every address's starts alike (while 100,000
// fit), so both are still at their limit.
TEST_F(AccessMailTest, AMemberAndAStrangerAreLimitedAlikeAfterAFloodOfMadeUpAddresses)
{
    for (const QString &email : { kMai, kGhost }) {
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(start(email), QString()) << email.toStdString();
    }
    for (int i = 0; i < 10'000; ++i)
        ASSERT_EQ(start(QStringLiteral("made-up%1@example.com").arg(i)), QString());
    EXPECT_EQ(start(kMai), "rate_limited");
    EXPECT_EQ(start(kGhost), "rate_limited");
}

// A start returns before its mail is written, with an account or without; the member's mail is
// written on a later turn of the event loop, and nothing for the address without an account.
TEST_F(AccessMailTest, AStartReturnsBeforeItsMailIsWritten)
{
    for (const QString &email : { kMai, kGhost })
        ASSERT_EQ(start(email), QString());
    EXPECT_EQ(mailFiles(), QStringList());
    ASSERT_TRUE(turnUntil([&] { return !mailFiles().isEmpty(); }));
    const auto message = service.mailbox().lastMessage(kMai);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(mailFiles(), QStringList{ QStringLiteral("mail-1.txt") });
    QFile mail(QDir(folder()).filePath(QStringLiteral("mail-1.txt")));
    ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mail.readAll().contains(message->code.toUtf8()));
    EXPECT_FALSE(service.mailbox().lastMessage(kGhost).has_value());
}

// The threads of this process, by id, each with its scheduling policy and nice value (fields 41
// and 19 of its stat).
std::map<int, std::pair<int, int>> processThreads()
{
    std::map<int, std::pair<int, int>> threads;
    const QStringList ids
        = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &id : ids) {
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(id));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The fields after the command's name, which ends with the last parenthesis.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 39)
            continue;
        threads[id.toInt()] = { fields[38].toInt(), fields[16].toInt() };
    }
    return threads;
}

// A member's letter and a letter that mails nothing are written by one thread, which was there
// before either start, at the priority of the process's other threads: nothing in /proc tells
// the two kinds apart by the threads that wrote them.
TEST_F(AccessMailTest, EveryLetterIsWrittenByOneThreadAtTheServicesPriority)
{
    std::mutex lock;
    std::map<bool, std::set<int>> writers;
    service.mailbox().setWriteWatch([&](bool mailed) {
        const std::scoped_lock held(lock);
        writers[mailed].insert(int(::gettid()));
    });
    const auto before = processThreads();
    for (const QString &email : { kMai, kGhost, kMai, QStringLiteral("made-up@example.com") }) {
        ASSERT_EQ(start(email), QString());
        service.mailbox().settle();
        EXPECT_EQ(processThreads(), before) << email.toStdString();
    }
    const std::scoped_lock held(lock);
    ASSERT_EQ(writers[true].size(), 1);
    EXPECT_EQ(writers[false], writers[true]);
    const int writer = *writers[true].begin();
    ASSERT_TRUE(before.contains(writer));
    EXPECT_EQ(before.at(writer), before.at(int(::getpid())))
        << "the writer's scheduling policy and nice value are the service's own";
    EXPECT_EQ(mailFiles().size(), 2);
}

// The nanoseconds thread `tid` of this process has run; none where the system keeps no count.
std::optional<qint64> threadRunTime(int tid)
{
    QFile schedstat(QStringLiteral("/proc/self/task/%1/schedstat").arg(tid));
    if (!schedstat.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool read = false;
    const qint64 ran = schedstat.readAll().split(' ').value(0).toLongLong(&read);
    return read ? std::optional(ran) : std::nullopt;
}

// A letter that mails nobody and a member's take the writer the same processor time, as any local
// user reads it in /proc, even where the file system makes one kind cost more than the other:
// here a letter that mails nobody costs 120 µs more to write (as freeing a file can, many times
// over), yet the two kinds' letters take the writer the same time, each at least its share.
TEST_F(AccessMailTest, EachLetterTakesTheWriterTheSameProcessorTimeWhateverItsKind)
{
    std::atomic<int> writer = 0;
    service.mailbox().setWriteWatch([&](bool mailed) {
        writer = int(::gettid());
        if (mailed)
            return;
        timespec began = {}, now = {};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &began);
        do
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        while ((now.tv_sec - began.tv_sec) * 1'000'000'000 + (now.tv_nsec - began.tv_nsec)
               < 120'000);
    });
    ASSERT_EQ(start(kGhost), QString());
    service.mailbox().settle();
    ASSERT_NE(writer.load(), 0);
    if (!threadRunTime(writer))
        GTEST_SKIP() << "this system keeps no count of a thread's run time in /proc";
    std::map<bool, std::vector<qint64>> spent;
    for (int round = 0; round < 6; ++round) {
        for (const bool member : { true, false }) {
            // Five starts at most per address in ten minutes.
            const QString email = member ? QStringLiteral("mai%1@example.com").arg(round)
                                         : QStringLiteral("ghost%1@example.com").arg(round);
            if (member)
                (void)service.users().create(QStringLiteral("Mai"), email, std::nullopt,
                                             QStringLiteral("en"));
            for (int n = 0; n < 5; ++n) {
                const std::optional<qint64> before = threadRunTime(writer);
                ASSERT_EQ(start(email), QString());
                service.mailbox().settle();
                const std::optional<qint64> after = threadRunTime(writer);
                ASSERT_TRUE(before && after);
                spent[member].push_back(*after - *before);
            }
        }
    }
    // The least each kind took: what a letter costs the writer with the least of the machine's
    // other work in the way, as any local user can find it by starting often enough.
    const qint64 share = std::chrono::nanoseconds(Mailbox::kLetterWork).count();
    const qint64 member = std::ranges::min(spent[true]);
    const qint64 nobody = std::ranges::min(spent[false]);
    EXPECT_GE(member, share);
    EXPECT_GE(nobody, share);
    EXPECT_LT(std::abs(member - nobody), 50'000)
        << member << " ns for a member's letter, " << nobody << " ns for one that mails nobody";
}

// With the writer held up on a letter, a flood of made-up addresses fills its backlog: the flood's
// letters past the bound are dropped, and a member's letter then takes the place of the oldest
// that mails nothing. The writer writes as many letters whichever the last start was for, and the
// member's letter waits behind no more than the bound.
TEST_F(AccessMailTest, AFullBacklogWritesAsManyLettersAndAMembersWaitsBehindTheBoundAtMost)
{
    for (const bool member : { true, false }) {
        SCOPED_TRACE(member ? "a member's start last" : "a made-up address's start last");
        std::mutex lock;
        std::condition_variable released;
        bool go = false;
        std::vector<bool> written;
        service.mailbox().setWriteWatch([&](bool mailed) {
            std::unique_lock held(lock);
            written.push_back(mailed);
            released.wait(held, [&] { return go; });
        });
        const QString prefix = member ? QStringLiteral("m") : QStringLiteral("s");
        ASSERT_EQ(start(prefix + QStringLiteral("first@example.com")), QString());
        ASSERT_TRUE(turnUntil([&] {
            const std::scoped_lock held(lock);
            return !written.empty();
        }));
        for (int i = 0; i < Mailbox::kMaxBacklog + 200; ++i)
            ASSERT_EQ(start(prefix + QStringLiteral("flood%1@example.com").arg(i)), QString());
        ASSERT_TRUE(turnUntil([&] { return service.mailbox().queued() == 0; }));
        EXPECT_EQ(service.mailbox().backlog(), Mailbox::kMaxBacklog + 1);
        ASSERT_EQ(start(member ? kMai : kGhost), QString());
        ASSERT_TRUE(turnUntil([&] { return service.mailbox().queued() == 0; }));
        EXPECT_EQ(service.mailbox().backlog(), Mailbox::kMaxBacklog + 1);
        {
            const std::scoped_lock held(lock);
            go = true;
        }
        released.notify_all();
        service.mailbox().settle();
        service.mailbox().setWriteWatch({});
        ASSERT_EQ(written.size(), size_t(Mailbox::kMaxBacklog + 1));
        EXPECT_EQ(written.back(), member);
        EXPECT_EQ(std::count(written.begin(), written.end(), true), member ? 1 : 0);
    }
    EXPECT_EQ(mailFiles(), QStringList{ QStringLiteral("mail-1.txt") });
}

// Over HTTP: each start's letter, the member's and the stranger's alike, is delivered only once
// its whole answer has reached the client, and before any mail file of it exists.
TEST_F(AccessMailTest, EachStartsLetterIsDeliveredAfterItsAnswerReachedTheClient)
{
    HttpFrontend frontend(service, false);
    const quint16 port = frontend.listenGuarded(QHostAddress(QHostAddress::LocalHost), 0, {});
    ASSERT_NE(port, 0);
    struct Delivery
    {
        QString to;
        QByteArray received; // what the client had been sent by then
        bool written; // a mail file existed
    };
    QList<Delivery> deliveries;
    int client = -1;
    service.mailbox().setDeliveryWatch([&](const QString &to) {
        QByteArray received(4096, '\0');
        const ssize_t got
            = ::recv(client, received.data(), size_t(received.size()), MSG_PEEK | MSG_DONTWAIT);
        received.truncate(std::max<ssize_t>(got, 0));
        deliveries.append({ to, received, !mailFiles().isEmpty() });
    });
    for (const QString &email : { kGhost, kMai }) {
        SCOPED_TRACE(email.toStdString());
        client = loopbackSocket(port);
        ASSERT_GE(client, 0);
        const qsizetype before = deliveries.size();
        ASSERT_TRUE(sendAll(client, startRequest(email)));
        ASSERT_TRUE(turnUntil([&] { return deliveries.size() > before; }));
        ::close(client);
    }
    ASSERT_EQ(deliveries.size(), 2);
    for (const Delivery &delivery : deliveries) {
        SCOPED_TRACE(delivery.to.toStdString());
        // The whole answer: its head and the body its length announces.
        const QByteArray &received = delivery.received;
        const qsizetype headEnd = received.indexOf("\r\n\r\n");
        ASSERT_GT(headEnd, 0) << received.toStdString();
        EXPECT_TRUE(received.startsWith("HTTP/1.1 200 ")) << received.toStdString();
        EXPECT_TRUE(received.contains(
            "\r\nContent-Length: " + QByteArray::number(received.size() - headEnd - 4) + "\r\n"))
            << received.toStdString();
        EXPECT_TRUE(received.mid(headEnd + 4).startsWith("{\"challengeID\":"));
        EXPECT_FALSE(delivery.written);
    }
    service.mailbox().settle();
    EXPECT_EQ(mailFiles(), QStringList{ QStringLiteral("mail-1.txt") });
}

// Names stored before the service refused control characters reach a mail as U+FFFD: no line, no
// header field and no terminal escape can be written from one, and no text turned around. The
// address is the mailbox's own and is never changed: a letter goes to it exactly as kept, a format
// character of an older account's address and all, and where it holds a character no address line
// can carry (a control character, a separator, half of a surrogate pair), to nobody at all.
TEST_F(AccessMailTest, NoControlOrFormatCharacterOfANameReachesAMail)
{
    const QString r(QChar::ReplacementCharacter);
    const struct Case
    {
        const char *name;
        QString inserted;
        QString shown;
        bool addressable; // an address holding it is mailed, as kept
    } cases[] = {
        { "line feed", QStringLiteral("\n"), r, false },
        { "CR LF", QStringLiteral("\r\n"), r + r, false },
        { "NUL", QString(QChar(0)), r, false },
        { "terminal escape", QStringLiteral("\x1b[2J"), r + QStringLiteral("[2J"), false },
        { "DEL", QStringLiteral("\x7f"), r, false },
        { "NEL", QString(QChar(0x85)), r, false },
        { "line separator", QString(QChar(0x2028)), r, false },
        { "paragraph separator", QString(QChar(0x2029)), r, false },
        { "right-to-left override", QString(QChar(0x202E)), r, true },
        { "byte order mark", QString(QChar(0xFEFF)), r, true },
        { "soft hyphen", QString(QChar(0x00AD)), r, true },
        { "half of a surrogate pair", QString(QChar(0xD800)), r, false },
    };
    Mailbox &mailbox = service.mailbox();
    int written = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString company
            = QStringLiteral("Mai") + c.inserted + QStringLiteral("Subject: Trading 貿易");
        const QString to = QStringLiteral("budi") + c.inserted + QStringLiteral("@example.com");
        for (const QString &address : { QStringLiteral("budi@example.com"), to }) {
            const bool mailed = address != to || c.addressable;
            mailbox.queueAccessCode(address, QStringLiteral("123456"), QStringLiteral("join"),
                                    QStringLiteral("en"), company);
            mailbox.settle();
            EXPECT_EQ(mailFiles().size(), written + (mailed ? 1 : 0)) << address.toStdString();
            if (!mailed) {
                EXPECT_FALSE(mailbox.lastMessage(to).has_value());
                continue;
            }
            QFile file(QDir(folder()).filePath(QStringLiteral("mail-%1.txt").arg(++written)));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            const QString expected = QStringLiteral("To: %1\n"
                                                    "Subject: Your code to join the company · "
                                                    "Mai%2Subject: Trading 貿易\n\n")
                                         .arg(address, c.shown);
            EXPECT_TRUE(QString::fromUtf8(text).startsWith(expected)) << text.toStdString();
            // Besides the line feeds that end the mail's own four lines, no control character at
            // all, and no format character but one the address itself is kept with.
            EXPECT_EQ(text.count('\n'), 4) << text.toStdString();
            const QString body
                = QString::fromUtf8(text).sliced(QStringLiteral("To: ").size() + address.size());
            for (const char32_t scalar : body.toUcs4()) {
                const QChar::Category category = QChar::category(scalar);
                EXPECT_TRUE(scalar == U'\n'
                            || (category != QChar::Other_Control && category != QChar::Other_Format
                                && category != QChar::Separator_Line
                                && category != QChar::Separator_Paragraph))
                    << int(scalar);
            }
            // The kept message, which the test hook answers with, is as plain as the file.
            const auto message = mailbox.lastMessage(address);
            ASSERT_TRUE(message.has_value());
            EXPECT_EQ(message->to, address);
            EXPECT_TRUE(message->subject.endsWith(
                QStringLiteral("Mai%1Subject: Trading 貿易").arg(c.shown)));
        }
    }
}

} // namespace
