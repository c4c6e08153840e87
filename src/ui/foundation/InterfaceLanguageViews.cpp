/*
 * Offers the interface languages in two forms, a tool button with a drop-down menu and a column of
 * painted rows, both built from choiceCodes() and choiceName() so that they list the same entries
 * in the same order. A click goes out as languageChosen with the entry's code; setState() brings
 * labels, mark and enabled state in line with the state it is given. Both constructors call it
 * once, so there is text to show before the owner supplies a state.
 */
#include "foundation/InterfaceLanguageViews.h"

#include "foundation/ButtonMenu.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LanguageSelectionCopy.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "language/AppLanguage.h"

#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The globe beside the menu's label and a row's check mark, in standard points; they grow with the
// member's text size as the texts beside them do.
constexpr double kSymbolPoints = 16;

int symbolSide()
{
    return LedgerTextSize::scaledPixels(kSymbolPoints);
}

// The empty code comes first and stands for following the system; it corresponds to a `preferred`
// without a value.
QStringList choiceCodes()
{
    return QStringList{ QString() } + AppLanguage::supportedLocales();
}

// Only the system entry is worded in the interface locale; a language keeps its own name, so its
// speakers can find it whatever is in force.
QString choiceName(const QString &code, const QString &locale)
{
    return code.isEmpty() ? LanguageSelectionCopy::text(QStringLiteral("system"), locale)
                          : LanguageSelectionCopy::nativeName(code);
}

} // namespace

InterfaceLanguageMenu::InterfaceLanguageMenu(QWidget *parent) : QToolButton(parent)
{
    // A plain, borderless button: the globe and the language's name say what it opens.
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFont(ledgerFont(LedgerTextSize::TextStyle::subheadline));
    setMinimumHeight(32);
    setIconSize(QSize(symbolSide(), symbolSide()));
    // The menu has to be attached before setState(), which fetches it with menuOf() and fills it.
    ButtonMenu::attach(this, new QMenu(this));
    setState({ AppLanguage::kChinese, std::nullopt, false });
}

void InterfaceLanguageMenu::setState(const InterfaceLanguageState &state)
{
    m_state = state;
    const QString name = LanguageSelectionCopy::nativeName(state.locale);
    setText(name);
    setAccessibleName(LanguageSelectionCopy::text(QStringLiteral("title"), state.locale));
    setAccessibleDescription(name);
    setEnabled(!state.busy);
    updateIcon();

    QMenu *entries = ButtonMenu::menuOf(this);
    // The entries are rebuilt each time because the system entry's wording and the mark depend on
    // the state; clear() deletes the old actions this menu owns, and their connections go with
    // them.
    entries->clear();
    // No saved choice becomes the empty code, which matches the system entry.
    const QString chosen = state.preferred.value_or(QString());
    const QIcon mark = SymbolIcon::icon(QStringLiteral("checkmark"),
                                        LedgerTheme::accent(LedgerTheme::scheme(palette())));
    for (const QString &code : choiceCodes()) {
        QAction *action = entries->addAction(choiceName(code, state.locale));
        // The chosen entry carries the check mark as its symbol; a checkable action would
        // draw an empty box beside every other entry.
        if (code == chosen)
            action->setIcon(mark);
        action->setData(code);
        connect(action, &QAction::triggered, this, [this, code] { emit languageChosen(code); });
    }
}

void InterfaceLanguageMenu::updateIcon()
{
    setIcon(SymbolIcon::icon(QStringLiteral("globe"),
                             LedgerTheme::ink(LedgerTheme::scheme(palette()))));
}

void InterfaceLanguageMenu::changeEvent(QEvent *event)
{
    // The globe gets its colour when the icon is made, so a new palette needs a new icon.
    if (event->type() == QEvent::PaletteChange)
        updateIcon();
    QToolButton::changeEvent(event);
}

InterfaceLanguageRow::InterfaceLanguageRow(const QString &code, QWidget *parent)
    : QAbstractButton(parent), m_code(code)
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize InterfaceLanguageRow::sizeHint() const
{
    // 12 before the text, 12 between text and mark, 12 after the mark: a text 100 wide and a mark
    // of 16 give 152, of which paintEvent() leaves 152 - 12 - 40 = 100 for the text.
    const int width = fontMetrics().horizontalAdvance(text()) + 12 + symbolSide() + 24;
    // At least 44 high; a font 30 high needs 46.
    return QSize(width, std::max(44, fontMetrics().height() + 16));
}

void InterfaceLanguageRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto scheme = LedgerTheme::scheme(palette());
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    painter.setPen(LedgerTheme::ink(scheme));
    const int side = symbolSide();
    const QRect textArea = rect().adjusted(12, 0, -(12 + side + 12), 0);
    painter.drawText(textArea, Qt::AlignLeading | Qt::AlignVCenter, text());
    if (isChecked()) {
        const QRect mark(width() - 12 - side, (height() - side) / 2, side, side);
        painter.drawPixmap(mark,
                           SymbolIcon::pixmap(QStringLiteral("checkmark"), mark.size(),
                                              LedgerTheme::accent(scheme), devicePixelRatioF()));
    }
    // A disabled row fades its text and mark, but not its focus ring.
    painter.setOpacity(1.0);
    LedgerStyle::drawFocusRingFor(&painter, this, 6);
}

InterfaceLanguageOptions::InterfaceLanguageOptions(QWidget *parent) : QWidget(parent)
{
    auto *layout = edgeColumn(this, 0);
    for (const QString &code : choiceCodes()) {
        auto *row = new InterfaceLanguageRow(code, this);
        connect(row, &QAbstractButton::clicked, this, [this, code] { emit languageChosen(code); });
        layout->addWidget(row);
        m_rows.append(row);
    }
    setState({ AppLanguage::kChinese, std::nullopt, false });
}

void InterfaceLanguageOptions::setState(const InterfaceLanguageState &state)
{
    for (InterfaceLanguageRow *row : std::as_const(m_rows)) {
        row->setText(choiceName(row->code(), state.locale));
        row->setAccessibleName(row->text());
        // A row is the saved choice when both are "system" or both name the same locale.
        const bool selected
            = row->code().isEmpty() ? !state.preferred.has_value() : state.preferred == row->code();
        // A click toggles the clicked row by itself, as the rows are checkable and in no exclusive
        // group, so every row is set here.
        row->setChecked(selected);
        row->setEnabled(!state.busy);
    }
}
