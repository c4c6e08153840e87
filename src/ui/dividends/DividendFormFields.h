#pragma once

#include "dividends/DividendActionFormModel.h"
#include "shared/CommandSheet.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QVBoxLayout;

// The words of the dividend sheets, from the dividend table.
struct DividendFormWords
{
    QString locale;

    [[nodiscard]] QString operator()(const char *key) const;
};

// The field groups of the dividend action sheet: an allocation, a money movement, a correction,
// and the summaries of a held command. A group writes the model's drafts as the member types,
// then calls `hooks.edited`; a choice that changes what else is offered calls `hooks.rebuild`.
namespace DividendFormFields {

// Shown where a record the sheet names is out of sight.
inline const QString kDash = QStringLiteral("—");

// The period, the total and the participants' ratios, with the preview of the split they make
// (DividendAllocationFields.cpp).
[[nodiscard]] SheetFieldGroup *allocation(DividendActionFormModel &model,
                                          const SheetFieldHooks &hooks);
// The recipient, the records a payment, offset or return settles, the fund account and the
// amount (DividendMovementFields.cpp).
[[nodiscard]] SheetFieldGroup *movement(DividendActionFormModel &model,
                                        const SheetFieldHooks &hooks);
// The reversal of a movement, with its reason, or the cancellation of an allocation
// (DividendCorrectionFields.cpp).
[[nodiscard]] SheetFieldGroup *correction(DividendActionFormModel &model,
                                          const SheetFieldHooks &hooks);
// A held allocation and a held movement, from the command itself (DividendHeldSummary.cpp).
[[nodiscard]] SheetFieldGroup *heldAllocation(const DividendActionFormModel &model,
                                              const DividendAllocationPreview &allocation);
[[nodiscard]] SheetFieldGroup *heldMovement(const DividendActionFormModel &model,
                                            const DividendCommand &command,
                                            const SheetFieldHooks &hooks);

// The currency picker of the allocation and the movements: a choice rebuilds the fields.
[[nodiscard]] QWidget *currencyPicker(DividendActionFormModel &model, const SheetFieldHooks &hooks);
// The amount typed in the chosen currency, under `label`.
[[nodiscard]] QWidget *amountField(DividendActionFormModel &model, const QString &label,
                                   const SheetFieldHooks &hooks);
// Widens a filled combo box by the few points its style draws the text narrower than it asks
// for: a text without slack of its own (a Chinese date) lost its last glyph.
QComboBox *fitted(QComboBox *box);

} // namespace DividendFormFields

// A rounded box on the page background: the fund account and amount of a money movement.
class DividendFundBox : public QWidget
{
public:
    DividendFundBox();
    [[nodiscard]] QVBoxLayout *column() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
