// What the dividend sheet shows while a command is held: the command itself, since a retry sends
// exactly it, whatever the drafts say meanwhile.
#include "dividends/DividendFormFields.h"

#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/SymbolIcon.h"
#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "shared/CapitalComponents.h"
#include "shared/DividendSharedViews.h"
#include "shared/EntryWords.h"
#include "store/LedgerStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A command without an amount shows the dash, while an amount of zero is still formatted. A
// missing currency is passed on as an empty string.
QString heldAmount(const DividendCommand &command, const QString &locale)
{
    const QString currency = command.currency.value_or(QString());
    return command.amountMinor ? Money::format(*command.amountMinor, currency, locale)
                               : DividendFormFields::kDash;
}

// The day the held command was first sent: a small muted note, label and day alike, since a
// retry sends that day again whatever today is.
QWidget *originalDate(const DividendCommand &command, const DividendFormWords &words)
{
    // Takes the day from the command and not from the clock, so the note stays the same however
    // long the command is held.
    auto *day = CapitalTextStyle::label(LedgerDatePresentation::day(command.date, words.locale),
                                        CapitalTextStyle::Role::caption, true);
    day->setObjectName(QStringLiteral("dividendOriginalDate"));
    day->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    day->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return new LedgerAdaptivePair(
        CapitalTextStyle::label(words("originalDate"), CapitalTextStyle::Role::caption, true), day,
        12, 6);
}

// The account a held movement books to, or a lock where the member may no longer see it.
QHBoxLayout *heldAccountRow(const DividendCommand &command, const LedgerStore &store,
                            const DividendFormWords &words, const QWidget &sheet)
{
    // The lock appears in two cases: the store has no snapshot, or pendingAccount finds that the
    // member may not view dividends or this account. The row returned has no parent, so the caller
    // must add it to a layout, which takes over its widgets.
    const auto &snapshot = store.snapshot();
    const std::optional<Account> account
        = snapshot ? DividendDisplay::pendingAccount(command, *snapshot) : std::nullopt;
    auto *row = new QHBoxLayout;
    if (account) {
        row->addWidget(
            CapitalTextStyle::label(words("account"), CapitalTextStyle::Role::subheadline, true));
        row->addSpacing(8);
        // Takes up the free width, which pushes the name and the note on an archived account to
        // the trailing side.
        row->addStretch(1);
        auto *name = CapitalTextStyle::label(account->name, CapitalTextStyle::Role::subheadline);
        name->setObjectName(QStringLiteral("dividendHeldAccount"));
        row->addWidget(name);
        // An archived account still shows its name, since the held command goes on pointing to it.
        if (account->archived)
            row->addWidget(CapitalTextStyle::label(words("accountArchived"),
                                                   CapitalTextStyle::Role::caption, true));
        return row;
    }
    auto *lock = new QLabel;
    // The sheet is needed only for its palette. The colour is fixed in the pixmap here, so a later
    // change of palette shows once the row is built again.
    lock->setPixmap(
        SymbolIcon::icon(QStringLiteral("lock"), sheet.palette().color(QPalette::PlaceholderText))
            .pixmap(16, 16));
    row->addWidget(lock);
    auto *hidden = CapitalTextStyle::label(words("accountHidden"),
                                           CapitalTextStyle::Role::subheadline, true);
    // The same object name as the visible account's label. Just one of the two exists in a row, so
    // a lookup finds whichever is shown.
    hidden->setObjectName(QStringLiteral("dividendHeldAccount"));
    row->addWidget(hidden, 1);
    return row;
}

} // namespace

