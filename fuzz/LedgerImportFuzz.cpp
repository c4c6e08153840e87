// Arbitrary bytes as a chosen import file: planning never fails and never loops, every issue
// names a record of the file, at most one issue falls on a row, a plan is either one file-level
// issue or rows, it holds every issue found, and every key has the fixed form
// of a version-5, RFC 4122 identifier. The CSV reader, handed the same text in pieces of any
// size, reads the records it reads from the whole text.
#include "csv/LedgerImportCSV.h"
#include "csv/LedgerImportPlan.h"

#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

const LedgerSnapshot &fuzzCompany()
{
    static const LedgerSnapshot snapshot = [] {
        LedgerSnapshot s;
        s.company.id = "c1";
        s.currentMember.id = "m1";
        s.currentMember.role = "owner";
        s.currentMember.active = true;
        QList<AccountGrant> grants;
        for (const char *name : { "Cash", "Bank", "cash" }) {
            Account a;
            a.id = QString::fromLatin1(name) + "-id";
            a.name = QString::fromLatin1(name);
            a.currencies = { "CNY", "USD" };
            s.accounts.append(a);
            grants.append({ a.id,
                            { "view", "income", "expense", "transferOut", "transferIn", "exchange",
                              "opening" } });
        }
        s.currentMember.accountGrants = grants;
        Category taxi;
        taxi.id = "taxi";
        taxi.kind = "expense";
        taxi.names = { { "en-US", "Taxi" } };
        s.categories = { taxi };
        return s;
    }();
    return snapshot;
}

// The records of `text` handed to a reader in pieces of `piece` characters, or none on a
// ParseError.
std::optional<QList<QStringList>> readInPieces(QStringView text, qsizetype piece)
{
    QList<QStringList> records;
    const LedgerImportCSV::Reader::Take keep = [&records](const LedgerImportCSV::Record &record) {
        if (record.fields.size() != record.fieldCount)
            std::abort();
        records.append(record.fields);
    };
    LedgerImportCSV::Reader reader;
    for (qsizetype at = 0; at < text.size(); at += piece)
        reader.read(text.sliced(at, std::min(piece, text.size() - at)), keep);
    try {
        reader.finish(keep);
    } catch (const LedgerImportCSV::ParseError &) {
        return std::nullopt;
    }
    return records;
}

bool keyForm(const QString &key)
{
    if (key.size() != 36 || key.at(14) != u'5')
        return false;
    const QChar variant = key.at(19);
    if (variant != u'8' && variant != u'9' && variant != u'a' && variant != u'b')
        return false;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key.at(i);
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? c != u'-' : !((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Half of the inputs carry the current header, so the row checks are reached. Most seeds
    // under fuzz/seeds/LedgerImportFuzz start with a line feed (an even byte) for that.
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (size > 0 && data[0] % 2 == 0)
        bytes = LedgerImportCSV::templateText().toUtf8() + bytes.mid(1);
    const LedgerImportPlan plan = LedgerImportCSV::plan(bytes, fuzzCompany());

    if (plan.inputs.size() != plan.inputLines.size())
        std::abort();
    if (plan.inputs.isEmpty() && plan.issues.isEmpty())
        std::abort(); // an empty plan is always reported
    QSet<int> lines;
    QSet<QString> keys;
    for (const LedgerImportIssue &issue : plan.issues) {
        if (issue.line < 1 || lines.contains(issue.line))
            std::abort();
        lines.insert(issue.line);
    }
    for (qsizetype i = 0; i < plan.inputs.size(); ++i) {
        const TransactionInput &input = plan.inputs[i];
        if (plan.inputLines[i] < 2 || lines.contains(plan.inputLines[i]))
            std::abort();
        if (!keyForm(input.idempotencyKey) || keys.contains(input.idempotencyKey))
            std::abort();
        keys.insert(input.idempotencyKey);
        if (input.amountMinor < 1 || !LedgerImportCSV::validDate(input.date))
            std::abort();
    }

    const QString text = QString::fromUtf8(bytes);
    const std::optional<QList<QStringList>> whole = readInPieces(text, text.size() + 1);
    const qsizetype piece = 1 + (size > 1 ? data[1] % 7 : 0);
    if (readInPieces(text, piece) != whole)
        std::abort();
    return 0;
}
