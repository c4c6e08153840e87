#pragma once

#include "model/DemoDescriptor.h"
#include "model/JsonField.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <tuple>

// The company a snapshot describes.
struct Company
{
    QString id{};
    QString name{};
    QList<QString> countries{};
    QList<QString> enabledLocales{};
    QString createdAt{};
    std::optional<DemoDescriptor> demo{};
    // Absent or "approved" lets the store work with the snapshot; every other value refuses it.
    std::optional<QString> approvalStatus{};
    std::optional<QMap<QString, QString>> transactionColors{}; // kind word -> colour id

    friend bool operator==(const Company &, const Company &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "id", &Company::id },
                           Json::Field{ "name", &Company::name },
                           Json::Field{ "countries", &Company::countries },
                           Json::Field{ "enabledLocales", &Company::enabledLocales },
                           Json::Field{ "createdAt", &Company::createdAt },
                           Json::Field{ "demo", &Company::demo },
                           Json::Field{ "approvalStatus", &Company::approvalStatus },
                           Json::Field{ "transactionColors", &Company::transactionColors } };
    }
};
