/*
 * Shows the entry form's messages in two widgets: one with four fixed lines that follow the model,
 * and one whose labels are reused for however many lines it is given. render() and setLines()
 * decide texts and visibility, while recolor() takes the colours from the current palette and runs
 * again whenever that palette changes. The functions at the end turn model state into the lines
 * that setLines() takes.
 */
#include "entry/EntryStatusViews.h"

#include "entry/TransactionFormModel.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPlate.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using LedgerTextSize::TextStyle;

// Sets both roles a label may draw its text in and keeps the rest of the widget's palette.
void setColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

} // namespace

EntryStatusView::EntryStatusView(QWidget *parent)
    : QWidget(parent), m_error(ledgerSurfaceLabel(TextStyle::caption, false, true, this)),
      m_notice(new LedgerPlate(LedgerTheme::selected, 14, this)),
      m_noticeIcon(new QLabel(m_notice)),
      m_noticeText(ledgerSurfaceLabel(TextStyle::subheadline, false, true, m_notice)),
      m_upload(new QWidget(this)), m_uploadIcon(new QLabel(m_upload)),
      m_uploadText(ledgerSurfaceLabel(TextStyle::caption, false, true, m_upload)),
      m_noAccount(ledgerSurfaceLabel(TextStyle::subheadline, false, true, this))
{
    m_error->setObjectName(QStringLiteral("entry-error"));

    auto *notice = new QHBoxLayout(m_notice);
    notice->setContentsMargins(16, 16, 16, 16);
    notice->setSpacing(8);
    m_noticeIcon->setObjectName(QStringLiteral("uncertaintySymbol"));
    m_uploadIcon->setObjectName(QStringLiteral("uploadSymbol"));
    notice->addWidget(m_noticeIcon, 0, Qt::AlignTop);
    notice->addWidget(m_noticeText, 1);

    auto *upload = edgeRow(m_upload, 6);
    upload->addWidget(m_uploadIcon);
    upload->addWidget(m_uploadText, 1);

    auto *layout = edgeColumn(this, 4);
    // The casts give the braced list a single element type, without which the loop would not
    // compile. The order here is the order on screen.
    for (QWidget *line : { static_cast<QWidget *>(m_error), m_notice, m_upload,
                           static_cast<QWidget *>(m_noAccount) })
        layout->addWidget(line);
    // render() touches neither colours nor symbols, so they must be set once here; later calls
    // come from changeEvent().
    recolor();
}

void EntryStatusView::render(const TransactionFormModel &model)
{
    const QString locale = model.locale();
    // The text is emptied along with hiding the line, so no old error stays in the label.
    m_error->setText(model.formError().value_or(QString()));
    m_error->setVisible(model.formError().has_value());
    m_noticeText->setText(EntryWords::text(QStringLiteral("uncertain"), locale));
    m_notice->setVisible(model.uncertainInput().has_value());
    m_uploadText->setText(L{ locale }(QStringLiteral("uploading")));
    m_upload->setVisible(model.receiptBusy());
    m_noAccount->setText(EntryWords::text(QStringLiteral("noAccount"), locale));
    m_noAccount->setVisible(model.accounts().isEmpty());
    // Hides the whole view when none of its four lines shows, so it takes no space in its parent's
    // layout. The conditions repeat those above, because isVisible() on a line is false while this
    // view is hidden. A fifth line would need its condition here too.
    setVisible(model.formError() || model.uncertainInput() || model.receiptBusy()
               || model.accounts().isEmpty());
}

