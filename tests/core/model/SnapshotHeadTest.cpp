#include "model/JsonCodec.h"
#include "model/SnapshotHead.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// An answer of a company whose transactions carry these ids, in this order.
QByteArray answerListing(const QStringList &ids)
{
    QByteArray records;
    for (const QString &id : ids) {
        if (!records.isEmpty())
            records += ',';
        records += "{\"id\":\"" + id.toUtf8() + "\",\"kind\":\"expense\",\"date\":\"2026-03-0"
            + QByteArray::number(int(id.size() % 9) + 1) + "\",\"note\":\"row " + id.toUtf8()
            + "\",\"legs\":[{\"accountID\":\"A\",\"amount\":\"1.00\"}]}";
    }
    return "{\"company\":{\"id\":\"C1\",\"name\":\"Co\"},\"currentMember\":{\"id\":\"M1\"},"
           "\"transactions\":["
        + records + "]}";
}

QStringList unseenIds(const SnapshotHead &head)
{
    QStringList ids;
    for (const SnapshotHead::Entry &entry : head.unseen)
        ids.append(entry.id);
    return ids;
}

TEST(SnapshotHeadTest, ReportsOnlyTheIdsNeitherKnownNorInAnEarlierAnswer)
{
    // One import's answers in turn. Each step lists the answer's ids and the ids it should
    // report as new; the list moves in the ways a service's books can: a record added anywhere,
    // one gone, the order changed.
    struct Step
    {
        QStringList answer;
        QStringList unseen;
    };
    const QList<Step> steps{
        { { "a", "b", "c" }, {} },
        { { "a", "n1", "b", "c" }, { "n1" } }, // added in the middle
        { { "n2", "a", "n1", "b", "c" }, { "n2" } }, // added at the front
        { { "n2", "a", "b", "c", "n3" }, { "n3" } }, // one gone, one added at the end
        { { "c", "b", "n3", "a", "n2", "n4" }, { "n4" } }, // the whole order turned round
        { { "c", "b", "n3", "a", "n2", "n4" }, {} }, // a key replayed: nothing new
        { { "x", "y", "c" }, { "x", "y" } }, // most gone, two new before the rest
    };
    SnapshotHead::Reader reader(QSet<QByteArray>{ "a", "b", "c" });
    for (qsizetype index = 0; index < steps.size(); ++index) {
        const SnapshotHead head = reader.read(answerListing(steps[index].answer));
        EXPECT_EQ(unseenIds(head), steps[index].unseen) << "answer " << index;
        EXPECT_EQ(head.companyID, QStringLiteral("C1"));
        EXPECT_EQ(head.memberID, QStringLiteral("M1"));
    }
}

TEST(SnapshotHeadTest, AnUnseenRecordCarriesWhatTellsWhichRowRecordedIt)
{
    SnapshotHead::Reader reader;
    const SnapshotHead head = reader.read(answerListing({ "abcd" }));
    ASSERT_EQ(head.unseen.size(), 1);
    EXPECT_EQ(head.unseen[0].kind, QStringLiteral("expense"));
    EXPECT_EQ(head.unseen[0].date, QStringLiteral("2026-03-05"));
    EXPECT_EQ(head.unseen[0].note, QStringLiteral("row abcd"));
}

TEST(SnapshotHeadTest, AnAnswerThatFailsChangesNothing)
{
    SnapshotHead::Reader reader(QSet<QByteArray>{ "a" });
    ASSERT_EQ(unseenIds(reader.read(answerListing({ "a", "b" }))), QStringList{ "b" });
    // "c" is read as new before the record without an id fails the answer.
    QByteArray missingID = answerListing({ "a", "c", "b" });
    missingID.replace("{\"id\":\"b\"", "{\"ident\":\"b\"");
    EXPECT_THROW((void)reader.read(missingID), Json::DecodeError);
    EXPECT_THROW((void)reader.read("{\"company\":{\"id\":\"C1\"}"), Json::DecodeError);
    // After the failures the reader still compares with the last answer it accepted.
    EXPECT_EQ(unseenIds(reader.read(answerListing({ "a", "c", "b" }))), QStringList{ "c" });
}

} // namespace
