#pragma once

#include "model/CompanyChoice.h"
#include "model/InvitationPreview.h"
#include "model/PendingCompanyRegistration.h"

#include <QList>
#include <QString>

#include <optional>

// The local state of one presentation of the company access sheet. Codes and names go to the
// service exactly as typed; the checks below only decide which buttons are enabled.
struct CompanyAccessForm
{
    QList<CompanyChoice> companies;
    QString code;
    QString companyName;
    // One id for every application sent from this presentation, so a retry is recognised.
    QString companyRequestID = newRequestID();
    std::optional<InvitationPreview> invitation;
    std::optional<PendingCompanyRegistration> pending;
    bool busy = false;
    std::optional<QString> error;

    // A code of blanks is still a code; the service answers for it.
    [[nodiscard]] bool canPreview() const { return !code.isEmpty(); }
    // Blanks at the ends do not make a name, and a name holding a control character is refused
    // (NameFieldRule).
    [[nodiscard]] bool canApply() const;
    // The error under the company name field; none while the name may be sent, or is blank.
    [[nodiscard]] std::optional<QString> companyNameRefusal(const QString &locale) const;
    // Any edit of the code makes an earlier preview stale.
    void setCode(const QString &typed);

    // The current company is the snapshot's; without a snapshot no company is current.
    [[nodiscard]] static bool isCurrent(const CompanyChoice &choice,
                                        const std::optional<QString> &currentCompanyID);
    // A random UUID in upper-case hexadecimal, 8-4-4-4-12, without braces.
    [[nodiscard]] static QString newRequestID();
};
