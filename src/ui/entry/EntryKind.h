#pragma once

#include <QString>

// The kinds of entry the form records, as the commands name them.
namespace EntryKind {

inline const QString expense = QStringLiteral("expense");
inline const QString income = QStringLiteral("income");
inline const QString transfer = QStringLiteral("transfer");
inline const QString exchange = QStringLiteral("exchange");
inline const QString refund = QStringLiteral("refund");
inline const QString opening = QStringLiteral("opening");

} // namespace EntryKind
