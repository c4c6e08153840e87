// The dividend sheet's allocation: period, total, the participants' ratios and the preview of the
// split they make.
#include "dividends/DividendFormFields.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerWrappingButton.h"
#include "money/Money.h"
#include "shared/CapitalComponents.h"
#include "shared/DividendSharedViews.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The split the typed ratios make of the typed total, or nothing while either is unreadable.
void fillPreview(const DividendActionFormModel &model, QWidget *host)
{
    // The cast is unchecked, so the host must already carry a vertical box layout; allocation()
    // gives it one with edgeColumn before it registers the follow function that ends up here.
    auto *layout = static_cast<QVBoxLayout *>(host->layout());
    // takeAt hands over just the layout item, and deleting that item does not delete its widget,
    // so both are released separately. deleteLater keeps the old rows alive until control returns
    // to the event loop.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    const auto lines = model.preview();
    // The old rows are already gone at this point, so ratios or a total that stop being readable
    // hide an empty host rather than a stale split.
    host->setVisible(lines.has_value());
    if (!lines)
        return;
    layout->addWidget(dividendRule());
    const DividendFormWords words{ model.locale() };
    auto *section = new DividendSection(words("preview"), 12);
    const QString currency = model.state().currency;
    for (const DividendLine &line : *lines) {
        auto *pair = new LedgerAdaptivePair(
            CapitalTextStyle::nameLabel(line.participantName, CapitalTextStyle::Role::subheadline),
            new CapitalAmount(Money::format(line.amountMinor, currency, words.locale), false), 12,
            6);
        section->addWidget(pair);
    }
    layout->addWidget(section);
}

// One participant's row: the check that includes them and their ratio.
QWidget *ratioRow(DividendActionFormModel &model, const DividendParticipant &participant,
                  const SheetFieldHooks &hooks)
{
    const DividendFormState &state = model.state();
    const DividendFormWords words{ model.locale() };
    // The field may shrink to half of this width on a narrow row: at a text scale of 1.0 it stays
    // between 48 and 96.
    const int ratioWidth = int(96 * CapitalTextStyle::scale());
    const QString id = participant.id;
    // Always a checkbox, whatever the sheet's style. The name is its label: a long one wraps
    // under itself beside the box instead of being cut, and a click anywhere on it toggles the box.
    auto *check = new LedgerWrappingCheckBox(participant.name);
    check->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::body));
    check->setAccessibleName(participant.name);
    check->setObjectName(QStringLiteral("dividendCheck-") + id);
    check->setChecked(state.selectedPeople.contains(id));
    // The text goes in exactly as it was typed, unparsed. An id without an entry gives an empty
    // string, which lets the placeholder show.
    auto *field = new QLineEdit(state.ratios.value(id));
    field->setObjectName(QStringLiteral("dividendRatio-") + id);
    field->setPlaceholderText(QStringLiteral("0"));
    field->setAlignment(Qt::AlignTrailing);
    field->setMaximumWidth(ratioWidth);
    field->setMinimumWidth(ratioWidth / 2);
    field->setAccessibleName(participant.name + QLatin1Char(' ') + words("ratio"));
    // An unticked participant keeps the typed ratio in the state: the toggle below changes
    // selectedPeople and the field's enabled state but not the ratios map, so ticking the box
    // again brings the old figure back.
    field->setEnabled(check->isChecked());
    // The sheet is the context object, so the connection ends with it. The model is held by
    // reference and has to outlive that connection, while the hooks are copied because the
    // parameter is itself a reference.
    QObject::connect(check, &QCheckBox::toggled, hooks.sheet, [&model, hooks, id, field](bool on) {
        if (on)
            model.state().selectedPeople.insert(id);
        else
            model.state().selectedPeople.remove(id);
        // The selection is stored before edited() is called, so whatever that hook recalculates
        // already sees the change.
        field->setEnabled(on);
        hooks.edited();
    });
    // textEdited fires for the user's typing but not for setText, so filling the field from code
    // neither writes to the state nor counts as an edit.
    QObject::connect(field, &QLineEdit::textEdited, hooks.sheet,
                     [&model, hooks, id](const QString &text) {
                         model.state().ratios[id] = text;
                         hooks.edited();
                     });
    auto *trailing = new QWidget;
    auto *row = edgeRow(trailing, 6);
    row->addWidget(field);
    row->addWidget(
        CapitalTextStyle::label(QStringLiteral("%"), CapitalTextStyle::Role::body, true));
    auto *pair = new LedgerAdaptivePair(check, trailing, 12, 6);
    pair->setMinimumHeight(36);
    return pair;
}

} // namespace

