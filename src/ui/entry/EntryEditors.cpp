/*
 * Builds the lower part of the entry sheet: the note and receipts row, the editor that opens for
 * either of them, and the footer with the date notice, cancel and save. The widgets work on a
 * TransactionFormModel given to them: typing and clicks go straight into the model, and render()
 * copies the model's state back into the controls. None of them calls its own render(), so that
 * has to come from outside, once at the start and after the model changes. Symbols and accent
 * colours are handled apart from this by recolor(), which runs at construction and on a palette
 * change.
 */
#include "entry/EntryEditors.h"
#include "entry/EntryFocusBinding.h"

#include "entry/TransactionFormModel.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerPlate.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingButton.h"
#include "foundation/SymbolIcon.h"
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"
#include "shared/SignInPrimaryButton.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The note box's and the receipts button's plate.
constexpr qreal kPlateRadius = 8;
constexpr int kReceiptsPadding = 10;
// The save button's own measure.
constexpr int kSavePadding = 12;
constexpr int kSaveVerticalPadding = 7;
constexpr qreal kSaveRadius = 7;
constexpr int kSaveIndicatorGap = 6;

} // namespace

// ---- Note field -------------------------------------------------------------------------------

EntryNoteField::EntryNoteField(QWidget *parent) : LedgerNoteField(parent)
{
    setFrameShape(QFrame::NoFrame);
    // With no frame and no fill of its own, the field shows what lies behind it, such as the note
    // box's plate in the supplementary row.
    viewport()->setAutoFillBackground(false);
    setMaximumLines(4);
}

// ---- Note and receipts row --------------------------------------------------------------------

EntrySupplementaryRow::EntrySupplementaryRow(TransactionFormModel &model, QWidget *parent)
    : QWidget(parent), m_model(model),
      m_noteBox(new LedgerPlate(LedgerTheme::background, kPlateRadius)), m_noteIcon(new QLabel),
      m_note(new EntryNoteField), m_receipts(new LedgerWrappingButton)
{
    // The icon and the field were made without a parent; this layout makes the note box their
    // parent and so their owner.
    auto *note = new QHBoxLayout(m_noteBox);
    note->setContentsMargins(12, 0, 12, 0);
    note->setSpacing(8);
    note->addWidget(m_noteIcon, 0, Qt::AlignTop);
    note->addWidget(m_note, 1);
    m_noteIcon->setObjectName(QStringLiteral("noteSymbol"));
    // The label centres its symbol within these 44 points and is itself held at the top, so the
    // symbol stays beside the first line when the note grows.
    m_noteIcon->setFixedHeight(44);
    // The receipts button is plain accent text on the note box's plate, 10 points in from its
    // sides; its words wrap rather than lose their end.
    m_receipts->setFlat(true);
    m_receipts->setMinimumHeight(44);
    m_receipts->setFont(
        LedgerTextSize::font(m_receipts->font(), LedgerTextSize::TextStyle::subheadline));
    m_receipts->setCursor(Qt::PointingHandCursor);
    m_receipts->setForegroundRole(QPalette::ButtonText);
    LedgerStyle::setButtonShape(
        m_receipts, { kReceiptsPadding, LedgerStyle::kButtonVerticalPadding, kPlateRadius });
    auto *receiptsPlate = new LedgerPlate(LedgerTheme::background, kPlateRadius);
    auto *receipts = new QHBoxLayout(receiptsPlate);
    receipts->setContentsMargins(0, 0, 0, 0);
    receipts->addWidget(m_receipts);

    auto *columns = new LedgerAdaptivePair(m_noteBox, receiptsPlate, 12, 6);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 4);
    layout->addWidget(columns);

    // This field and the accessory editor's both write to the model's one note, so words typed in
    // either appear in the other at its next render().
    connect(m_note, &QPlainTextEdit::textChanged, this,
            [this] { m_model.setNote(m_note->toPlainText()); });
    // The button only asks the model to toggle; the accessory editor shows or hides itself from
    // the model's state when it is rendered.
    connect(m_receipts, &QPushButton::clicked, this,
            [this] { m_model.toggleAccessory(TransactionFormModel::Accessory::receipts); });
    recolor();
}

