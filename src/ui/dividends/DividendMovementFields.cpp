// The dividend sheet's money movements: an advance, a payment, an offset and a return.
#include "dividends/DividendFormFields.h"

#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerNameChooser.h"
#include "foundation/LedgerTextSize.h"
#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "shared/CapitalComponents.h"
#include "shared/EntryWords.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A picker that offers "choose" before its records. Its choices hold what members typed (names,
// allocation periods): it asks for its longest choice's width but narrows with its sheet. A
// choice that ends in a figure (an allocation's day, an advance's amount) wraps there rather
// than lose the figure to an ellipsis.
enum class Choices { names, endingInFigures };

// The first entry carries an empty string as its data, so index 0 means that nothing is chosen and
// choosing it again writes an empty id to the drafts. Callers add their records after it, each
// with its id as data, which puts the first record at index 1.
QComboBox *picker(const char *name, const DividendFormWords &words,
                  Choices choices = Choices::names)
{
    auto *box = choices == Choices::names ? new LedgerNameChooser : new LedgerWrappingChooser;
    box->setObjectName(QLatin1String(name));
    box->addItem(words("choose"), QString());
    return box;
}

// Callers run this before they connect the box. Setting the index emits currentIndexChanged, so
// with the handler already in place a mere refill would write the drafts and start another
// rebuild.
void select(QComboBox *box, const QString &value)
{
    // findData gives -1 for an id that is no longer offered, and index -1 would leave the box
    // blank. With two records the second id gives index 2, and an id that has gone gives max(0,
    // -1) = 0, the "choose" entry.
    box->setCurrentIndex(std::max(0, box->findData(value)));
}

// A picker whose choice writes `field` of the drafts and rebuilds the fields: the choice changes
// which records and limits the others offer.
void choosing(QComboBox *box, DividendActionFormModel &model, QString DividendFormState::*field,
              const SheetFieldHooks &hooks)
{
    // The sheet is the connection's context, so the handler ends with the sheet. The hooks are
    // copied into the lambda because the caller's reference need not outlast this call, while the
    // model is held by reference and must outlive the box.
    QObject::connect(box, &QComboBox::currentIndexChanged, hooks.sheet,
                     [&model, box, field, hooks] {
                         // The entry's data is written, not its text: two records may read alike,
                         // and "choose" has to come out as an empty id.
                         model.state().*field = box->currentData().toString();
                         // The rebuild comes last, as the new fields are made from the drafts just
                         // written. Nothing after it may touch the box, which belongs to the
                         // fields being rebuilt.
                         hooks.rebuild();
                     });
}

// A route that names a participant fixes the recipient and the row only shows the name; otherwise
// the row offers everyone the model lists.
QWidget *recipientRow(DividendActionFormModel &model, const SheetFieldHooks &hooks)
{
    const DividendFormState &state = model.state();
    const DividendFormWords words{ model.locale() };
    const QList<DividendParticipant> people = model.people();
    if (model.route().participantID.isEmpty()) {
        QComboBox *box = picker("dividendParticipantBox", words);
        for (const DividendParticipant &p : people)
            box->addItem(p.name, p.id);
        select(box, state.participantID);
        // This picker does not use choosing(): the choice goes through the model's setParticipant,
        // not straight into a field of the drafts.
        QObject::connect(box, &QComboBox::currentIndexChanged, hooks.sheet, [&model, box, hooks] {
            model.setParticipant(box->currentData().toString());
            hooks.rebuild();
        });
        return new CapitalReadOnlyRow(words("recipient"), box);
    }
    // The dash stays where the drafts' participant is not among the people listed.
    QString name = DividendFormFields::kDash;
    for (const DividendParticipant &p : people) {
        if (p.id == state.participantID)
            name = p.name;
    }
    return new CapitalReadOnlyRow(words("recipient"), name);
}