namespace DividendFormFields {

// Builds the widgets once and leaves the changing parts to the follow function at the end. The
// edit handlers write raw text into the model's state and call edited(); the sum, warning and
// preview are then derived from the model again, never from the widgets.
SheetFieldGroup *allocation(DividendActionFormModel &model, const SheetFieldHooks &hooks)
{
    const DividendFormWords words{ model.locale() };
    auto *fields = new SheetFieldGroup(12);
    QVBoxLayout *layout = fields->column();

    auto *period = new QLineEdit(model.state().period);
    period->setObjectName(QStringLiteral("dividendPeriod"));
    period->setAccessibleName(words("allocationPeriod"));
    QObject::connect(period, &QLineEdit::textEdited, hooks.sheet,
                     [&model, hooks](const QString &text) {
                         model.state().period = text;
                         hooks.edited();
                     });
    layout->addWidget(new CapitalReadOnlyRow(words("allocationPeriod"), period));
    layout->addWidget(
        CapitalTextStyle::label(words("periodHint"), CapitalTextStyle::Role::caption, true));
    layout->addWidget(currencyPicker(model, hooks));
    layout->addWidget(amountField(model, words("total"), hooks));

    auto *people = new DividendSection(words("participants"), 12);
    for (const DividendParticipant &participant : model.people()) {
        // Archived participants get no row. The rows are fixed when the group is built, and the
        // follow function does not add or remove any, so a changed participant list needs a new
        // group.
        if (!participant.archived)
            people->addWidget(ratioRow(model, participant, hooks));
    }
    QLabel *sum = CapitalTextStyle::label({}, CapitalTextStyle::Role::caption);
    sum->setObjectName(QStringLiteral("dividendRatioSum"));
    sum->setWordWrap(false);
    // Digits of equal width keep the sum from shifting sideways as it changes during typing.
    sum->setFont(LedgerTextSize::monospacedDigits(sum->font()));
    sum->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    people->addWidget(new LedgerAdaptivePair(
        CapitalTextStyle::label(words("ratioSum"), CapitalTextStyle::Role::caption), sum, 12, 6));
    QLabel *warning
        = CapitalTextStyle::label(words("ratioInvalid"), CapitalTextStyle::Role::caption);
    warning->setObjectName(QStringLiteral("dividendRatioWarning"));
    CommandSheet::paintDanger(warning, *hooks.sheet);
    people->addWidget(warning);
    layout->addWidget(people);

    auto *preview = new QWidget;
    preview->setObjectName(QStringLiteral("dividendPreview"));
    edgeColumn(preview, 12);
    layout->addWidget(preview);
    layout->addWidget(
        CapitalTextStyle::label(words("noCash"), CapitalTextStyle::Role::caption, true));

    // The closure keeps plain pointers to three widgets of this group, so it must not run after
    // the group is destroyed.
    fields->setFollow([&model, sum, warning, preview] {
        const auto shares = model.shares();
        qint64 total = 0;
        if (shares) {
            // Ratios are added as whole basis points, which keeps the comparison with 10000 exact:
            // 2500 + 7500 passes, while three shares of 3333 make 9999 and still show the warning.
            for (const DividendShare &share : *shares)
                total += share.ratioBps;
        }
        // Unreadable ratios show a dash, whereas a readable but empty list shows a total of zero;
        // the warning appears in both cases.
        sum->setText(shares ? CommandSheetModel::percentText(total) : kDash);
        warning->setVisible(!shares || shares->isEmpty() || total != 10000);
        fillPreview(model, preview);
    });
    return fields;
}

} // namespace DividendFormFields
