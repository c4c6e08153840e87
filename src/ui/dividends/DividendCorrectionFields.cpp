// The dividend sheet's corrections: the reversal of a movement, the cancellation of an allocation.
#include "dividends/DividendFormFields.h"

#include "money/Money.h"
#include "shared/CapitalComponents.h"
#include "shared/DividendSharedViews.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace DividendFormFields {

// Shows the corrected movement with a box for the reason, or else the corrected allocation with a
// hint only; with neither, the group comes back without fields. It is created without a parent, so
// the caller takes it over.
SheetFieldGroup *correction(DividendActionFormModel &model, const SheetFieldHooks &hooks)
{
    const DividendFormWords words{ model.locale() };
    auto *fields = new SheetFieldGroup(12);
    QVBoxLayout *layout = fields->column();
    // Amounts show in the corrected record's own currency.
    if (const auto movement = model.correctedMovement()) {
        layout->addWidget(new DividendMetric(
            words(movement->kind.toLatin1().constData()),
            Money::format(movement->amountMinor, movement->currency, words.locale), true));
        QPlainTextEdit *reason = CommandSheet::textArea(words("reason"));
        reason->setObjectName(QStringLiteral("dividendReason"));
        // Filled before the signal is connected, so the initial text does not count as an edit.
        reason->setPlainText(model.state().note);
        // The model is captured by reference and must outlive the connection, which ends at the
        // latest with the sheet given as context. The note is stored before edited() runs, so that
        // hook already sees the new text.
        QObject::connect(reason, &QPlainTextEdit::textChanged, hooks.sheet,
                         [&model, reason, hooks] {
                             model.state().note = reason->toPlainText();
                             hooks.edited();
                         });
        layout->addWidget(reason);
        layout->addWidget(
            CapitalTextStyle::label(words("correctHint"), CapitalTextStyle::Role::caption, true));
    } else if (const auto batch = model.correctedBatch()) {
        layout->addWidget(new DividendMetric(
            batch->period, Money::format(batch->amountMinor, batch->currency, words.locale), true));
        layout->addWidget(
            CapitalTextStyle::label(words("cancelHint"), CapitalTextStyle::Role::caption, true));
    }
    return fields;
}

} // namespace DividendFormFields
