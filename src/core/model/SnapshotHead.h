#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

// What an import reads of each snapshot answer before it sends the next row: whose books the
// answer holds, and the transactions in it that were not seen before. Building every record of a
// large company's snapshot costs many times this reading, so the import leaves the whole decode
// to the moments it installs a snapshot.
struct SnapshotHead
{
    // The fields of a transaction that tell which row recorded it.
    struct Entry
    {
        QString id;
        QString kind;
        QString date;
        QString note;
    };

    QString companyID; // company.id
    QString memberID; // currentMember.id
    QList<Entry> unseen; // the transactions whose id `seen` lacks, in the answer's order

    // Reads the heads of one answer after another. A snapshot of a large company is tens of
    // megabytes: the reader keeps its parser from one answer to the next instead of asking for
    // (and faulting in) that much fresh memory for each. It also keeps the last answer it
    // accepted (shared, not copied): an answer that differs from it in a few places is read
    // from those places only (see SnapshotHead.cpp).
    class Reader
    {
    public:
        // `known`: the ids of the transactions seen before the first answer.
        explicit Reader(QSet<QByteArray> known = {});
        ~Reader();
        Reader(const Reader &) = delete;
        Reader &operator=(const Reader &) = delete;

        // Throws Json::DecodeError unless the answer is a JSON object whose company and current
        // member have text ids and whose transactions are objects with a text id (and, for
        // those not seen before, a text kind, date and note). `unseen` holds the transactions
        // whose id is neither known nor in an answer read before; an answer that throws
        // changes nothing.
        [[nodiscard]] SnapshotHead read(const QByteArray &answer);

    private:
        // The answer read from where it differs from the last one, or nothing when that cannot
        // be shown to read the same as a whole read; never throws.
        [[nodiscard]] std::optional<SnapshotHead> readChanges(const QByteArray &answer);
        [[nodiscard]] SnapshotHead readWhole(const QByteArray &answer);

        struct Buffers;
        std::unique_ptr<Buffers> m_buffers;
    };
};
