// Receipts: upload, download by the members who may see them.
#include "BookkeepingService.h"

#include "ReceiptType.h"
#include "RequestChecks.h"
#include "ServiceError.h"

#include "rules/ShownName.h"

namespace {

constexpr qsizetype kMaxReceiptBytes = 10 * 1024 * 1024;
// Within the file name a file system keeps, whatever a reader counts as characters.
constexpr qsizetype kMaxNameUnits = 255;

} // namespace

Attachment BookkeepingService::uploadAttachment(const Session &session, const Upload &request)
{
    const Context ctx = context(session);
    // The name is shown on the receipt card of every member who sees the record.
    const QString needsName = QStringLiteral("A receipt needs a file name.");
    const QString name
        = RequestChecks::checkedName(request.name, ShownName::kReceiptName, needsName);
    if (name.size() > kMaxNameUnits)
        throw ServiceError::invalidInput(needsName);
    const auto decoded = QByteArray::fromBase64Encoding(request.dataBase64.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw ServiceError::invalidInput(QStringLiteral("The receipt data is not Base64."));
    if (decoded.decoded.size() > kMaxReceiptBytes)
        throw ServiceError(413, QStringLiteral("attachment_too_large"),
                           QStringLiteral("A receipt holds at most 10 MiB."));
    if (!ReceiptType::matches(request.mime, decoded.decoded))
        throw ServiceError(415, QStringLiteral("unsupported_attachment"),
                           QStringLiteral("Only PDF, JPEG, PNG and HEIC files are kept."));
    checkUnlinkedRoom(ctx.company, ctx.member.id, decoded.decoded.size());

    Attachment attachment;
    attachment.id = newID("att");
    attachment.name = name;
    attachment.mime = request.mime;
    attachment.byteCount = decoded.decoded.size();
    const QDateTime uploaded = m_clock.now();
    attachment.createdAt = ServiceClock::timestamp(uploaded);
    ctx.company.attachments.append(attachment);
    ctx.company.attachmentData.insert(attachment.id, decoded.decoded);
    ctx.company.unlinkedReceipts.add(attachment.id, ctx.member.id, attachment.byteCount,
                                     uploaded.toMSecsSinceEpoch());
    return attachment;
}

BookkeepingService::AttachmentFile BookkeepingService::attachmentFile(const Session &session,
                                                                      const QString &attachmentID)
{
    const Context ctx = context(session);
    const Attachment *attachment = ctx.company.attachment(attachmentID);
    bool visible = false;
    if (attachment && attachment->transactionID) {
        // A linked receipt is seen by whoever may see one of the accounts its entry touches.
        if (const LedgerTransaction *t = ctx.company.transaction(*attachment->transactionID)) {
            for (const LedgerLeg &leg : t->legs)
                visible = visible || ctx.member.can(QStringLiteral("view"), leg.accountID);
        }
    } else if (attachment) {
        visible = ctx.company.unlinkedReceipts.uploader(attachmentID) == ctx.member.id;
    }
    // Receipts the member may not see answer like unknown ones.
    if (!visible)
        throw ServiceError::notFound(QStringLiteral("Attachment"));
    return { attachment->mime, ctx.company.attachmentData.value(attachmentID) };
}
