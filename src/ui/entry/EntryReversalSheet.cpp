/*
 * Builds the sheet's widgets once from a copy of the transaction, then keeps texts, colours and
 * enabled states current through render(). That runs at the end of the constructor, on every edit
 * of the reason, on the store's busy and snapshot signals and on a palette change. The button and
 * the shortcut both lead to confirm(), which checks canConfirm() and then the length of the reason
 * before it emits anything.
 */
#include "entry/EntryReversalSheet.h"

#include "entry/EntryEditors.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/ShellFonts.h"
#include "period/LedgerDatePresentation.h"
#include "shared/CommandTextLimit.h"
#include "shared/EntryCopy.h"
#include "shared/LedgerSignedAmount.h"
#include "store/LedgerStore.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Names and sentences wrap, inside a word too where one is wider than the sheet.
QLabel *plainLabel(QWidget *parent)
{
    // The text starts empty because render() sets it in the store's language.
    return new LedgerWrappingLabel(QString(), parent);
}

} // namespace

EntryReversalSheet::EntryReversalSheet(LedgerStore &store, const LedgerTransaction &transaction,
                                       const QString &reason, QWidget *parent)
    : LedgerSheet(parent, QSize(520, 380), false), m_store(store), m_transaction(transaction),
      m_title(plainLabel(this)), m_cancel(new QPushButton(this)), m_confirm(new QPushButton(this)),
      m_form(new QWidget(this)), m_summary(plainLabel(m_form)), m_legRows(new QVBoxLayout),
      m_reason(new EntryNoteField(m_form)), m_hint(plainLabel(m_form)),
      m_refusal(plainLabel(m_form))
{
    LedgerFormSurface::apply(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(ShellFonts::sized(m_title->font(),
                                       LedgerTextSize::points(LedgerTextSize::TextStyle::headline),
                                       QFont::DemiBold));
    m_summary->setFont(
        LedgerTextSize::font(m_summary->font(), LedgerTextSize::TextStyle::subheadline));
    m_hint->setFont(LedgerTextSize::font(m_hint->font(), LedgerTextSize::TextStyle::caption));
    m_hint->setForegroundRole(QPalette::PlaceholderText);
    m_refusal->setObjectName(QStringLiteral("reversalRefusal"));
    m_refusal->setFont(LedgerTextSize::font(m_refusal->font(), LedgerTextSize::TextStyle::caption));
    m_refusal->hide();
    // In a dialog an auto-default button can be pressed by a plain Return. With it off on both
    // buttons, Return alone neither cancels nor confirms.
    m_cancel->setAutoDefault(false);
    m_confirm->setAutoDefault(false);
    LedgerStyle::setButtonKind(m_confirm, LedgerStyle::ButtonKind::primary);
    m_reason->setMaximumLines(5);
    m_reason->setMinimumLines(2);
    // Set before textChanged is connected below, so the text the caller passed in is not reported
    // back to it as an edit.
    m_reason->setPlainText(reason);

    m_legRows->setContentsMargins(0, 0, 0, 0);
    m_legRows->setSpacing(6);
    // One pair of labels per leg, in leg order. render() finds the leg of a pair by its index, so
    // m_legs and the legs of the copied transaction must stay the same length and in the same
    // order.
    for (qsizetype i = 0; i < transaction.legs.size(); ++i) {
        QLabel *label = plainLabel(m_form);
        // A figure stays whole on its line.
        auto *value = new QLabel(m_form);
        value->setTextFormat(Qt::PlainText);
        value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        // The amount under the account's name when both do not fit on one line.
        m_legRows->addWidget(new LedgerAdaptivePair(label, value, 12, 2));
        m_legs.append(std::make_pair(label, value));
    }

    auto *bar = new QGridLayout;
    bar->setContentsMargins(12, 10, 12, 6);
    bar->addWidget(m_cancel, 0, 0, Qt::AlignLeading);
    bar->addWidget(m_title, 0, 1);
    bar->addWidget(m_confirm, 0, 2, Qt::AlignTrailing);
    // The title's column takes all spare width, which keeps the two buttons at the edges.
    bar->setColumnStretch(1, 1);

    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(20, 8, 20, 16);
    form->setSpacing(10);
    form->addWidget(m_summary);
    form->addLayout(m_legRows);
    form->addSpacing(8);
    form->addWidget(m_reason);
    form->addWidget(m_refusal);
    form->addWidget(m_hint);
    form->addStretch(1);

    // The sheet keeps its size; at a large text size or with long account names its form
    // scrolls instead of squeezing the rows under one another.
    auto *layout = edgeColumn(this, 0);
    layout->addLayout(bar);
    layout->addWidget(verticalScroll(m_form, this), 1);

    connect(m_cancel, &QPushButton::clicked, this, &EntryReversalSheet::reject);
    connect(m_confirm, &QPushButton::clicked, this, &EntryReversalSheet::confirm);
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(shortcut, &QShortcut::activated, this, &EntryReversalSheet::confirm);
    // A refusal speaks of the text as it was at the last Confirm, so any edit hides it. render()
    // then updates the Confirm button, and the caller hears of the edit last, when the sheet
    // already matches the new text.
    connect(m_reason, &QPlainTextEdit::textChanged, this, [this] {
        m_refusal->hide();
        render();
        emit reasonChanged(m_reason->toPlainText());
    });
    // Both signals can arrive while the sheet is open: the first locks or unlocks it, the second
    // may bring other account names.
    connect(&m_store, &LedgerStore::isBusyChanged, this, &EntryReversalSheet::render);
    connect(&m_store, &LedgerStore::snapshotChanged, this, &EntryReversalSheet::render);
    // Needed here because the labels and buttons have no text, and Confirm no proper enabled
    // state, before the first render().
    render();
}

QString EntryReversalSheet::reason() const
{
    return m_reason->toPlainText();
}

void EntryReversalSheet::setReason(const QString &reason)
{
    m_reason->showText(reason);
}

bool EntryReversalSheet::canConfirm() const
{
    // Trimming serves this check only: three spaces count as no reason, but reason() still returns
    // the text exactly as typed.
    return !m_store.isBusy() && !reason().trimmed().isEmpty();
}

void EntryReversalSheet::confirm()
{
    // The shortcut does not pass through the button, so a disabled Confirm does not stop it and
    // the condition is checked again here.
    if (!canConfirm())
        return;
    // Only the reversal reason is filled in; the other members of the argument keep their
    // defaults.
    const auto tooLong
        = CommandTextLimit::refusal({ .entryReversalReason = reason() }, m_store.locale());
    if (tooLong) {
        m_refusal->setText(*tooLong);
        m_refusal->show();
        // The sheet stays open with the text intact, so the member can shorten it and confirm
        // again.
        return;
    }
    // The sheet neither reverses nor closes itself; both are left to whoever receives this.
    emit confirmed();
}

void EntryReversalSheet::changeEvent(QEvent *event)
{
    // The palette that render() sets is the refusal label's and not the sheet's, so it does not
    // come back here as another PaletteChange.
    LedgerSheet::changeEvent(event);
    // The refusal's danger colour follows the theme.
    if (event->type() == QEvent::PaletteChange)
        render();
}

void EntryReversalSheet::render()
{
    const QString locale = m_store.locale();
    const L words{ locale };
    const QString title = EntryCopy::text(QStringLiteral("correctEntry"), locale);
    m_title->setText(title);
    setWindowTitle(title);
    m_summary->setText(words(m_transaction.kind) + QStringLiteral(" \u00B7 ")
                       + LedgerDatePresentation::day(m_transaction.date, locale));
    // Accounts are named as the store names them now: one may be renamed or leave the member's
    // view while the sheet is open.
    const auto &snapshot = m_store.snapshot();
    for (qsizetype i = 0; i < m_legs.size(); ++i) {
        const LedgerLeg &leg = m_transaction.legs.at(i);
        // The general word stands in when there is no snapshot or the account is not in it, so a
        // row is never left without a name.
        QString name = words(QStringLiteral("accounts"));
        if (snapshot) {
            // The whole list is walked without a break, so if two accounts shared an id the later
            // one's name would show.
            for (const Account &account : snapshot->accounts) {
                if (account.id == leg.accountID)
                    name = account.name;
            }
        }
        m_legs[i].first->setText(name);
        m_legs[i].second->setText(ledgerSignedAmount(leg, locale));
    }
    m_reason->setPlaceholderText(words(QStringLiteral("reverseReason")));
    m_reason->setAccessibleName(words(QStringLiteral("reverseReason")));
    m_hint->setText(EntryCopy::text(m_transaction.kind == QLatin1String("transfer")
                                        ? QStringLiteral("correctTransferHint")
                                        : QStringLiteral("correctEntryHint"),
                                    locale));
    // The sheet draws its text in the Text role, so the refusal sets both.
    const QColor danger = LedgerTheme::danger(LedgerTheme::scheme(palette()));
    // Starts from the label's own palette so that its other roles keep their colours.
    QPalette refusalColors = m_refusal->palette();
    refusalColors.setColor(QPalette::WindowText, danger);
    refusalColors.setColor(QPalette::Text, danger);
    m_refusal->setPalette(refusalColors);
    m_cancel->setText(words(QStringLiteral("cancel")));
    m_confirm->setText(EntryCopy::text(QStringLiteral("confirmReversal"), locale));
    // Read once, so the lock, the form and Cancel all follow the same state.
    const bool busy = m_store.isBusy();
    setBusy(busy);
    // Disabling the form disables the reason field inside it. The two buttons are children of the
    // sheet and not of the form, so each is switched separately below.
    m_form->setEnabled(!busy);
    m_cancel->setEnabled(!busy);
    m_confirm->setEnabled(canConfirm());
}
