#include "capital/CapitalFormFields.h"

#include "shared/CapitalCopy.h"
#include "shared/DividendsCopy.h"

#include <QComboBox>
#include <QSignalBlocker>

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
    return contribution(model, hooks);
}

SheetFieldGroup *group(int spacing)
{
    auto *fields = new SheetFieldGroup(spacing);
    fields->setObjectName(QStringLiteral("capitalGroup"));
    return fields;
}

void offer(QComboBox *box, const QList<std::pair<QString, QString>> &choices,
           const QString &current, int fallback)
{
    const QSignalBlocker block(box);
    bool same = box->count() == choices.size();
    for (int i = 0; same && i < box->count(); ++i)
        same = box->itemText(i) == choices[i].first
            && box->itemData(i).toString() == choices[i].second;
    if (!same) {
        box->clear();
        for (const auto &[label, value] : choices)
            box->addItem(label, value);
    }
    const int chosen = box->findData(current);
    box->setCurrentIndex(chosen >= 0 ? chosen : fallback);
}

void fillCurrencies(const CapitalActionFormModel &model, QComboBox *box)
{
    QList<std::pair<QString, QString>> choices;
    for (const QString &code : model.currencyChoices())
        choices.append({ code, code });
    offer(box, choices, model.state().currency, -1);
}

} // namespace CapitalFormFields