namespace DividendFormFields {

// The figures come from the command and from the lines calculated for it; the model supplies only
// the locale. Reading the drafts here could show something other than what a retry sends.
SheetFieldGroup *heldAllocation(const DividendActionFormModel &model,
                                const DividendAllocationPreview &allocation)
{
    const DividendFormWords words{ model.locale() };
    const QString &locale = words.locale;
    const DividendCommand &command = allocation.command;
    const QString currency = command.currency.value_or(QString());
    auto *fields = new SheetFieldGroup(12);
    QVBoxLayout *layout = fields->column();
    layout->addWidget(new CapitalReadOnlyRow(
        words("allocationPeriod"),
        command.period ? LedgerDatePresentation::month(*command.period, locale) : kDash));
    layout->addWidget(
        new CapitalReadOnlyRow(words("currency"), EntryWords::currency(currency, locale)));
    layout->addWidget(new DividendMetric(words("total"), heldAmount(command, locale), true));
    auto *section = new DividendSection(words("preview"), 12);
    for (const DividendLine &line : allocation.lines) {
        // One row for each line, the name above its ratio and the amount opposite. The ratio is in
        // hundredths of a percent, so 6250 stands for 62.5 percent.
        auto *leading = new SheetFieldGroup(4);
        auto *name = CapitalTextStyle::nameLabel(
            line.participantName, CapitalTextStyle::Role::subheadline, QFont::Medium);
        leading->column()->addWidget(name);
        leading->column()->addWidget(CapitalTextStyle::label(
            CommandSheetModel::percentText(line.ratioBps), CapitalTextStyle::Role::caption, true));
        auto *amount = CapitalTextStyle::label(Money::format(line.amountMinor, currency, locale),
                                               CapitalTextStyle::Role::subheadline);
        // Digits of equal width keep the amounts in column from row to row. It starts from the
        // label's own font, so the size of the text style is kept.
        amount->setFont(LedgerTextSize::monospacedDigits(amount->font()));
        amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        auto *pair = new LedgerAdaptivePair(leading, amount, 12, 6);
        pair->setMinimumHeight(36);
        section->addWidget(pair);
    }
    layout->addWidget(section);
    layout->addWidget(originalDate(command, words));
    // An allocation has no account row; this note closes the summary in its place.
    layout->addWidget(
        CapitalTextStyle::label(words("noCash"), CapitalTextStyle::Role::caption, true));
    return fields;
}

// The command holds only ids, so names, periods and days are looked up in the model's book. That
// book may be null, and a record may be absent from it; the amount and the original date come from
// the command and show regardless.
SheetFieldGroup *heldMovement(const DividendActionFormModel &model, const DividendCommand &command,
                              const SheetFieldHooks &hooks)
{
    const DividendFormWords words{ model.locale() };
    const QString &locale = words.locale;
    const DividendState *book = model.book();
    // The summary reads in the subheadline style, its rows included.
    auto *fields = new SheetFieldGroup(14);
    QVBoxLayout *layout = fields->column();
    // Adds each row at the end of the layout, so the order of the calls below is the order on
    // screen.
    const auto heldRow = [layout](const QString &label, const QString &value) {
        auto *row = new CapitalReadOnlyRow(label, value);
        row->setTextStyle(CapitalTextStyle::Role::subheadline);
        layout->addWidget(row);
    };

    // The dash stays when there is no book, when the command names no participant, or when the
    // book does not have that id.
    QString recipient = kDash;
    if (book && command.participantID) {
        for (const DividendParticipant &p : book->participants) {
            if (p.id == *command.participantID) {
                recipient = p.name;
                break;
            }
        }
    }
    heldRow(words("recipient"), recipient);
    // Shown whenever the command names a batch, with the dash if the batch cannot be found, so the
    // member still sees that the movement settles an allocation.
    if (command.batchID) {
        QString period = kDash;
        if (book) {
            for (const DividendBatch &b : book->batches) {
                if (b.id == *command.batchID)
                    period = LedgerDatePresentation::month(b.period, locale);
            }
        }
        heldRow(words("batch"), period);
    }
    // Unlike the batch, an advance that cannot be found gets no row at all.
    if (command.advanceID && book) {
        for (const DividendMovement &m : book->movements) {
            if (m.id != *command.advanceID)
                continue;
            // Day, amount and currency are those of the advance as it was recorded, not of the
            // held command. For the sample advance that is 4 March 2026 and 50'000'000 in the
            // smallest unit, however much of it the command uses.
            heldRow(words("advanceRecord"),
                    LedgerDatePresentation::day(m.date, locale) + QStringLiteral(" · ")
                        + Money::format(m.amountMinor, m.currency, locale));
            break;
        }
    }
    auto *box = new DividendFundBox;
    // An action that moves no money has no account to show. For the others `hooks.sheet` must be
    // set, as it is dereferenced for the colour of the lock.
    if (DividendAction::movesMoney(model.action()))
        box->column()->addLayout(heldAccountRow(command, model.store(), words, *hooks.sheet));
    box->column()->addWidget(
        new DividendMetric(words("amount"), heldAmount(command, locale), true));
    box->column()->addWidget(originalDate(command, words));
    layout->addWidget(box);
    return fields;
}

} // namespace DividendFormFields
