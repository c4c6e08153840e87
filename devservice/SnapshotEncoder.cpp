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
    // except the transaction list, whose text comes from encodedTransactions.
    QByteArray out;
    out.append('{');
    const auto append = [&](const auto &field) {
        const auto &member = snapshot.*field.member;
        QByteArray value;
        if constexpr (Json::IsOptional<std::remove_cvref_t<decltype(member)>>::value) {
            if (!member)
                return; // an absent optional is never written
            value = Json::encode(*member);
        } else if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>,
                                            QList<LedgerTransaction>>) {
            value = encodedTransactions(snapshot.company.id, member);
        } else {
            value = Json::encode(member);
        }
        if (out.size() > 1)
            out.append(',');
        // Field names are plain ASCII identifiers: nothing in them needs escaping.
        out.append('"').append(field.key.data(), qsizetype(field.key.size())).append("\":");
        out.append(value);
    };
    std::apply([&](const auto &...field) { (append(field), ...); }, LedgerSnapshot::jsonFields());
    out.append('}');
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

QByteArray SnapshotEncoder::encodedTransactions(const QString &companyID,
                                                const QList<LedgerTransaction> &transactions)
{
    if (!m_records.contains(companyID) && m_records.size() >= kMaxCompanies) {
        const auto oldest = std::min_element(
            m_records.cbegin(), m_records.cend(),
            [](const EncodedRecords &a, const EncodedRecords &b) { return a.lastUse < b.lastUse; });
        m_records.erase(oldest);
    }
    EncodedRecords &kept = m_records[companyID];
    kept.lastUse = ++m_uses;

    QByteArray array;
    array.reserve(std::max(kept.array.size(), qsizetype(2)) + 1024);
    array.append('[');
    QList<qsizetype> ends; // where each record's text ends in `array`
    ends.reserve(transactions.size());
    // Records equal to their kept copy are copied in runs: the texts of the records from `run`
    // up to a changed one lie in one piece of the old array.
    const qsizetype reusable = std::min(transactions.size(), kept.records.size());
    qsizetype run = 0;
    const auto copyRun = [&](qsizetype end) {
        if (run >= end)
            return;
        if (array.size() > 1)
            array.append(',');
        const qsizetype from = run == 0 ? 1 : kept.ends.at(run - 1) + 1;
        const qsizetype shift = array.size() - from;
        array.append(kept.array.constData() + from, kept.ends.at(end - 1) - from);
        for (qsizetype i = run; i < end; ++i)
            ends.append(kept.ends.at(i) + shift);
    };
    for (qsizetype i = 0; i < transactions.size(); ++i) {
        const LedgerTransaction &record = transactions.at(i);
        if (i < reusable && record == kept.records.at(i))
            continue;
        copyRun(std::min(i, reusable));
        if (array.size() > 1)
            array.append(',');
        array.append(Json::encode(record));
        ends.append(array.size());
        if (i < kept.records.size())
            kept.records[i] = record;
        else
            kept.records.append(record);
        run = i + 1;
    }
    copyRun(reusable);
    array.append(']');
    kept.records.resize(transactions.size());
    kept.array = array;
    kept.ends = std::move(ends);
    return array;
}
