#include "model/SnapshotHead.h"
#include "model/JsonCodec.h"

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

// The text of one generated record.
QByteArray recordText(const QString &id)
{
    return "{\"id\":\"" + id.toUtf8()
        + "\",\"kind\":\"expense\",\"date\":\"2026-03-01\",\"note\":\"row " + id.toUtf8()
        + "\",\"legs\":[{\"accountID\":\"A\",\"amount\":\"1.00\"}]}";
}

// An answer shaped as the service writes it: a head whose balance moves with every record, the
// transactions, and members after them.
QByteArray fullAnswer(const QByteArray &company, int balance, const QStringList &ids,
                      const QByteArray &separator = ",")
{
    QByteArrayList records;
    for (const QString &id : ids)
        records.append(recordText(id));
    return "{\"company\":{\"id\":\"" + company
        + "\",\"name\":\"Co\"},\"currentMember\":{\"id\":\"M1\"},\"accounts\":[{\"id\":\"A\","
          "\"balances\":{\"EUR\":"
        + QByteArray::number(balance) + "}}],\"transactions\":[" + records.join(separator)
        + "],\"attachments\":[],\"capital\":{\"shares\":3}}";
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

TEST(SnapshotHeadTest, AnAnswerReadFromItsChangesReadsAsAWholeRead)
{
    // One import's answers in turn, each read by one reader after the answers before it (so
    // mostly from where it differs from the last) and by a new reader that knows the same ids
    // (so whole): both must report the same.
    const QStringList base{ "a1", "b2", "c3", "d4", "e5", "f6", "g7", "h8" };
    QStringList grown = base;
    grown.append("n1");
    QStringList middle = grown;
    middle.insert(4, "n2");
    QStringList removed = middle;
    removed.removeAll("e5");
    QStringList front = removed;
    front.removeFirst();
    front.prepend("n3");
    struct Step
    {
        const char *what;
        QByteArray answer;
        QByteArray company;
        QStringList unseen;
    };
    QByteArray changedNote = fullAnswer("C1", 96, middle);
    changedNote.replace("\"row d4\"", "\"row d4, corrected\"");
    QByteArray longerHead = fullAnswer("C1", 93, front);
    longerHead.replace("\"accounts\":[", "\"accounts\":[{\"id\":\"B\",\"balances\":{}},");
    QByteArray frontEdited = fullAnswer("C1", 94, front);
    frontEdited.replace("\"row n3\"", "\"row n3, corrected\"");
    QByteArray receiptAdded = fullAnswer("C1", 91, front + QStringList{ "n4", "n6" });
    receiptAdded.replace("\"attachments\":[]", "\"attachments\":[{\"id\":\"r1\"}]");
    QByteArray duplicateKind = fullAnswer("C1", 92, front + QStringList{ "n5" });
    duplicateKind.replace("\"kind\":\"expense\",\"date\":\"2026-03-01\",\"note\":\"row n5\"",
                          "\"kind\":\"expense\",\"date\":\"2026-03-01\",\"note\":\"row n5\","
                          "\"kind\":\"income\"");
    const QList<Step> steps{
        { "the first answer", fullAnswer("C1", 100, base), "C1", {} },
        { "added at the end", fullAnswer("C1", 99, grown), "C1", { "n1" } },
        { "added in the middle", fullAnswer("C1", 98, middle), "C1", { "n2" } },
        { "the same answer again", fullAnswer("C1", 98, middle), "C1", {} },
        { "a record changed in the middle", changedNote, "C1", {} },
        { "a record removed", fullAnswer("C1", 95, removed), "C1", {} },
        { "the first record replaced", fullAnswer("C1", 94, front), "C1", { "n3" } },
        { "the first record changed, the head not", frontEdited, "C1", {} },
        { "another company's books", fullAnswer("C2", 94, front), "C2", {} },
        { "a longer head", longerHead, "C1", {} },
        { "spaces between the records",
          fullAnswer("C1", 93, front + QStringList{ "n4" }, " ,\n "),
          "C1",
          { "n4" } },
        { "a record naming its kind twice", duplicateKind, "C1", { "n5" } },
        { "a receipt after the list", receiptAdded, "C1", { "n6" } },
        { "everything but one removed", fullAnswer("C1", 91, { "n3" }), "C1", {} },
        { "every record new", fullAnswer("C1", 90, { "x1", "x2" }), "C1", { "x1", "x2" } },
    };
    QSet<QByteArray> known{ "a1", "b2", "c3", "d4", "e5", "f6", "g7", "h8" };
    SnapshotHead::Reader reader(known);
    for (const Step &step : steps) {
        SnapshotHead::Reader whole(known);
        const SnapshotHead expected = whole.read(step.answer);
        const SnapshotHead head = reader.read(step.answer);
        EXPECT_EQ(unseenIds(head), step.unseen) << step.what;
        EXPECT_EQ(unseenIds(expected), step.unseen) << step.what;
        ASSERT_EQ(head.unseen.size(), expected.unseen.size()) << step.what;
        for (qsizetype i = 0; i < head.unseen.size(); ++i) {
            EXPECT_EQ(head.unseen[i].kind, expected.unseen[i].kind) << step.what;
            EXPECT_EQ(head.unseen[i].date, expected.unseen[i].date) << step.what;
            EXPECT_EQ(head.unseen[i].note, expected.unseen[i].note) << step.what;
        }
        EXPECT_EQ(head.companyID, QString::fromUtf8(step.company)) << step.what;
        EXPECT_EQ(expected.companyID, QString::fromUtf8(step.company)) << step.what;
        EXPECT_EQ(head.memberID, QStringLiteral("M1")) << step.what;
        for (const SnapshotHead::Entry &entry : head.unseen)
            known.insert(entry.id.toUtf8());
    }
}

TEST(SnapshotHeadTest, AFaultyChangeFailsAsInAWholeRead)
{
    // Each answer shares all but a little with the accepted one before it; the little is
    // broken, and the answer fails as a whole read fails it. The reader then still reads the
    // next answer against the last one it accepted.
    const QStringList ids{ "a1", "b2", "c3", "d4" };
    // A space before the first record, which a change may replace.
    const QByteArray accepted
        = fullAnswer("C1", 100, ids).replace("\"transactions\":[", "\"transactions\":[ ");
    const QByteArray added = fullAnswer("C1", 99, ids + QStringList{ "n1" })
                                 .replace("\"transactions\":[", "\"transactions\":[ ");
    const auto edited = [&](QByteArray from, const QByteArray &before, const QByteArray &after) {
        EXPECT_TRUE(from.contains(before)) << before.constData();
        return from.replace(before, after);
    };
    const struct
    {
        const char *what;
        QByteArray answer;
    } faults[]{
        { "a new record whose note is a number", edited(added, "\"row n1\"", "7") },
        { "a new record without its kind",
          edited(added,
                 "\"kind\":\"expense\",\"date\":\"2026-03-01\","
                 "\"note\":\"row n1\"",
                 "\"date\":\"2026-03-01\",\"note\":\"row n1\"") },
        { "a new record whose id is a number", edited(added, "\"id\":\"n1\"", "\"id\":1") },
        { "a record in the middle without an id",
          edited(added, "{\"id\":\"c3\"", "{\"ident\":\"c3\"") },
        { "a company without an id", edited(added, "{\"id\":\"C1\"", "{\"ident\":\"C1\"") },
        { "a member that is not an object", edited(added, "{\"id\":\"M1\"}", "\"M1\"") },
        { "transactions that are not a list",
          edited(added, "\"transactions\":[", "\"transactions\":{\"x\":[") },
        { "a stray byte between two records",
          edited(added, "},{\"id\":\"c3\"", "}x,{\"id\":\"c3\"") },
        { "a stray byte before the first record, the head unchanged",
          edited(accepted, "\"transactions\":[ ", "\"transactions\":[x") },
        { "an unclosed text in a new record", edited(added, "\"row n1\"", "\"row n1") },
    };
    for (const auto &fault : faults) {
        SnapshotHead::Reader whole(QSet<QByteArray>{ "a1", "b2", "c3", "d4" });
        EXPECT_THROW((void)whole.read(fault.answer), Json::DecodeError) << fault.what;
        SnapshotHead::Reader reader(QSet<QByteArray>{ "a1", "b2", "c3", "d4" });
        ASSERT_TRUE(reader.read(accepted).unseen.isEmpty()) << fault.what;
        EXPECT_THROW((void)reader.read(fault.answer), Json::DecodeError) << fault.what;
        EXPECT_EQ(unseenIds(reader.read(added)), QStringList{ "n1" }) << fault.what;
    }
}

} // namespace
