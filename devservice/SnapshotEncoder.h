#pragma once

#include "model/LedgerSnapshot.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// Encodes the service's snapshot answers. A large company's answer is tens of megabytes, nearly
// all of it the transaction list, and a change mostly only adds to that list: the encoder keeps
// each company's encoded transactions beside copies of the records they were made from, and a
// record still equal to its copy is copied as bytes instead of being encoded again. Equality,
// not a change notice, decides, so no write of the service can leave a stale record behind.
// A whole answer is also kept for its company, member and service revision: a read that nothing
// changed since is answered with the same bytes.
class SnapshotEncoder
{
public:
    [[nodiscard]] QByteArray encode(const LedgerSnapshot &snapshot);

    // The answer kept for this company and member at `revision`, or an empty array.
    [[nodiscard]] QByteArray keptAnswer(const QString &companyID, const QString &memberID,
                                        quint64 revision) const;
    void keepAnswer(const QString &companyID, const QString &memberID, quint64 revision,
                    QByteArray answer);

private:
    // One company's transactions as encoded last: the answer that holds them, where their
    // array begins and where each record's text ends in it, and the records as they were.
    struct EncodedRecords
    {
        QByteArray answer;
        qsizetype start = 0;
        QList<qsizetype> ends;
        QList<LedgerTransaction> records;
        quint64 lastUse = 0;
    };
    [[nodiscard]] EncodedRecords &recordsOf(const QString &companyID);
    // Writes the transaction list as a JSON array at the end of `out`.
    static void appendTransactions(EncodedRecords &kept,
                                   const QList<LedgerTransaction> &transactions, QByteArray &out);

    struct KeptAnswer
    {
        quint64 revision = 0;
        QByteArray bytes;
    };

    // Past this many companies the one encoded longest ago is forgotten (each holds a copy of its
    // records and their text).
    static constexpr int kMaxCompanies = 4;
    QHash<QString, EncodedRecords> m_records; // company id -> its encoded transactions
    QHash<QString, KeptAnswer> m_answers; // company id + member id -> the last answer read
    quint64 m_uses = 0;
};
