#pragma once

#include "model/LedgerSnapshot.h"
#include "shared/NameFieldRule.h"

#include <QString>

#include <optional>

// The company form's name field. The name is read from the company once, when the page first
// appears; later appearances (a narrow window flipping panes, a sheet shown again) keep what was
// typed.
struct CompanyFormState
{
    QString name;
    bool loaded = false;

    // The first appearance takes the company's name (empty without a snapshot).
    void appear(const std::optional<LedgerSnapshot> &snapshot)
    {
        if (loaded)
            return;
        name = snapshot ? snapshot->company.name : QString();
        loaded = true;
    }

    // Whether leaving would drop typing: the exact text against the company's name as it is now.
    [[nodiscard]] bool dirty(const std::optional<LedgerSnapshot> &snapshot) const
    {
        if (!loaded)
            return false;
        return !snapshot || name != snapshot->company.name;
    }

    // Any name that NameFieldRule accepts may be sent, unchanged ones too; it is sent as typed.
    [[nodiscard]] bool canSave() const
    {
        return NameFieldRule::accepts(name, ShownName::kCompanyName);
    }

    // The error under the name field; none while the name may be sent, or is blank.
    [[nodiscard]] std::optional<QString> nameRefusal(const QString &locale) const
    {
        return NameFieldRule::refusal(name, ShownName::kCompanyName, locale);
    }
};
