#pragma once

#include "model/LedgerSnapshot.h"
#include "model/TransactionInput.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One problem of an import file: the record number (the header is record 1) and an issue key
// that the import page turns into a text. A file of the largest accepted size may hold millions
// of refused rows, and the plan holds every one: an issue is eight bytes, its key's text shared by
// all issues of that key.
struct LedgerImportIssue
{
    // The issue keys, in the order the checks run.
    enum class Key : quint8 {
        encoding,
        csv,
        header,
        columns,
        date,
        dateOrder,
        beforeStart,
        type,
        account,
        currency,
        amount,
        category,
        permission,
        targetAccount,
        sameAccount,
        targetCurrency,
        targetAmount,
        empty,
    };

    int line = 0;
    Key key = Key::columns;

    // The key as the import page looks it up: "columns", "amount", ...
    [[nodiscard]] const QString &message() const;

    friend bool operator==(const LedgerImportIssue &, const LedgerImportIssue &) = default;
};

// The commands an import file turns into and the problems found, both in file order. Only a plan
// without a single issue is sent: an import is all or nothing.
struct LedgerImportPlan
{
    QList<TransactionInput> inputs;
    QList<LedgerImportIssue> issues;
    // The record number each input came from, parallel to `inputs`, so that a run can name the
    // lines the service already held.
    QList<int> inputLines;

    void addIssue(int line, LedgerImportIssue::Key key) { issues.append({ line, key }); }
    [[nodiscard]] bool isValid() const { return !inputs.isEmpty() && issues.isEmpty(); }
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
