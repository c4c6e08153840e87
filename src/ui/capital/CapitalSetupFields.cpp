// The capital sheet's set-up of the book: a participant, the history before the book, ownership.
#include "capital/CapitalFormFields.h"

#include "foundation/DatePickers.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/FieldError.h"
#include "foundation/LedgerNameChooser.h"
#include "model/LedgerDay.h"
#include "period/LedgerClock.h"
#include "period/LedgerPeriod.h"
#include "shared/CapitalComponents.h"
#include "shared/PermissionToggleRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// No link first, then the members a participant may link to, then a link the list no longer
// offers, so that it stays visible.
void fillMembers(const CapitalActionFormModel &model, QComboBox *box, const CapitalFormWords &words)
{
    const QString &linked = model.state().memberID;
    QList<std::pair<QString, QString>> choices{ { words.dividends("unlinked"), QString() } };
    // An empty link counts as offered from the start, because the first choice already carries the
    // empty ID.
    bool offered = linked.isEmpty();
    for (const Member &m : model.linkableMembers()) {
        choices.append({ m.name, m.id });
        offered = offered || m.id == linked;
    }
    // With "m7" linked and only m1 and m2 linkable, a further choice with the ID m7 is added. The
    // member's name is not at hand here, so the choice takes the existing participant's name, or
    // the "choose" text when there is none.
    if (!offered) {
        const std::optional<CapitalParticipant> existing = model.existing();
        choices.append({ existing ? existing->name : words.dividends("choose"), linked });
    }
    CommandSheet::offer(box, choices, linked, 0);
}

// A baseline amount field: ideally `idealWidth` wide beside its participant's name, and as wide
// as the row when the row stacks, however narrow or wide the sheet is.
class BaselineAmountField : public QLineEdit
{
public:
    BaselineAmountField(const QString &text, int idealWidth)
        : QLineEdit(text), m_idealWidth(idealWidth)
    {
    }
    // Replaces only the width; the height stays that of a normal line edit, so it follows the
    // font.
    [[nodiscard]] QSize sizeHint() const override
    {
        return { m_idealWidth, QLineEdit::sizeHint().height() };
    }
    // A minimum width of zero lets the layout squeeze the field below QLineEdit's usual minimum
    // instead of forcing the sheet wider.
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        return { 0, QLineEdit::minimumSizeHint().height() };
    }

private:
    // In pixels, with the text scale already applied by the caller.
    int m_idealWidth;
};

} // namespace

