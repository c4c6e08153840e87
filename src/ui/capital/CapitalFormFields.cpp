/*
 * Chooses and prepares the fields the capital sheet shows. A pending command takes precedence over
 * the route's action, so its read-only summary replaces the editable group for as long as it is
 * held. The editable groups share the model and the `hooks`, while `CapitalFormWords` looks each
 * key up in one of two text tables for its one locale.
 */
#include "capital/CapitalFormFields.h"

#include "shared/CapitalCopy.h"
#include "shared/DividendsCopy.h"

#include <QComboBox>

QString CapitalFormWords::capital(const char *key) const
{
    return CapitalCopy::text(QString::fromLatin1(key), locale);
}

QString CapitalFormWords::dividends(const char *key) const
{
    return DividendsCopy::text(QString::fromLatin1(key), locale);
}

namespace CapitalFormFields {

SheetFieldGroup *forState(CapitalActionFormModel &model, const SheetFieldHooks &hooks)
{
    const CapitalFormState &state = model.state();
    const QString &action = model.route().action;
    if (state.pending)
        return held(model, *state.pending);
    if (action == CapitalAction::kSetParticipant)
        return participant(model, hooks);
    if (action == CapitalAction::kSetBaseline)
        return baseline(model, hooks);
    if (action == CapitalAction::kSetOwnership || action == CapitalAction::kCopyOwnership)
        return ownership(model, hooks);
    if (action == CapitalAction::kReverse)
        return reversal(model, hooks);
    // Whatever action is left, an empty or unknown one included, gets the contribution fields.
    return contribution(model, hooks);
}

SheetFieldGroup *group(int spacing)
{
    auto *fields = new SheetFieldGroup(spacing);
    fields->setObjectName(QStringLiteral("capitalGroup"));
    return fields;
}

void fillCurrencies(const CapitalActionFormModel &model, QComboBox *box)
{
    QList<std::pair<QString, QString>> choices;
    // The code fills both halves of the choice.
    for (const QString &code : model.currencyChoices())
        choices.append({ code, code });
    CommandSheet::offer(box, choices, model.state().currency, -1);
}

} // namespace CapitalFormFields