// Without a batch in the route the row offers the eligible batches, each as its month and its day.
// A batch fixed by the route is shown by its month alone.
QWidget *batchRow(DividendActionFormModel &model, const DividendState *book,
                  const SheetFieldHooks &hooks)
{
    const DividendFormState &state = model.state();
    const DividendFormWords words{ model.locale() };
    const QString &locale = words.locale;
    if (model.route().batchID.isEmpty()) {
        QComboBox *box = picker("dividendBatchBox", words, Choices::endingInFigures);
        for (const DividendBatch &b : model.eligibleBatches())
            box->addItem(LedgerDatePresentation::month(b.period, locale) + QStringLiteral(" · ")
                             + LedgerDatePresentation::day(b.date, locale),
                         b.id);
        select(box, state.batchID);
        choosing(box, model, &DividendFormState::batchID, hooks);
        return new CapitalReadOnlyRow(words("batch"), box);
    }
    QString value = DividendFormFields::kDash;
    // A fixed batch is looked up among all the book's batches, not just the eligible ones, so it
    // keeps its month even where it could not be picked. Without a book, or without a match, the
    // dash stays.
    if (book) {
        for (const DividendBatch &b : book->batches) {
            if (b.id == state.batchID)
                value = LedgerDatePresentation::month(b.period, locale);
        }
    }
    return new CapitalReadOnlyRow(words("batch"), value);
}

// A fixed advance is shown in its own currency.
QWidget *advanceRow(DividendActionFormModel &model, const DividendState *book,
                    const SheetFieldHooks &hooks)
{
    const DividendFormState &state = model.state();
    const DividendFormWords words{ model.locale() };
    const QString &locale = words.locale;
    std::optional<DividendMovement> fixed;
    // The route decides whether the advance is fixed, but the lookup goes by the id in the drafts,
    // so the two have to agree. If the book is absent or lacks that movement, `fixed` stays empty
    // and the row falls through to the picker, where the batch row would show a dash.
    if (!model.route().advanceID.isEmpty() && book) {
        for (const DividendMovement &m : book->movements) {
            if (m.id == state.advanceID)
                fixed = m;
        }
    }
    if (fixed) {
        return new CapitalReadOnlyRow(
            words("advanceRecord"),
            LedgerDatePresentation::day(fixed->date, locale) + QStringLiteral(" · ")
                + Money::format(fixed->amountMinor, fixed->currency, locale));
    }
    QComboBox *box = picker("dividendAdvanceBox", words, Choices::endingInFigures);
    for (const DividendMovement &m : model.eligibleAdvances())
        box->addItem(LedgerDatePresentation::day(m.date, locale) + QStringLiteral(" · ")
                         + Money::format(m.amountMinor, state.currency, locale),
                     m.id);
    select(box, state.advanceID);
    choosing(box, model, &DividendFormState::advanceID, hooks);
    return new CapitalReadOnlyRow(words("advanceRecord"), box);
}

