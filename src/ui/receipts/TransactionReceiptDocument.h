#pragma once

#include "model/LedgerSnapshot.h"

#include <QList>
#include <QString>

// The display-ready content of one transaction's digital receipt, every text already formatted
// for one interface locale. Documents compare by value: the receipt view tells by equality
// whether an image it prepared still shows what the current snapshot says.
struct TransactionReceiptDocument
{
    struct Line
    {
        QString id; // "<accountID>:<currency>"
        QString account;
        QString amount;

        friend bool operator==(const Line &, const Line &) = default;
    };

    // For whom and from what the receipt was made; only the record id is shown.
    QString companyID;
    QString memberID;
    QString userID;
    QString recordID;

    QString company;
    QString title;
    QString date;
    QString status; // "reversed", "reversal" or empty
    QList<Line> lines;
    QString member;
    QString recordedAt;
    QString note;
    QString reference;
    QString locale;

    friend bool operator==(const TransactionReceiptDocument &, const TransactionReceiptDocument &)
        = default;

    // The receipt of transaction `id` as the signed-in member may see it. `exporting` adds the
    // export right to the gates. Every refusal (company not approved, member inactive, no export
    // right while exporting, record absent or invisible) throws the same APIError 403
    // "forbidden" with an empty message, so a caller cannot tell which gate failed.
    [[nodiscard]] static TransactionReceiptDocument
    make(const LedgerSnapshot &snapshot, const QString &id, const QString &locale, bool exporting);
};