void EntrySupplementaryRow::render()
{
    const QString locale = m_model.locale();
    const L words{ locale };
    const QString placeholder = EntryWords::text(QStringLiteral("optionalNote"), locale);
    m_note->setPlaceholderText(placeholder);
    m_note->setAccessibleName(words(QStringLiteral("note")));
    m_note->showText(m_model.note());
    // Read-only rather than disabled, so a locked note can still be read and selected.
    m_note->setReadOnly(m_model.locked());
    const qsizetype count = m_model.attachments().size();
    // Without attachments the button invites adding one; with three it reads as the word for
    // receipts, a middle dot and 3.
    m_receipts->setText(count == 0 ? words(QStringLiteral("addReceipt"))
                                   : words(QStringLiteral("receipts")) + QStringLiteral(" \u00B7 ")
                                + QLocale().toString(qlonglong(count)));
    m_receipts->setEnabled(!m_model.locked());
}

void EntrySupplementaryRow::recolor()
{
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    // A 13-point symbol, growing with the member's text size as the note does.
    const int noteSide = LedgerTextSize::font(LedgerTextSize::TextStyle::body).pixelSize();
    // A pixmap keeps the colour it was drawn with, so it is drawn again for a new palette. The
    // pixel ratio keeps it sharp on scaled screens.
    m_noteIcon->setPixmap(SymbolIcon::pixmap(QStringLiteral("text.alignleft"),
                                             QSize(noteSide, noteSide), LedgerTheme::muted(scheme),
                                             devicePixelRatioF()));
    m_receipts->setIcon(SymbolIcon::icon(QStringLiteral("paperclip"), LedgerTheme::accent(scheme)));
    // Accent while it can be pressed; a locked sheet's button keeps the palette's disabled text.
    QPalette accent = m_receipts->palette();
    for (const auto group : { QPalette::Active, QPalette::Inactive })
        accent.setColor(group, QPalette::ButtonText, LedgerTheme::accent(scheme));
    // This sends a palette change to the button, not to the row, so changeEvent below does not
    // call recolor() again in a loop.
    m_receipts->setPalette(accent);
}

void EntrySupplementaryRow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        recolor();
}

// ---- Accessory editor -------------------------------------------------------------------------

EntryAccessoryEditor::EntryAccessoryEditor(TransactionFormModel &model, QWidget *parent)
    : QWidget(parent), m_model(model), m_note(new EntryNoteField(this)),
      m_done(new QPushButton(this))
{
    m_done->setMinimumHeight(44);
    auto *layout = edgeColumn(this, 8);
    layout->addWidget(ledgerDivider(this));
    layout->addWidget(m_note);
    layout->addWidget(m_done, 0, Qt::AlignTrailing);
    connect(m_note, &QPlainTextEdit::textChanged, this,
            [this] { m_model.setNote(m_note->toPlainText()); });
    connect(m_done, &QPushButton::clicked, this, [this] { m_model.closeAccessory(); });
    // Focus runs both ways: the field's gains and losses are told to the model here, and render()
    // gives the field the focus when the model says it should have it.
    new EntryFocusBinding(m_note, [this](bool focused) { m_model.setNoteFocused(focused); });
}

// Position 1 puts the editor after the divider and before the note. The cast relies on the
// constructor having installed a vertical box layout. Null inserts nothing, and render() then
// passes over it; whether an inserted editor shows is settled by the next render().
void EntryAccessoryEditor::setReceiptEditor(QWidget *editor)
{
    m_receipts = editor;
    if (editor)
        static_cast<QVBoxLayout *>(layout())->insertWidget(1, editor);
}

void EntryAccessoryEditor::render()
{
    const QString locale = m_model.locale();
    const auto accessory = m_model.accessory();
    setVisible(accessory.has_value());
    // Comparing an empty optional with a value gives false, so a closed editor counts as showing
    // the note. That has no visible effect, since the whole widget is hidden then.
    const bool receipts = accessory == TransactionFormModel::Accessory::receipts;
    if (m_receipts)
        m_receipts->setVisible(receipts);
    m_note->setVisible(!receipts);
    m_note->setPlaceholderText(EntryWords::text(QStringLiteral("optionalNote"), locale));
    m_note->setAccessibleName(L{ locale }(QStringLiteral("note")));
    m_note->showText(m_model.note());
    // While saving, or holding a command for its retry, the note on screen is the one sent.
    m_note->setReadOnly(m_model.locked());
    m_done->setText(L{ locale }(QStringLiteral("done")));
    // Done follows the same condition as the footer's cancel button, so both are blocked together.
    m_done->setEnabled(m_model.cancelEnabled());
    // Comes after the field has been made visible. Checking hasFocus() keeps repeated renders from
    // asking again for a focus the field already has.
    if (accessory == TransactionFormModel::Accessory::note && m_model.noteFocused()
        && !m_note->hasFocus())
        m_note->setFocus(Qt::OtherFocusReason);
}

