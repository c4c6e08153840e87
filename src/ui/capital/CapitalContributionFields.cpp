// The capital sheet's money movements: a contribution, its reversal, and a held command's summary.
#include "capital/CapitalFormFields.h"

#include "foundation/LedgerNameChooser.h"
#include "money/Money.h"
#include "shared/CapitalComponents.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The model decides which accounts are on offer, so its currency must be up to date before this
// runs. The placeholder comes first and carries an empty id; picking it therefore clears the
// account in the state, because the handler copies the entry's data as it stands.
void fillAccounts(const CapitalActionFormModel &model, QComboBox *box, const QString &choose)
{
    QList<std::pair<QString, QString>> choices{ { choose, QString() } };
    for (const Account &account : model.accounts())
        choices.append({ account.name, account.id });
    CommandSheet::offer(box, choices, model.state().accountID, 0);
}

} // namespace

namespace CapitalFormFields {

// Each control starts from the model's state and writes its change straight back, then calls
// hooks.edited(), so the state is already new when the edit is reported. Participants are filled
// and selected before their signal is connected; otherwise building the form would itself count as
// an edit. The handlers hold the model by reference, so it must outlive them, and naming
// hooks.sheet as their context ends them with the sheet.
SheetFieldGroup *contribution(CapitalActionFormModel &model, const SheetFieldHooks &hooks)
{
    CapitalFormState &state = model.state();
    const CapitalFormWords words{ model.locale() };
    SheetFieldGroup *fields = group(16);
    QVBoxLayout *layout = fields->column();

    QComboBox *people = new LedgerNameChooser;
    people->setObjectName(QStringLiteral("capitalParticipant"));
    people->addItem(words.dividends("choose"), QString());
    for (const CapitalParticipant &participant : state.capturedPeople) {
        // Archived participants are left out, so no new contribution can be picked for them here.
        if (!participant.archived)
            people->addItem(participant.name, participant.id);
    }
    // findData gives -1 when the state's participant is not among the entries, for example because
    // it is archived. Raising that to 0 selects the placeholder, where -1 would leave the box with
    // no selection.
    people->setCurrentIndex(std::max(0, people->findData(state.participantID)));
    QObject::connect(people, &QComboBox::currentIndexChanged, hooks.sheet, [&model, people, hooks] {
        model.state().participantID = people->currentData().toString();
        hooks.edited();
    });
    layout->addWidget(new CapitalReadOnlyRow(words.capital("name"), people));

    auto *currencies = new QComboBox;
    QComboBox *accounts = new LedgerNameChooser;
    currencies->setObjectName(QStringLiteral("capitalCurrency"));
    accounts->setObjectName(QStringLiteral("capitalAccount"));
    fillCurrencies(model, currencies);
    // Another currency offers other accounts.
    QObject::connect(currencies, &QComboBox::currentIndexChanged, hooks.sheet,
                     [&model, currencies, accounts, hooks, choose = words.dividends("choose")] {
                         // The order matters: the model must know the new currency and have
                         // reacted to it before the accounts are refilled, since the refill reads
                         // both the offered accounts and the selected one from the model. The edit
                         // is reported last, once all of them agree.
                         model.state().currency = currencies->currentData().toString();
                         model.currencyChanged();
                         fillAccounts(model, accounts, choose);
                         hooks.edited();
                     });
    layout->addWidget(new CapitalReadOnlyRow(words.capital("currency"), currencies));

    fillAccounts(model, accounts, words.dividends("choose"));
    QObject::connect(accounts, &QComboBox::currentIndexChanged, hooks.sheet,
                     [&model, accounts, hooks] {
                         model.state().accountID = accounts->currentData().toString();
                         hooks.edited();
                     });
    layout->addWidget(new CapitalReadOnlyRow(words.capital("account"), accounts));

    auto *amountRow = new QHBoxLayout;
    amountRow->setContentsMargins(0, 8, 0, 8);
    amountRow->setSpacing(12);
    QLabel *currency = CapitalTextStyle::label(state.currency, CapitalTextStyle::Role::subheadline);
    currency->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::Medium));
    currency->setWordWrap(false);
    QLineEdit *amount = CommandSheet::amountLine(state.amount);
    amount->setObjectName(QStringLiteral("capitalAmount"));
    // textEdited fires for typing but not for setText, so text put in by code is not taken for an
    // edit. The text is kept as typed; nothing is parsed here.
    QObject::connect(amount, &QLineEdit::textEdited, hooks.sheet,
                     [&model, hooks](const QString &text) {
                         model.state().amount = text;
                         hooks.edited();
                     });
    amountRow->addWidget(currency, 0, Qt::AlignBaseline);
    amountRow->addWidget(amount, 1);
    layout->addLayout(amountRow);

    QLabel *noAccount = CapitalTextStyle::label(words.dividends("noAccount"),
                                                CapitalTextStyle::Role::caption, true);
    layout->addWidget(noAccount);
    // The book's currencies and the bookable accounts come from the latest snapshot.
    fields->setFollow(
        [&model, currencies, accounts, currency, noAccount, choose = words.dividends("choose")] {
            fillCurrencies(model, currencies);
            fillAccounts(model, accounts, choose);
            // The note is shown exactly when the model offers no account, in which case the
            // account box holds just its placeholder.
            noAccount->setVisible(model.accounts().isEmpty());
            currency->setText(model.state().currency);
        });
    return fields;
}

// The reason is the one thing to fill in; the participant and the amount are shown read-only from
// the original record. If the model has no original, those two rows are left out and the reason
// field still appears. The amount is the recorded one, not turned to the opposite sign.
SheetFieldGroup *reversal(CapitalActionFormModel &model, const SheetFieldHooks &hooks)
{
    const CapitalFormWords words{ model.locale() };
    SheetFieldGroup *fields = group(16);
    QVBoxLayout *layout = fields->column();
    if (const auto contribution = model.original()) {
        layout->addWidget(
            new CapitalReadOnlyRow(words.capital("name"), contribution->participantName));
        layout->addWidget(new CapitalReadOnlyRow(
            words.capital("amount"),
            Money::format(contribution->amountMinor, contribution->currency, words.locale)));
    }
    QPlainTextEdit *reason = CommandSheet::textArea(words.dividends("reason"));
    reason->setObjectName(QStringLiteral("capitalReason"));
    // QPlainTextEdit reports textChanged for text set by code as well, so the saved note goes in
    // before the signal is connected.
    reason->setPlainText(model.state().note);
    QObject::connect(reason, &QPlainTextEdit::textChanged, hooks.sheet, [&model, reason, hooks] {
        model.state().note = reason->toPlainText();
        hooks.edited();
    });
    layout->addWidget(CapitalTextStyle::label(words.dividends("reason"),
                                              CapitalTextStyle::Role::subheadline, true));
    layout->addWidget(reason);
    return fields;
}

// The rows come from the command passed in rather than from the fields being edited, and they are
// read-only, so nothing here writes to the model.
SheetFieldGroup *held(const CapitalActionFormModel &model, const CapitalCommand &command)
{
    SheetFieldGroup *fields = group(16);
    for (const CapitalSummaryRow &row : model.heldSummary(command))
        fields->column()->addWidget(new CapitalReadOnlyRow(row.label, row.value));
    return fields;
}

} // namespace CapitalFormFields
