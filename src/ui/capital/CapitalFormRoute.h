#pragma once

#include <QString>
#include <QUuid>

// What opens the capital action form: the action and the records it concerns. A fresh id per
// opening; an empty text means none.
struct CapitalFormRoute
{
    QUuid id = QUuid::createUuid();
    QString action{}; // "contribute", "reverse", "setParticipant", "setBaseline", "setOwnership",
                      // "copyOwnershipToDividends"
    QString participantID{};
    QString currency{};
    QString contributionID{};
};

namespace CapitalAction {
inline const QString kContribute = QStringLiteral("contribute");
inline const QString kReverse = QStringLiteral("reverse");
inline const QString kSetParticipant = QStringLiteral("setParticipant");
inline const QString kSetBaseline = QStringLiteral("setBaseline");
inline const QString kSetOwnership = QStringLiteral("setOwnership");
inline const QString kCopyOwnership = QStringLiteral("copyOwnershipToDividends");
} // namespace CapitalAction
