/*
 * Holds the checks and small rules behind the sheet's fields, leaving the company name to
 * NameFieldRule for both the button and the error text.
 */
#include "signin/CompanyAccessForm.h"

#include "shared/NameFieldRule.h"

#include <QUuid>

bool CompanyAccessForm::canApply() const
{
    return NameFieldRule::accepts(companyName, ShownName::kCompanyName);
}

std::optional<QString> CompanyAccessForm::companyNameRefusal(const QString &locale) const
{
    return NameFieldRule::refusal(companyName, ShownName::kCompanyName, locale);
}

void CompanyAccessForm::setCode(const QString &typed)
{
    // Writing the same code back, as CompanyAccessView::setForm does, must not drop the preview.
    if (typed == code)
        return;
    code = typed;
    invitation.reset();
}

bool CompanyAccessForm::isCurrent(const CompanyChoice &choice,
                                  const std::optional<QString> &currentCompanyID)
{
    return currentCompanyID && choice.id == *currentCompanyID;
}

QString CompanyAccessForm::newRequestID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}
