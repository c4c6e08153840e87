/*
 * Draws the opening-balance sheet from its model and passes the member's input back to it. Typing
 * and button clicks call the model, the model emits changed, and render() then redraws the whole
 * sheet from the model's current values. Closing takes the same route: a close request goes to the
 * model, which either asks for dismissal or raises a flag that makes render() open a question. The
 * sheet itself finishes only on dismissRequested, whose handler sets m_done so that closeEvent()
 * lets the sheet go.
 */
#include "entry/OpeningBalanceForm.h"

#include "entry/EntryEditors.h"
#include "entry/EntryMoneyPanels.h"
#include "entry/OpeningBalanceModel.h"
#include "foundation/L.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SheetQuestion.h"
#include "foundation/ShellFonts.h"
#include "foundation/SymbolIcon.h"
#include "shared/FinancialSettingsCopy.h"
#include "shared/SignInPrimaryButton.h"
#include "store/LedgerStore.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using LedgerTextSize::TextStyle;

namespace {

constexpr double kWalletPoints = 17;

} // namespace

// The model is a child of the sheet and is destroyed with it. Its destructor may still post a
// notice to the store, so the store must outlive the sheet.
OpeningBalanceForm::OpeningBalanceForm(LedgerStore &store, const QString &accountID,
                                       const QString &currency, QWidget *parent)
    : LedgerSheet(parent, QSize(520, 420), false), m_store(store),
      m_model(new OpeningBalanceModel(store, accountID, currency, this)),
      m_title(ledgerSurfaceLabel(TextStyle::headline, false, true)), m_wallet(new QLabel),
      m_account(ledgerSurfaceLabel(TextStyle::headline, false, true)),
      m_hint(ledgerSurfaceLabel(TextStyle::caption, true, true)),
      m_amountLabel(ledgerSurfaceLabel(TextStyle::subheadline, true, true)),
      m_currency(ledgerSurfaceLabel(TextStyle::title3, true, true)), m_amount(new EntryAmountField),
      m_amountProblem(ledgerSurfaceLabel(TextStyle::caption, false, true)),
      m_dateLabel(ledgerSurfaceLabel(TextStyle::subheadline, false, true)),
      m_date(ledgerSurfaceLabel(TextStyle::subheadline, false, true)),
      m_legacy(ledgerSurfaceLabel(TextStyle::caption, true, true)), m_note(new EntryNoteField),
      m_notIncome(ledgerSurfaceLabel(TextStyle::caption, true, true)), m_fields(new QWidget),
      m_message(ledgerSurfaceLabel(TextStyle::caption, false, true)),
      m_notice(ledgerSurfaceLabel(TextStyle::caption, true, true)), m_loadDate(new QPushButton),
      m_close(new QPushButton), m_primary(new SignInPrimaryButton)
{
    LedgerFormSurface::apply(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_wallet->setObjectName(QStringLiteral("walletSymbol"));
    m_currency->setWordWrap(false);
    m_date->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    m_amount->setPointSizes(30, 30);
    m_note->setMinimumLines(2);
    m_note->setMaximumLines(3);
    m_note->setFrameShape(QFrame::StyledPanel);
    m_loadDate->setFlat(true);
    m_loadDate->setFont(LedgerTextSize::font(m_loadDate->font(), TextStyle::caption));
    m_close->setAutoDefault(false);
    m_close->setMinimumHeight(32);

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(m_wallet);
    header->addWidget(m_account, 1);

    auto *amountRow = new QHBoxLayout;
    amountRow->setSpacing(12);
    amountRow->addWidget(m_currency, 0, Qt::AlignBaseline);
    amountRow->addWidget(m_amount, 1, Qt::AlignBaseline);
    auto *amountBlock = new QVBoxLayout;
    amountBlock->setSpacing(8);
    amountBlock->addWidget(m_amountLabel);
    amountBlock->addLayout(amountRow);
    amountBlock->addWidget(m_amountProblem);

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateLabel, 1);
    dateRow->addWidget(m_date);

    auto *fields = new QVBoxLayout(m_fields);
    fields->setContentsMargins(24, 8, 24, 20);
    fields->setSpacing(18);
    fields->addLayout(header);
    fields->addWidget(m_hint);
    fields->addLayout(amountBlock);
    fields->addWidget(ledgerDivider());
    fields->addLayout(dateRow);
    fields->addWidget(m_legacy);
    fields->addWidget(m_note);
    fields->addWidget(m_notIncome);
    fields->addStretch(1);

    auto *scroll = verticalScroll(m_fields);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->setContentsMargins(0, 0, 0, 12);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    buttons->addWidget(m_primary);

    auto *footer = new QVBoxLayout;
    footer->setContentsMargins(24, 0, 24, 0);
    footer->setSpacing(9);
    footer->addWidget(ledgerDivider());
    footer->addWidget(m_message);
    footer->addWidget(m_notice);
    footer->addWidget(m_loadDate, 0, Qt::AlignLeading);
    footer->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(scroll, 1);
    layout->addLayout(footer);

    // textEdited is raised by typing and not by setText(), so text put into the field by code does
    // not come back as an edit.
    connect(m_amount, &QLineEdit::textEdited, m_model, &OpeningBalanceModel::setAmount);
    // textChanged also fires when code changes the text. The round ends in setNote(), which
    // returns without a signal when the text is the same.
    connect(m_note, &QPlainTextEdit::textChanged, this,
            [this] { m_model->setNote(m_note->toPlainText()); });
    connect(m_loadDate, &QPushButton::clicked, m_model, &OpeningBalanceModel::loadLatestDate);
    connect(m_close, &QPushButton::clicked, m_model, &OpeningBalanceModel::close);
    connect(m_primary, &QPushButton::clicked, m_model, &OpeningBalanceModel::save);
    // The shortcut calls save() directly, whatever the state of the primary button, and relies on
    // the check of canSave() that save() makes first.
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(shortcut, &QShortcut::activated, m_model, &OpeningBalanceModel::save);
    connect(m_model, &OpeningBalanceModel::changed, this, &OpeningBalanceForm::render);
    // m_done is set first so that a close event raised by done() is not refused over text still in
    // the fields. A question may be open when the model leaves by itself, for instance after a
    // change of company, so it is closed too. The result is Accepted on each path, a discard
    // included, and so does not tell that something was saved.
    connect(m_model, &OpeningBalanceModel::dismissRequested, this, [this] {
        m_done = true;
        if (m_confirmation)
            m_confirmation->close();
        QDialog::done(QDialog::Accepted);
    });
    // The parts exist from here on, so palette changes may redraw them. This first render shows a
    // dash for the date, because the model takes its date in appear(), when the sheet is shown.
    m_built = true;
    render();
}