void EntryStatusView::recolor()
{
    // The scheme is read from this view's palette, while setColor() changes the children's
    // palettes, so recolouring does not trigger itself.
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    const QColor accent = LedgerTheme::accent(scheme);
    setColor(m_error, LedgerTheme::danger(scheme));
    setColor(m_noticeText, accent);
    // Each symbol stands at the size of the text it goes with, growing with the text size.
    const int noticeSide = LedgerTextSize::font(LedgerTextSize::TextStyle::subheadline).pixelSize();
    // A pixmap keeps the colour it was drawn in, so a theme change needs a new one. The device
    // pixel ratio keeps it sharp on a scaled screen.
    m_noticeIcon->setPixmap(SymbolIcon::pixmap(QStringLiteral("exclamationmark.circle"),
                                               QSize(noticeSide, noticeSide), accent,
                                               devicePixelRatioF()));
    setColor(m_uploadText, LedgerTheme::muted(scheme));
    const int uploadSide = LedgerTextSize::font(LedgerTextSize::TextStyle::caption).pixelSize();
    m_uploadIcon->setPixmap(SymbolIcon::pixmap(QStringLiteral("paperclip"),
                                               QSize(uploadSide, uploadSide),
                                               LedgerTheme::muted(scheme), devicePixelRatioF()));
    setColor(m_noAccount, LedgerTheme::muted(scheme));
}

void EntryStatusView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        recolor();
}

EntryNoticeLines::EntryNoticeLines(QWidget *parent) : QWidget(parent)
{
    edgeColumn(this, 2);
    // There are no lines yet; setLines() shows the widget once it gets some.
    hide();
}

void EntryNoticeLines::setLines(const QList<Line> &lines)
{
    // Labels are added but never removed. Going from one line to three creates two more, and going
    // back to one hides those two for later use.
    while (m_labels.size() < lines.size()) {
        QLabel *label = ledgerSurfaceLabel(TextStyle::caption, false, true, this);
        layout()->addWidget(label);
        // The tone is a placeholder: the loop below sets the real one, since each new label has a
        // line of its own.
        m_labels.append({ label, Tone::accent });
    }
    for (qsizetype i = 0; i < m_labels.size(); ++i) {
        QLabel *label = m_labels[i].first;
        const bool shown = i < lines.size();
        // A surplus label is hidden but keeps its old text and tone, so a reader of m_labels must
        // skip hidden ones, as texts() does.
        label->setVisible(shown);
        // Labels are reused from line to line: a line without an identifier clears the last.
        label->setObjectName(shown ? lines[i].identifier : QString());
        if (shown) {
            label->setText(lines[i].text);
            m_labels[i].second = lines[i].tone;
        }
    }
    // Must follow the loop, because the colours are taken from the tones stored there.
    recolor();
    setVisible(!lines.isEmpty());
}

QStringList EntryNoticeLines::texts() const
{
    QStringList out;
    for (const auto &[label, tone] : m_labels) {
        // isHidden() tells whether this label itself was hidden. isVisible() would also be false
        // while a parent is not shown, and the list would then come out empty.
        if (!label->isHidden())
            out.append(label->text());
    }
    return out;
}

void EntryNoticeLines::recolor()
{
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    for (const auto &[label, tone] : m_labels)
        setColor(label,
                 tone == Tone::accent ? LedgerTheme::accent(scheme) : LedgerTheme::muted(scheme));
}

void EntryNoticeLines::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The stored tones let the lines be recoloured without the caller passing them again.
    if (event->type() == QEvent::PaletteChange)
        recolor();
}

namespace EntryStatusLines {

QList<EntryNoticeLines::Line> currencyWarnings(const TransactionFormModel &m)
{
    QList<EntryNoticeLines::Line> lines;
    // The identifier is empty, so these labels get no object name.
    for (const QString &line : m.currencyWarnings())
        lines.append({ line, EntryNoticeLines::Tone::accent, QString() });
    return lines;
}

QList<EntryNoticeLines::Line> pinFeedback(const TransactionFormModel &m)
{
    QList<EntryNoticeLines::Line> lines;
    // Eight active pins give no line, nine do. The number matches EntryPinning::kLimit and has to
    // change with it. The count can pass the limit although a ninth pin is refused, for example
    // when a pinned category that was archived becomes active again.
    if (m.activePinCount() > 8)
        lines.append({ EntryCopy::text(QStringLiteral("pinOverflow"), m.locale()),
                       EntryNoticeLines::Tone::secondary, QString() });
    // Separate from the overflow line, so both can show at once, the overflow first. The message
    // is read only after the check that there is one.
    if (m.pinMessage())
        lines.append({ *m.pinMessage(), EntryNoticeLines::Tone::accent,
                       QStringLiteral("entry-pin-feedback") });
    return lines;
}

} // namespace EntryStatusLines