namespace CapitalFormFields {

// Builds the fields for a new or an existing participant. Each control writes straight into the
// model's state, and the follow callback refreshes what can change from outside: the member
// choices and the name's error. The connections hold the model by reference and end with
// hooks.sheet, so the model must live at least as long as that sheet.
SheetFieldGroup *participant(CapitalActionFormModel &model, const SheetFieldHooks &hooks)
{
    CapitalFormState &state = model.state();
    const CapitalFormWords words{ model.locale() };
    SheetFieldGroup *fields = group(16);
    QVBoxLayout *layout = fields->column();

    auto *name = new QLineEdit(state.name);
    name->setObjectName(QStringLiteral("capitalName"));
    // Wide enough for a company's name, not just a person's.
    name->setMinimumWidth(name->fontMetrics().averageCharWidth() * 30);
    // textEdited fires for the user's typing and not for setText(), so only real input reaches the
    // state and counts as an edit.
    QObject::connect(name, &QLineEdit::textEdited, hooks.sheet,
                     [&model, hooks](const QString &text) {
                         model.state().name = text;
                         hooks.edited();
                     });
    layout->addWidget(new CapitalReadOnlyRow(words.capital("name"), name));
    auto *nameProblem = new FieldError;
    nameProblem->setObjectName(QStringLiteral("capitalNameProblem"));
    nameProblem->setMessage(model.nameRefusal());
    layout->addWidget(nameProblem);

    // Members' names run long: the picker narrows to the sheet and ends the chosen one in an
    // ellipsis, while its list shows them whole.
    QComboBox *member = new LedgerNameChooser;
    member->setObjectName(QStringLiteral("capitalMember"));
    // Filled before the handler below is connected, so the first selection is not written back to
    // the state.
    fillMembers(model, member, words);
    const std::optional<CapitalParticipant> existing = model.existing();
    QObject::connect(member, &QComboBox::currentIndexChanged, hooks.sheet, [&model, member] {
        // Stores the choice's data, the member ID, and not the name shown. The unlinked choice
        // gives an empty string.
        model.state().memberID = member->currentData().toString();
    });
    layout->addWidget(new CapitalReadOnlyRow(words.dividends("linkMember"), member));

    // Tests the link the participant already has in the book, not the one picked in this sheet, so
    // the note does not appear just because a member was chosen.
    if (existing && existing->memberID)
        layout->addWidget(CapitalTextStyle::label(words.dividends("lockedIdentity"),
                                                  CapitalTextStyle::Role::caption, true));
    // Archiving is offered only for a participant that already exists; a new one gets no box.
    if (existing) {
        auto *archive = new QCheckBox(words.dividends("archive"));
        archive->setChecked(state.archived);
        QObject::connect(archive, &QCheckBox::toggled, hooks.sheet,
                         [&model](bool on) { model.state().archived = on; });
        layout->addWidget(archive);
    }
    layout->addWidget(CapitalTextStyle::label(words.dividends("participantHint"),
                                              CapitalTextStyle::Role::caption, true));
    // Members join, leave and link to other participants while the sheet is open; the name's
    // error follows what is typed.
    fields->setFollow([&model, member, nameProblem, words] {
        // The captured words are a copy, because the local object is gone by the time this runs.
        // The typed name and the archive box are left alone here.
        fillMembers(model, member, words);
        nameProblem->setMessage(model.nameRefusal());
    });
    return fields;
}

// Builds the currency picker, the through date, one amount per captured participant and the
// confirmation for a zero history. Archived participants get a field too, unlike in ownership().
SheetFieldGroup *baseline(CapitalActionFormModel &model, const SheetFieldHooks &hooks)
{
    CapitalFormState &state = model.state();
    const CapitalFormWords words{ model.locale() };
    SheetFieldGroup *fields = group(12);
    QVBoxLayout *layout = fields->column();

    auto *currencies = new QComboBox;
    currencies->setObjectName(QStringLiteral("capitalCurrency"));
    fillCurrencies(model, currencies);
    QObject::connect(currencies, &QComboBox::currentIndexChanged, hooks.sheet,
                     [&model, currencies] {
                         // The currency has to be in the state before currencyChanged() is called,
                         // as that call takes no argument and can learn the new choice only from
                         // there.
                         model.state().currency = currencies->currentData().toString();
                         // Loads that currency's baseline, and the fields are built anew from it.
                         model.currencyChanged();
                     });
    layout->addWidget(new CapitalReadOnlyRow(words.capital("currency"), currencies));

    // An existing baseline keeps its day, shown as plain text; the date can be picked only while
    // there is no baseline ID.
    if (state.baselineID) {
        layout->addWidget(
            new CapitalReadOnlyRow(words.capital("scope"), ledgerDayID(state.historicalDate)));
    } else {
        auto *date = new QDateEdit(state.historicalDate);
        DatePickers::setUp(date, words.locale);
        // The latest day allowed is today in the ledger's time zone, not the computer's. At 23:30
        // UTC on the 4th, a ledger two hours ahead of UTC already allows the 5th.
        date->setMaximumDate(LedgerClock::now().toTimeZone(LedgerClock::timeZone()).date());
        QObject::connect(date, &QDateEdit::dateChanged, hooks.sheet,
                         [&model](QDate day) { model.state().historicalDate = day; });
        layout->addWidget(new CapitalReadOnlyRow(words.capital("scope"), date));
    }
    // Scales with the text and drops the fraction: at a scale of 1.25 the ideal width is 275.
    const int amountFieldWidth = int(220 * CapitalTextStyle::scale());
    for (const CapitalParticipant &participant : state.capturedPeople) {
        // A participant with no amount yet yields an empty string, so the field shows its "0"
        // placeholder and the state gains no entry until something is typed.
        auto *field
            = new BaselineAmountField(state.amounts.value(participant.id), amountFieldWidth);
        field->setPlaceholderText(QStringLiteral("0"));
        field->setAlignment(Qt::AlignTrailing);
        field->setAccessibleName(participant.name + QLatin1Char(' ') + words.capital("amount"));
        // Copied for the handler, since the loop's reference points into the state's list and may
        // not outlive it.
        const QString id = participant.id;
        QObject::connect(field, &QLineEdit::textEdited, hooks.sheet,
                         [&model, hooks, id](const QString &text) {
                             model.state().amounts[id] = text;
                             hooks.edited();
                         });
        layout->addWidget(new CapitalReadOnlyRow(participant.name, field));
    }
    // The confirmation wraps within the sheet's width at any text size.
    auto *zero = new PermissionToggleRow;
    zero->setObjectName(QStringLiteral("capitalZeroHistory"));
    zero->setTitleStyle(LedgerTextSize::TextStyle::caption);
    zero->setTitle(words.capital("confirmZeroHistory"));
    // Set before the connection below, so showing the stored answer does not count as an edit.
    zero->setOn(state.zeroConfirmed);
    QObject::connect(zero, &PermissionToggleRow::toggled, hooks.sheet, [&model, hooks](bool on) {
        model.state().zeroConfirmed = on;
        hooks.edited();
    });
    layout->addWidget(zero);
    // Refreshes the currency choices alone; amounts being typed are not overwritten.
    fields->setFollow([&model, currencies] { fillCurrencies(model, currencies); });
    return fields;
}

// Serves two actions with one layout: setting ownership gives each active participant an input,
// copying it shows the same ratios as read-only rows. Both end with the total.
SheetFieldGroup *ownership(CapitalActionFormModel &model, const SheetFieldHooks &hooks)
{
    CapitalFormState &state = model.state();
    const CapitalFormWords words{ model.locale() };
    const bool copying = model.route().action == CapitalAction::kCopyOwnership;
    SheetFieldGroup *fields = group(12);
    QVBoxLayout *layout = fields->column();
    layout->addWidget(CapitalTextStyle::label(copying ? words.capital("copyOwnershipHint")
                                                      : words.capital("ownershipHint"),
                                              CapitalTextStyle::Role::caption, true));
    const double scale = CapitalTextStyle::scale();
    for (const CapitalParticipant &participant : state.capturedPeople) {
        // Archived participants get no row, though they remain in the captured list.
        if (participant.archived)
            continue;
        if (copying) {
            // Tells a missing ratio from a stored one: a stored "25" reads "25%", no entry reads
            // "—%".
            const QString text = state.ratios.contains(participant.id)
                ? state.ratios.value(participant.id)
                : QStringLiteral("—");
            auto *ratio = new CapitalReadOnlyRow(participant.name, text + QLatin1Char('%'));
            ratio->setMonospacedDigits();
            layout->addWidget(ratio);
            continue;
        }
        auto *value = new QWidget;
        auto *row = edgeRow(value, 6);
        auto *field = new QLineEdit(state.ratios.value(participant.id));
        field->setPlaceholderText(QStringLiteral("0"));
        field->setAlignment(Qt::AlignTrailing);
        // Fixed, so that the inputs line up in a column; at a text scale of 1.5 this is 144.
        field->setFixedWidth(int(96 * scale));
        field->setAccessibleName(participant.name + QLatin1Char(' ') + words.capital("ownership"));
        const QString id = participant.id;
        QObject::connect(field, &QLineEdit::textEdited, hooks.sheet,
                         [&model, hooks, id](const QString &text) {
                             // Keeps the text as typed under the participant's ID. The percent
                             // sign is a separate label, so it never becomes part of this text.
                             model.state().ratios[id] = text;
                             hooks.edited();
                         });
        row->addWidget(field);
        row->addWidget(new QLabel(QStringLiteral("%")));
        layout->addWidget(new CapitalReadOnlyRow(participant.name, value));
    }
    auto *total = new QLabel;
    total->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    layout->addWidget(new CapitalReadOnlyRow(words.capital("sumRatio"), total));
    layout->addWidget(CapitalTextStyle::label(words.capital("ownershipDateHint"),
                                              CapitalTextStyle::Role::caption, true));
    // The label is created empty and gets its text only here. The total is asked of the model,
    // which the inputs above keep up to date, and not read back from the fields.
    fields->setFollow([&model, total] {
        total->setText(CapitalActionFormModel::percentText(model.ratioTotal()));
    });
    return fields;
}

} // namespace CapitalFormFields
