#pragma once

#include "capital/CapitalActionFormModel.h"
#include "shared/CommandSheet.h"

#include <QString>

class QComboBox;

// The words of the capital sheet: its own from the capital table, the ones it shares with the
// dividend sheets from the dividend table.
struct CapitalFormWords
{
    QString locale;

    [[nodiscard]] QString capital(const char *key) const;
    [[nodiscard]] QString dividends(const char *key) const;
};

// The field groups of the capital action sheet, one per kind of action, and the summary shown
// while a command is held. A group writes the model's drafts as the member types, then calls
// `hooks.edited`.
namespace CapitalFormFields {

// The group for the model's action, or the held command's summary while one is held.
[[nodiscard]] SheetFieldGroup *forState(CapitalActionFormModel &model,
                                        const SheetFieldHooks &hooks);

// Money movements (CapitalContributionFields.cpp).
[[nodiscard]] SheetFieldGroup *contribution(CapitalActionFormModel &model,
                                            const SheetFieldHooks &hooks);
[[nodiscard]] SheetFieldGroup *reversal(CapitalActionFormModel &model,
                                        const SheetFieldHooks &hooks);
// The rows of a held command, from the command itself: nothing of it can be changed.
[[nodiscard]] SheetFieldGroup *held(const CapitalActionFormModel &model,
                                    const CapitalCommand &command);

// The book's set-up: participants, history and ownership (CapitalSetupFields.cpp).
[[nodiscard]] SheetFieldGroup *participant(CapitalActionFormModel &model,
                                           const SheetFieldHooks &hooks);
[[nodiscard]] SheetFieldGroup *baseline(CapitalActionFormModel &model,
                                        const SheetFieldHooks &hooks);
[[nodiscard]] SheetFieldGroup *ownership(CapitalActionFormModel &model,
                                         const SheetFieldHooks &hooks);

// A column of the capital sheet's fields, `spacing` points apart.
[[nodiscard]] SheetFieldGroup *group(int spacing);
// Fills `box` with the model's currencies, the chosen one current.
void fillCurrencies(const CapitalActionFormModel &model, QComboBox *box);

} // namespace CapitalFormFields