// True also while a save runs or its outcome is unknown, not only when text has been typed.
bool OpeningBalanceForm::holdsUnsavedWork() const
{
    return !m_model->mayDismissDirectly();
}

void OpeningBalanceForm::askToClose()
{
    m_model->close();
}

// QDialog calls this for Escape. The base version is left out on purpose: the sheet stays open
// until the model emits dismissRequested, and during a save close() does nothing.
void OpeningBalanceForm::reject()
{
    m_model->close();
}

// Runs at each showing, but appear() acts only on the first, so a date already taken is kept.
void OpeningBalanceForm::showEvent(QShowEvent *event)
{
    LedgerSheet::showEvent(event);
    m_model->appear();
    m_amount->setFocus(Qt::OtherFocusReason);
}

void OpeningBalanceForm::closeEvent(QCloseEvent *event)
{
    // The window's own close is Cancel (LedgerSheet); a close by code is refused while
    // something would be lost.
    if (!event->spontaneous() && !m_done && !m_model->mayDismissDirectly()) {
        // After a successful save of "100" the amount field still holds "100", so
        // mayDismissDirectly() is false; m_done is what lets that close through.
        event->ignore();
        return;
    }
    LedgerSheet::closeEvent(event);
}

void OpeningBalanceForm::changeEvent(QEvent *event)
{
    LedgerSheet::changeEvent(event);
    // The wallet pixmap and the danger colour are fixed when drawn and would keep the old scheme
    // without a new render. The palettes that render() sets belong to two labels, so they do not
    // bring the sheet back here.
    if (event->type() == QEvent::PaletteChange && m_built)
        render();
}

