/*
 * Builds the display texts of one transaction's receipt from a ledger snapshot. The gates run
 * first and leave through one shared throw, so no document is begun for a refused caller. After
 * that the record and the member's name come through the visibility functions, and account names
 * are looked up in the filtered snapshot instead of the full one.
 */
#include "receipts/TransactionReceiptDocument.h"

#include "foundation/L.h"
#include "period/LedgerDatePresentation.h"
#include "service/APIError.h"
#include "shared/LedgerRowText.h"
#include "shared/LedgerSignedAmount.h"
#include "shared/RecordedTime.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QTimeZone>

#include <algorithm>

namespace {

const QString kReceiptMissingValue = QStringLiteral("\u2014");

[[noreturn]] void refuseReceipt()
{
    throw APIError(403, APIErrorCode::kForbidden, QString());
}

} // namespace

TransactionReceiptDocument TransactionReceiptDocument::make(const LedgerSnapshot &snapshot,
                                                            const QString &id,
                                                            const QString &locale, bool exporting)
{
    // A company without any approval status passes; a status that is present must be exactly
    // "approved".
    if (snapshot.company.approvalStatus
        && *snapshot.company.approvalStatus != QLatin1String("approved"))
        refuseReceipt();
    if (!snapshot.currentMember.active)
        refuseReceipt();
    // Without the export right a member can still get the receipt for display, since this gate
    // counts only while exporting.
    if (exporting && !snapshot.currentMember.canExport())
        refuseReceipt();
    const std::optional<LedgerTransaction> visible = overviewVisibleTransaction(id, snapshot);
    if (!visible)
        refuseReceipt();
    const LedgerTransaction &transaction = *visible;
    const LedgerSnapshot memberView = overviewVisibleSnapshot(snapshot);
    const L words{ locale };

    TransactionReceiptDocument document;
    document.companyID = snapshot.company.id;
    document.memberID = snapshot.currentMember.id;
    document.userID = snapshot.currentMember.userID;
    document.recordID = transaction.id;
    document.company = snapshot.company.name;
    document.title = LedgerRowText(transaction, memberView, locale, QString(), QString(),
                                   LedgerFlowDirection::all)
                         .title;
    document.date = LedgerDatePresentation::day(transaction.date, locale);
    // A reversal that was itself reversed reads as reversed: that is what holds now.
    if (transaction.reversedBy)
        document.status = words(QStringLiteral("reversed"));
    else if (transaction.reversalOf)
        document.status = words(QStringLiteral("reversal"));
    for (const LedgerLeg &leg : transaction.legs) {
        Line line;
        // The currency is part of the id because one account can have legs in several: account
        // "a1" with EUR and USD gives "a1:EUR" and "a1:USD".
        line.id = leg.accountID + QLatin1Char(':') + leg.currency;
        const auto account
            = std::find_if(memberView.accounts.cbegin(), memberView.accounts.cend(),
                           [&](const Account &candidate) { return candidate.id == leg.accountID; });
        // A leg on an account missing from the member's view keeps its line and amount, but a
        // general word stands in for the name.
        line.account = account != memberView.accounts.cend() ? account->name
                                                             : words(QStringLiteral("accounts"));
        line.amount = ledgerSignedAmount(leg, locale);
        document.lines.append(line);
    }
    document.member
        = overviewVisibleMemberName(transaction.memberID, snapshot).value_or(kReceiptMissingValue);
    // The label depends on the machine's time zone, so documents made from one record in different
    // zones can compare unequal.
    document.recordedAt
        = RecordedTime::label(transaction.createdAt, locale, QTimeZone::systemTimeZone())
              .value_or(kReceiptMissingValue);
    document.note = transaction.note;
    document.reference = transaction.externalReference.value_or(QString());
    document.locale = locale;
    return document;
}
