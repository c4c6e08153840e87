#pragma once

#include "AnswerText.h"

#include "model/LedgerSnapshot.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// Encodes the service's snapshot answers. A large company's answer is tens of megabytes, nearly
// all of it the transaction list, and a change mostly only adds to that list. The encoder keeps
// each company's encoded transactions in blocks of a fixed number of records, beside copies of
// the records each block was made from; a block whose records all still equal their copies is
// handed out again as it is (shared, not copied) as a piece of the answer, and a changed block
// copies the text of its unchanged records. Equality, not a change notice, decides, so no write
// of the service can leave a stale record behind.
// A whole answer is also kept for its company, member and service revision: a read that nothing
// changed since is answered with the same bytes.
class SnapshotEncoder
{
public:
    // Records per block: small enough that redoing the last block for an added record copies
    // little, large enough that an answer is a few dozen pieces.
    static constexpr qsizetype kBlockRecords = 1024;

    [[nodiscard]] AnswerText encode(const LedgerSnapshot &snapshot);

    // The answer kept for this company and member at `revision`, or an empty one.
    [[nodiscard]] AnswerText keptAnswer(const QString &companyID, const QString &memberID,
                                        quint64 revision) const;
    void keepAnswer(const QString &companyID, const QString &memberID, quint64 revision,
                    AnswerText answer);

private:
    // The text of the records from `first` on (kBlockRecords of them, fewer in the last block),
    // each after a "," but the list's very first; where each record's text ends in it; and the
    // records as they were encoded.
    struct Block
    {
        QByteArray text;
        QList<qsizetype> ends;
        QList<LedgerTransaction> records;
    };
    // One company's transactions as encoded last.
    struct EncodedRecords
    {
        QList<Block> blocks;
        quint64 lastUse = 0;
    };
    [[nodiscard]] EncodedRecords &recordsOf(const QString &companyID);
    // Brings the kept blocks up to `transactions` and adds them to `out` as pieces.
    static void appendTransactions(EncodedRecords &kept,
                                   const QList<LedgerTransaction> &transactions, AnswerText &out);
    // Makes `block` the text of `count` records of `transactions` from `first` on, reusing the
    // text of the records that equal the ones it was made from.
    static void updateBlock(Block &block, const QList<LedgerTransaction> &transactions,
                            qsizetype first, qsizetype count);

    struct KeptAnswer
    {
        quint64 revision = 0;
        AnswerText text;
    };

    // Past this many companies the one encoded longest ago is forgotten (each holds a copy of its
    // records and their text).
    static constexpr int kMaxCompanies = 4;
    QHash<QString, EncodedRecords> m_records; // company id -> its encoded transactions
    QHash<QString, KeptAnswer> m_answers; // company id + member id -> the last answer read
    quint64 m_uses = 0;
};