// ---- Footer -----------------------------------------------------------------------------------

EntryFooter::EntryFooter(TransactionFormModel &model, QWidget *parent)
    : QWidget(parent), m_model(model), m_clock(new QLabel), m_date(new QLabel),
      m_cancel(new QPushButton), m_save(new SignInPrimaryButton)
{
    m_clock->setObjectName(QStringLiteral("dateNoticeSymbol"));
    // Shows the notice literally; the label would otherwise guess whether its text is markup.
    m_date->setTextFormat(Qt::PlainText);
    m_date->setWordWrap(true);
    m_date->setFont(LedgerTextSize::font(m_date->font(), LedgerTextSize::TextStyle::caption));
    m_date->setForegroundRole(QPalette::PlaceholderText);
    m_cancel->setMinimumHeight(44);
    // In a QDialog push buttons are auto-default, and Return could then press cancel.
    m_cancel->setAutoDefault(false);
    m_save->setMinimumHeight(44);
    // The entry's save button is drawn to its own measure, tighter than the forms' primary
    // button: a subheadline title at medium weight, 12 by 7 points of padding, corners of 7
    // and its indicator 6 points before the title.
    m_save->setFont(LedgerTextSize::font(m_save->font(), LedgerTextSize::TextStyle::subheadline,
                                         QFont::Medium));
    LedgerStyle::setButtonShape(m_save, { kSavePadding, kSaveVerticalPadding, kSaveRadius });
    m_save->setIndicatorGap(kSaveIndicatorGap);

    auto *notice = new QWidget;
    auto *noticeRow = edgeRow(notice, 6);
    // The symbol is held at the top so that it stays by the first line when the notice wraps.
    noticeRow->addWidget(m_clock, 0, Qt::AlignTop);
    noticeRow->addWidget(m_date, 1);

    auto *actions = new LedgerAdaptiveActions(12);
    actions->addWidget(m_cancel);
    actions->addWidget(m_save);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 4);
    layout->setSpacing(4);
    layout->addWidget(ledgerDivider(this));
    layout->addWidget(new LedgerAdaptivePair(notice, actions, 12, 6));

    // Neither button decides anything itself. render() enables them from the model, and the model
    // carries out the cancelling or saving.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_model.cancel(); });
    connect(m_save, &QPushButton::clicked, this, [this] { m_model.submit(); });
    recolor();
}

void EntryFooter::render()
{
    const QString locale = m_model.locale();
    // The wording depends on uncertainInput(): one notice for a retained entry date, the other for
    // an automatic one.
    m_date->setText(EntryCopy::text(m_model.uncertainInput() ? QStringLiteral("retainedEntryDate")
                                                             : QStringLiteral("automaticEntryDate"),
                                    locale));
    m_cancel->setText(L{ locale }(QStringLiteral("cancel")));
    m_cancel->setEnabled(m_model.cancelEnabled());
    m_save->setText(m_model.saveTitle());
    // The indicator and the enabled state are set separately, so the button can be disabled
    // without looking busy, for instance when the model forbids saving but is not submitting.
    m_save->setWorking(m_model.submitting());
    m_save->setEnabled(m_model.saveEnabled());
}

void EntryFooter::recolor()
{
    // At the caption size of the notice beside it, growing with the member's text size.
    const int side = LedgerTextSize::font(LedgerTextSize::TextStyle::caption).pixelSize();
    m_clock->setPixmap(SymbolIcon::pixmap(QStringLiteral("clock"), QSize(side, side),
                                          LedgerTheme::muted(LedgerTheme::scheme(palette())),
                                          devicePixelRatioF()));
}

void EntryFooter::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The date text takes its colour from a palette role and follows by itself; the clock is a
    // finished picture and has to be drawn again.
    if (event->type() == QEvent::PaletteChange)
        recolor();
}
