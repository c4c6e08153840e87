#pragma once

#include "model/LedgerSnapshot.h"
#include "model/TransactionInput.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One problem of an import file: the record number (the header is record 1) and an issue key
// that the import page turns into a text.
struct LedgerImportIssue
{
    int line = 0;
    QString message;

    friend bool operator==(const LedgerImportIssue &, const LedgerImportIssue &) = default;
};

// The commands an import file turns into and the problems found, both in file order. Only a plan
// without a single issue is sent: an import is all or nothing.
struct LedgerImportPlan
{
    // Of the issues only the first are kept, in full, and the rest counted: a file of a million
    // bad lines needs no million texts to be refused, and no page lists more than these.
    static constexpr qsizetype keptIssues = 100;

    QList<TransactionInput> inputs;
    // The first keptIssues issues.
    QList<LedgerImportIssue> issues;
    // Every issue found, the kept ones included.
    qsizetype issueCount = 0;
    // The record number each input came from, parallel to `inputs`, so that a run can name the
    // lines the service already held.
    QList<int> inputLines;

    // Counts an issue of the record `line`, keeping it while fewer than keptIssues are kept.
    void addIssue(int line, const char *key)
    {
        if (issues.size() < keptIssues)
            issues.append(LedgerImportIssue{ line, QString::fromLatin1(key) });
        ++issueCount;
    }
    [[nodiscard]] bool isValid() const { return !inputs.isEmpty() && issueCount == 0; }
};

namespace LedgerImportCSV {

// Checks every row of a file against the snapshot's accounts, categories, currencies, start
// date and the member's rights, without the service. Never throws: every problem is an issue.
[[nodiscard]] LedgerImportPlan plan(const QByteArray &data, const LedgerSnapshot &snapshot);

// The idempotency key of a row: the first 16 bytes of SHA-256 over the company id, U+0000 and
// the row identity, marked as version 5 and RFC 4122 variant, in lower-case 8-4-4-4-12 form.
// Keys sent earlier for the same rows were made this way, so it must never change.
[[nodiscard]] QString deterministicUUID(const QString &companyID, const QString &rowIdentity);

} // namespace LedgerImportCSV