// Redraws everything on every change, down to a single keystroke. It must therefore be repeatable
// and must not alter the model, or it would call itself through changed.
void OpeningBalanceForm::render()
{
    const QString locale = m_model->locale();
    const auto text = [&](const char *key) {
        return FinancialSettingsCopy::text(QLatin1String(key), locale);
    };
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    m_title->setText(text("enterOpening"));
    setWindowTitle(text("enterOpening"));
    // A 17-point symbol that grows with the member's text size as the account's name does.
    const int walletSide = LedgerTextSize::scaledPixels(kWalletPoints);
    m_wallet->setPixmap(SymbolIcon::pixmap(QStringLiteral("wallet.bifold"),
                                           QSize(walletSide, walletSide),
                                           LedgerTheme::muted(scheme), devicePixelRatioF()));
    // The account is looked up in the current snapshot and can be missing from it, in which case a
    // dash stands for the name.
    const std::optional<Account> account = m_model->account();
    m_account->setText(account ? account->name : QStringLiteral("\u2014"));
    m_hint->setText(text("openingHint"));
    m_amountLabel->setText(text("openingAmount"));
    m_currency->setText(m_model->currency());
    m_amount->showText(m_model->amount());
    m_amount->setAccessibleName(text("openingAmount") + QLatin1Char(' ') + m_model->currency());
    // The save stays unavailable while the amount cannot be read; the reason stands under it.
    const std::optional<QString> amountRefusal = m_model->amountRefusal();
    m_amountProblem->setText(amountRefusal.value_or(QString()));
    m_amountProblem->setVisible(amountRefusal.has_value());
    m_dateLabel->setText(text("openingDate"));
    m_date->setText(m_model->recordingDate().isEmpty() ? QStringLiteral("\u2014")
                                                       : m_model->recordingDate());
    m_legacy->setText(text("openingLegacyDate"));
    // startDate() is empty without a snapshot or financial settings as well as without a start
    // date, so the line shows in those cases too.
    m_legacy->setVisible(!m_model->startDate());
    m_note->setPlaceholderText(L{ locale }(QStringLiteral("note")));
    m_note->setAccessibleName(L{ locale }(QStringLiteral("note")));
    m_note->showText(m_model->note());
    m_notIncome->setText(text("openingNotIncome"));
    // This locks only the scrolled fields. The footer lies outside m_fields, so an unconfirmed
    // request can still be retried or closed while its amount and note stay fixed.
    m_fields->setEnabled(!m_model->locked());

    QPalette danger = m_message->palette();
    danger.setColor(QPalette::WindowText, LedgerTheme::danger(scheme));
    m_message->setPalette(danger);
    m_amountProblem->setPalette(danger);
    m_message->setText(m_model->message().value_or(QString()));
    m_message->setVisible(m_model->message().has_value());
    // A pending request is resent with the date it already carries. The notice and the date button
    // concern a new draft, so both stay hidden while one is held, the first sending included.
    const bool held = m_model->pending().has_value();
    const OpeningBalanceModel::Notice notice = m_model->notice();
    m_notice->setText(m_model->noticeText());
    m_notice->setVisible(!held && notice != OpeningBalanceModel::Notice::none);
    m_loadDate->setText(text("loadOpeningDate"));
    m_loadDate->setVisible(!held && notice == OpeningBalanceModel::Notice::dateChanged);
    m_loadDate->setEnabled(!m_model->saving());
    m_close->setText(text("close"));
    m_close->setEnabled(!m_model->saving());
    m_primary->setText(m_model->primaryTitle());
    m_primary->setWorking(m_model->saving());
    m_primary->setEnabled(m_model->canSave());
    setBusy(m_model->saving());
    // The question opens from the event loop and not inside render(), which may be running within
    // a signal of the model. Several renders can queue several calls before the first one runs;
    // showConfirmation() checks again for that reason. The timer is bound to the sheet and lapses
    // if the sheet is destroyed.
    if (m_model->confirmClose() && !m_confirmation)
        QTimer::singleShot(0, this, &OpeningBalanceForm::showConfirmation);
}

void OpeningBalanceForm::showConfirmation()
{
    // A second queued call finds the question open, and a late one may find the request to close
    // withdrawn; neither may open another box.
    if (m_confirmation || !m_model->confirmClose())
        return;
    const QString locale = m_model->locale();
    const auto words = [&](const char *key) {
        return FinancialSettingsCopy::text(QString::fromLatin1(key), locale);
    };
    // Tells the second callback whether discarding was chosen. Both callbacks share ownership, so
    // the flag does not depend on this function's stack frame.
    auto confirmed = std::make_shared<bool>(false);
    m_confirmation = askSheetQuestion(
        this, { words("discardTitle"), words("discardHint"), words("close"), words("keepEditing") },
        [this, confirmed] {
            *confirmed = true;
            m_model->closeConfirmed();
        },
        [this, confirmed] {
            // Keeping on editing must lower the model's flag. If it stayed up, the next change,
            // even one typed character, would open the question again, and close() would find
            // nothing to change and emit no signal.
            if (!*confirmed)
                m_model->setConfirmClose(false);
        });
}