// The fund account with its balance, above the amount.
QWidget *fundBox(DividendActionFormModel &model, const SheetFieldHooks &hooks)
{
    // The box holds the account picker, then the balance of the chosen account, then the amount
    // field.
    const DividendFormState &state = model.state();
    const DividendFormWords words{ model.locale() };
    auto *box = new DividendFundBox;
    auto *label
        = CapitalTextStyle::nameLabel(words("account"), CapitalTextStyle::Role::subheadline);
    label->setForegroundRole(QPalette::PlaceholderText);
    QComboBox *accounts = picker("dividendAccountBox", words);
    // The visible label is a separate widget, so the picker needs the name itself for screen
    // readers.
    accounts->setAccessibleName(words("account"));
    // The list is fetched once and serves both the picker and the balance below it, so the two
    // cannot differ.
    const QList<Account> usable = model.usableAccounts();
    for (const Account &a : usable)
        accounts->addItem(a.name, a.id);
    select(accounts, state.accountID);
    choosing(accounts, model, &DividendFormState::accountID, hooks);
    // The label centres on the picker's height beside it; the picker moves under the label where
    // its longest name does not fit beside it.
    label->setMinimumHeight(accounts->sizeHint().height());
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    box->column()->addWidget(new LedgerAdaptivePair(label, accounts, 8, 6));
    for (const Account &a : usable) {
        // Only the chosen account gets a balance line. While "choose" stands no id matches, and
        // the box goes straight from the picker to the amount.
        if (a.id != state.accountID)
            continue;
        // An account with no entry for the currency shows a dash, which keeps it apart from one
        // whose balance in that currency is zero.
        const QString balance = a.balances.contains(state.currency)
            ? Money::format(a.balances.value(state.currency), state.currency, words.locale)
            : DividendFormFields::kDash;
        auto *value = CapitalTextStyle::label(balance, CapitalTextStyle::Role::caption, true);
        value->setFont(LedgerTextSize::monospacedDigits(value->font()));
        value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        box->column()->addWidget(new LedgerAdaptivePair(
            CapitalTextStyle::label(words("available"), CapitalTextStyle::Role::caption, true),
            value, 12, 6));
    }
    box->column()->addWidget(DividendFormFields::amountField(model, words("amount"), hooks));
    return box;
}

} // namespace

namespace DividendFormFields {

// Builds the whole group from the drafts as they stand now; the action and the route decide which
// rows appear. An offset, for one, gets the recipient, the currency, the batch and the advance,
// then the amount, the limit if there is one, and its hint.
SheetFieldGroup *movement(DividendActionFormModel &model, const SheetFieldHooks &hooks)
{
    const DividendFormState &state = model.state();
    const DividendActionRoute &route = model.route();
    const QString action = model.action();
    const DividendFormWords words{ model.locale() };
    const DividendState *book = model.book();
    auto *fields = new SheetFieldGroup(12);
    QVBoxLayout *layout = fields->column();

    layout->addWidget(recipientRow(model, hooks));
    // An advance may always choose its currency.
    if (route.currency.isEmpty() || action == DividendAction::kAdvance)
        layout->addWidget(currencyPicker(model, hooks));
    else
        layout->addWidget(new CapitalReadOnlyRow(
            words("currency"), EntryWords::currency(state.currency, words.locale)));
    // A payment and an offset both settle a batch; an offset also names the advance it uses, so it
    // alone passes this test and the next.
    if (action == DividendAction::kPay || action == DividendAction::kApply)
        layout->addWidget(batchRow(model, book, hooks));
    if (action == DividendAction::kReturn || action == DividendAction::kApply)
        layout->addWidget(advanceRow(model, book, hooks));
    // The fund box already contains the amount field, so the other branch adds that field alone.
    // Adding it in both cases would give the sheet two.
    if (DividendAction::movesMoney(action))
        layout->addWidget(fundBox(model, hooks));
    else
        layout->addWidget(amountField(model, words("amount"), hooks));

    // The most that may be paid, offset or returned, and the offset's hint.
    if (const std::optional<qint64> most = model.limit()) {
        // The model gives no limit in some states, and then the line is left out rather than shown
        // as zero.
        auto *value = CapitalTextStyle::label(Money::format(*most, state.currency, words.locale),
                                              CapitalTextStyle::Role::caption, true);
        value->setObjectName(QStringLiteral("dividendLimit"));
        value->setFont(LedgerTextSize::monospacedDigits(value->font()));
        value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        layout->addWidget(new LedgerAdaptivePair(
            CapitalTextStyle::label(action == DividendAction::kPay ? words("outstanding")
                                                                   : words("remaining"),
                                    CapitalTextStyle::Role::caption, true),
            value, 12, 6));
    }
    if (action == DividendAction::kApply)
        layout->addWidget(
            CapitalTextStyle::label(words("applyHint"), CapitalTextStyle::Role::caption, true));
    return fields;
}

} // namespace DividendFormFields
