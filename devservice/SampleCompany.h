#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class BookkeepingService;
struct CompanyState;

// The sample (demo) company: a trading company with accounts in three currencies (one without
// decimals), members in four roles, an employee account, catalog categories and a year of
// varied transactions, in the language of the requested locale. Everything is recorded through
// the same ledger rules as real requests, so every balance holds.
namespace SampleCompany {

// The identities the demo chooser offers: "viewer", "finance", "employee", "owner".
const QStringList &profiles();

struct Result
{
    CompanyState *company = nullptr;
    QHash<QString, QString> memberByProfile; // profile -> member id
};

Result create(BookkeepingService &service, const QString &locale);

// A new sample company of `service` that starts as a copy of `sample` (made by create() and no
// company of the service itself): its own id and creation time, and a new user for each of its
// people; everything else, ids included, is the sample's. Its lists are shared with the sample
// until one of the two changes them (implicit sharing), so the copy costs the small parts only.
Result copy(BookkeepingService &service, const Result &sample);

} // namespace SampleCompany
