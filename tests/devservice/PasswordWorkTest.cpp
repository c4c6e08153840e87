// Password work is shared by connection: the connections with tasks waiting each get one started
// in turn, whatever order the tasks came in, and the tasks a connection leaves behind when it
// goes are dropped before they start (a started one is carried out). Tasks are let go one at a
// time, so the order they finish in is the order they were taken.
#include "PasswordWork.h"

#include <QList>
#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PasswordWorkTest : public ::testing::Test
{
protected:
    // Queues a task for `owner`, named `name` in `finished` (done) or `dropped`.
    void queue(const QObject *owner, const QString &name)
    {
        work.run(
            owner, PasswordTask::hash(QStringLiteral("a password 1")),
            [this, name](const PasswordOutcome &outcome) {
                EXPECT_FALSE(outcome.hash.digest.isEmpty());
                finished.append(name);
            },
            [this, name] { dropped.append(name); });
    }
    // Lets one task start and waits until it has finished.
    void runOne()
    {
        const qsizetype before = finished.size();
        work.release(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() > before; }, 30000));
    }

    PasswordWork work;
    QStringList finished;
    QStringList dropped;
};

TEST_F(PasswordWorkTest, ConnectionsGetATaskEachInTurn)
{
    QObject a;
    QObject b;
    QObject c;
    work.setHeld(true);
    for (const char *name : { "a1", "a2", "a3" })
        queue(&a, QString::fromLatin1(name));
    queue(&b, QStringLiteral("b1"));
    queue(&c, QStringLiteral("c1"));
    EXPECT_EQ(work.waiting(), 5);
    for (int i = 0; i < 3; ++i)
        runOne();
    // b comes back while a still has a task waiting: it queues behind a.
    queue(&b, QStringLiteral("b2"));
    for (int i = 0; i < 3; ++i)
        runOne();
    EXPECT_EQ(finished, QStringList({ "a1", "b1", "c1", "a2", "b2", "a3" }));
    EXPECT_EQ(work.waiting(), 0);
    EXPECT_TRUE(dropped.isEmpty());
}

TEST_F(PasswordWorkTest, TheWaitingTasksOfAConnectionThatWentAreDropped)
{
    auto a = std::make_unique<QObject>();
    auto b = std::make_unique<QObject>();
    QObject c;
    work.setHeld(true);
    queue(a.get(), QStringLiteral("a1"));
    queue(a.get(), QStringLiteral("a2"));
    queue(b.get(), QStringLiteral("b1"));
    queue(&c, QStringLiteral("c1"));
    work.release(1); // a1 starts
    a.reset();
    b.reset();
    EXPECT_EQ(dropped, QStringList({ "a2", "b1" }));
    EXPECT_EQ(work.waiting(), 1);
    // The task already started is carried out all the same, and the turn passes to c.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 30000));
    runOne();
    EXPECT_EQ(finished, QStringList({ "a1", "c1" }));
    EXPECT_EQ(work.waiting(), 0);
}

} // namespace
