#include "SnapshotEncoder.h"

#include "model/JsonCodec.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <type_traits>

namespace {

QString answerKey(const QString &companyID, const QString &memberID)
{
    return companyID + QChar(u'\n') + memberID;
}

} // namespace

QByteArray SnapshotEncoder::encode(const LedgerSnapshot &snapshot)
{
    // The snapshot's members in the order of its field table, each value encoded by the codec,
    // except the transaction list, which appendTransactions writes into the answer itself: that
    // list is nearly all of a large answer, and copying it once more costs as much as the rest.
    QByteArray out;
    EncodedRecords &kept = recordsOf(snapshot.company.id);
    out.reserve(kept.answer.size() + 4096);
    out.append('{');
    const auto append = [&](const auto &field) {
        const auto &member = snapshot.*field.member;
        using Member = std::remove_cvref_t<decltype(member)>;
        if constexpr (Json::IsOptional<Member>::value) {
            if (!member)
                return; // an absent optional is never written
        }
        if (out.size() > 1)
            out.append(',');
        // Field names are plain ASCII identifiers: nothing in them needs escaping.
        out.append('"').append(field.key.data(), qsizetype(field.key.size())).append("\":");
        if constexpr (Json::IsOptional<Member>::value)
            out.append(Json::encode(*member));
        else if constexpr (std::is_same_v<Member, QList<LedgerTransaction>>)
            appendTransactions(kept, member, out);
        else
            out.append(Json::encode(member));
    };
    std::apply([&](const auto &...field) { (append(field), ...); }, LedgerSnapshot::jsonFields());
    out.append('}');
    // Shared, not copied: the next answer reads the texts of unchanged records from this one.
    kept.answer = out;
    return out;
}

QByteArray SnapshotEncoder::keptAnswer(const QString &companyID, const QString &memberID,
                                       quint64 revision) const
{
    const auto kept = m_answers.constFind(answerKey(companyID, memberID));
    return kept != m_answers.cend() && kept->revision == revision ? kept->bytes : QByteArray();
}

void SnapshotEncoder::keepAnswer(const QString &companyID, const QString &memberID,
                                 quint64 revision, QByteArray answer)
{
    // Answers of an earlier revision can never be given again.
    for (auto it = m_answers.begin(); it != m_answers.end();)
        it = it->revision == revision ? std::next(it) : m_answers.erase(it);
    m_answers.insert(answerKey(companyID, memberID), { revision, std::move(answer) });
}

SnapshotEncoder::EncodedRecords &SnapshotEncoder::recordsOf(const QString &companyID)
{
    if (!m_records.contains(companyID) && m_records.size() >= kMaxCompanies) {
        const auto oldest = std::min_element(
            m_records.cbegin(), m_records.cend(),
            [](const EncodedRecords &a, const EncodedRecords &b) { return a.lastUse < b.lastUse; });
        m_records.erase(oldest);
    }
    EncodedRecords &kept = m_records[companyID];
    kept.lastUse = ++m_uses;
    return kept;
}

void SnapshotEncoder::appendTransactions(EncodedRecords &kept,
                                         const QList<LedgerTransaction> &transactions,
                                         QByteArray &out)
{
    const qsizetype start = out.size(); // where the array's "[" lies in `out`
    out.append('[');
    QList<qsizetype> ends; // where each record's text ends in `out`
    ends.reserve(transactions.size());
    // Records equal to their kept copy are copied in runs: the texts of the records from `run`
    // up to a changed one lie in one piece of the kept answer.
    const qsizetype reusable = std::min(transactions.size(), kept.records.size());
    qsizetype run = 0;
    const auto copyRun = [&](qsizetype end) {
        if (run >= end)
            return;
        if (out.size() > start + 1)
            out.append(',');
        const qsizetype from = run == 0 ? kept.start + 1 : kept.ends.at(run - 1) + 1;
        const qsizetype shift = out.size() - from;
        out.append(kept.answer.constData() + from, kept.ends.at(end - 1) - from);
        for (qsizetype i = run; i < end; ++i)
            ends.append(kept.ends.at(i) + shift);
    };
    for (qsizetype i = 0; i < transactions.size(); ++i) {
        const LedgerTransaction &record = transactions.at(i);
        if (i < reusable && record == kept.records.at(i))
            continue;
        copyRun(std::min(i, reusable));
        if (out.size() > start + 1)
            out.append(',');
        out.append(Json::encode(record));
        ends.append(out.size());
        if (i < kept.records.size())
            kept.records[i] = record;
        else
            kept.records.append(record);
        run = i + 1;
    }
    copyRun(reusable);
    out.append(']');
    kept.records.resize(transactions.size());
    kept.start = start;
    kept.ends = std::move(ends);
}
