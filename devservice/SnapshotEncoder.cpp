#include "SnapshotEncoder.h"

#include "model/JsonCodec.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <type_traits>
#include <utility>

namespace {

QString answerKey(const QString &companyID, const QString &memberID)
{
    return companyID + QChar(u'\n') + memberID;
}

template <class T> struct IsList : std::false_type
{
};
template <class T> struct IsList<QList<T>> : std::true_type
{
};

// Equal values. A text or list that still lies in the same memory as the one it is compared
// with is equal without reading it: the kept copies of a large company's records share nearly
// all of their texts with the company's own, and reading them all for every answer cost more
// than the rest of the encoding.
template <class T> bool sameValue(const T &a, const T &b)
{
    if constexpr (Json::IsOptional<T>::value) {
        return bool(a) == bool(b) && (!a || sameValue(*a, *b));
    } else if constexpr (std::is_same_v<T, QString> || IsList<T>::value) {
        return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
    } else {
        return a == b;
    }
}

// True when the two records are written as the same text: every field the codec writes equal.
bool sameRecord(const LedgerTransaction &a, const LedgerTransaction &b)
{
    return std::apply(
        [&](const auto &...field) { return (sameValue(a.*field.member, b.*field.member) && ...); },
        LedgerTransaction::jsonFields());
}

} // namespace

AnswerText SnapshotEncoder::encode(const LedgerSnapshot &snapshot)
{
    // The snapshot's members in the order of its field table, each value encoded by the codec,
    // except the transaction list, whose blocks go into the answer as pieces of their own: that
    // list is nearly all of a large answer, and copying it costs as much as the rest.
    AnswerText answer;
    QByteArray out; // the text after the last piece
    out.append('{');
    bool first = true;
    const auto append = [&](const auto &field) {
        const auto &member = snapshot.*field.member;
        using Member = std::remove_cvref_t<decltype(member)>;
        if constexpr (Json::IsOptional<Member>::value) {
            if (!member)
                return; // an absent optional is never written
        }
        if (!std::exchange(first, false))
            out.append(',');
        // Field names are plain ASCII identifiers: nothing in them needs escaping.
        out.append('"').append(field.key.data(), qsizetype(field.key.size())).append("\":");
        if constexpr (Json::IsOptional<Member>::value) {
            out.append(Json::encode(*member));
        } else if constexpr (std::is_same_v<Member, QList<LedgerTransaction>>) {
            out.append('[');
            answer.append(std::exchange(out, {}));
            appendTransactions(recordsOf(snapshot.company.id), member, answer);
            out.append(']');
        } else {
            out.append(Json::encode(member));
        }
    };
    std::apply([&](const auto &...field) { (append(field), ...); }, LedgerSnapshot::jsonFields());
    out.append('}');
    answer.append(std::move(out));
    return answer;
}

AnswerText SnapshotEncoder::keptAnswer(const QString &companyID, const QString &memberID,
                                       quint64 revision) const
{
    const auto kept = m_answers.constFind(answerKey(companyID, memberID));
    return kept != m_answers.cend() && kept->revision == revision ? kept->text : AnswerText();
}

void SnapshotEncoder::keepAnswer(const QString &companyID, const QString &memberID,
                                 quint64 revision, AnswerText answer)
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
                                         AnswerText &out)
{
    // Block b always holds the records from b * kBlockRecords on, so a block's text begins with
    // "," exactly when it is not the first, whatever the list's length.
    const qsizetype count = transactions.size();
    kept.blocks.resize((count + kBlockRecords - 1) / kBlockRecords);
    for (qsizetype b = 0; b < kept.blocks.size(); ++b) {
        const qsizetype first = b * kBlockRecords;
        Block &block = kept.blocks[b];
        updateBlock(block, transactions, first, std::min(kBlockRecords, count - first));
        out.append(block.text);
    }
}

void SnapshotEncoder::updateBlock(Block &block, const QList<LedgerTransaction> &transactions,
                                  qsizetype first, qsizetype count)
{
    const qsizetype comparable = std::min(count, block.records.size());
    qsizetype same = 0; // the records at the block's start still equal to their copies
    while (same < comparable && sameRecord(transactions.at(first + same), block.records.at(same)))
        ++same;
    if (same == count && block.records.size() == count)
        return; // the text stays as it is, shared with the answers that hold it
    // A new array: the old text may still be on its way out in an earlier answer.
    QByteArray text;
    text.reserve(block.text.size() + 1024);
    QList<qsizetype> ends;
    ends.reserve(count);
    if (same > 0) {
        text.append(block.text.constData(), block.ends.at(same - 1));
        ends.append(block.ends.first(same));
    }
    for (qsizetype i = same; i < count; ++i) {
        const LedgerTransaction &record = transactions.at(first + i);
        if (first + i > 0)
            text.append(',');
        if (i < block.records.size() && sameRecord(record, block.records.at(i))) {
            // Its kept text runs from after the "," that ends the record before (or that leads
            // the block) to its end.
            const qsizetype from = i > 0 ? block.ends.at(i - 1) + 1 : (first > 0 ? 1 : 0);
            text.append(block.text.constData() + from, block.ends.at(i) - from);
        } else {
            text.append(Json::encode(record));
        }
        ends.append(text.size());
    }
    block.text = std::move(text);
    block.ends = std::move(ends);
    block.records = transactions.mid(first, count);
}
