#pragma once

#include <QtGlobal>

class BookkeepingService;
struct CompanyState;

// Fills a company with many generated entries spread over several years and all of its
// accounts, for measuring the service and the client on a large ledger.
namespace LargeSeed {

// Appends `count` incomes, expenses, transfers and exchanges, recorded by `memberID`. Balances
// are followed while generating, so none goes below zero.
void fill(BookkeepingService &service, CompanyState &company, const QString &memberID,
          qint64 count);

} // namespace LargeSeed
