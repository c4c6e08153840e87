/*
 * Supplies the labels and chevrons of the funds sheet, their colouring, and the face of an account
 * row. Labels and chevrons are created with only a property saying which colour they want;
 * applyColors and paintChevrons later walk the widget tree and resolve it against the root's
 * palette, so both can run again after a change of scheme. AccountFace lays out its three parts by
 * hand, and its size hints and resizeEvent share the same measuring helpers so that the height
 * asked for matches the layout drawn.
 */
#include "dashboard/CurrencyFundsParts.h"

#include "dashboard/CurrencyDetailMetric.h"
#include "dashboard/CurrencyFundsRules.h"
#include "finance/OverviewMetric.h"
#include "finance/OverviewValueRow.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/SymbolIcon.h"
#include "model/LedgerSnapshot.h"
#include "shared/OverviewAmount.h"

#include <QLabel>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace CurrencyFundsParts {

namespace {

// The property that marks a chevron, holding its ChevronColor.
constexpr const char *kChevron = "fundsChevron";

} // namespace

QLabel *label(const QString &text, Style style, QFont::Weight weight, const QString &role,
              bool wraps)
{
    // A wrapping label breaks inside a word longer than its line, so a name typed without spaces
    // stays within the sheet.
    QLabel *label = wraps
        ? new LedgerWrappingLabel(text, nullptr, LedgerWrappingLabel::IdealWidth::paragraph)
        : new QLabel(text);
    // Plain text keeps a name containing markup characters from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(LedgerTypography::font(style, weight));
    if (!role.isEmpty())
        label->setProperty(kRole, role);
    return label;
}

QLabel *muted(const QString &text, Style style)
{
    return label(text, style, QFont::Normal, QStringLiteral("muted"));
}

QLabel *chevron(Style style, ChevronColor color)
{
    auto *chevron = new QLabel;
    chevron->setProperty(kChevron, int(color));
    // Rounded to whole pixels: a size of 13.6 gives a square of 14.
    const int side = int(std::lround(LedgerTextSize::points(style)));
    chevron->setFixedSize(side, side);
    return chevron;
}

void applyColors(QWidget *root, const QMap<QString, QString> &colors)
{
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(root->palette());
    // findChildren looks below the root only, so a role set on the root itself is not applied.
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        const QString role = widget->property(kRole).toString();
        // Widgets without the property yield an empty string and keep their own colours.
        if (role.isEmpty())
            continue;
        QColor color;
        if (role == QLatin1String("muted"))
            color = LedgerTheme::muted(scheme);
        else if (role == QLatin1String("ink"))
            color = LedgerTheme::ink(scheme);
        else if (role == QLatin1String("accent"))
            color = LedgerTheme::accent(scheme);
        else
            color = LedgerTheme::transaction(role, scheme, colors);
        // These widgets take their colour through setColor; each branch moves on to the next
        // widget, so the palette change at the end reaches only the others.
        if (auto *amount = qobject_cast<OverviewAmount *>(widget)) {
            amount->setColor(color);
            continue;
        }
        if (auto *metric = qobject_cast<OverviewMetric *>(widget)) {
            metric->setColor(color);
            continue;
        }
        if (auto *row = qobject_cast<OverviewValueRow *>(widget)) {
            row->setColor(color);
            continue;
        }
        if (auto *tile = qobject_cast<CurrencyDetailMetric *>(widget)) {
            tile->setColor(color);
            continue;
        }
        // The sheet draws its text in the Text role of a form, buttons in ButtonText.
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::Text, color);
        palette.setColor(QPalette::ButtonText, color);
        widget->setPalette(palette);
    }
}

void paintChevrons(QWidget *root)
{
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(root->palette());
    for (QLabel *chevron : root->findChildren<QLabel *>()) {
        const QVariant color = chevron->property(kChevron);
        // Validity is tested rather than the value, because ChevronColor::muted is stored as 0 and
        // must not be mistaken for a missing property.
        if (!color.isValid())
            continue;
        // The device pixel ratio is passed along so that the symbol is drawn for the screen the
        // label is on.
        chevron->setPixmap(SymbolIcon::pixmap(QStringLiteral("chevron.right"), chevron->size(),
                                              ChevronColor(color.toInt()) == ChevronColor::accent
                                                  ? LedgerTheme::accent(scheme)
                                                  : LedgerTheme::muted(scheme),
                                              chevron->devicePixelRatioF()));
    }
}

AccountFace::AccountFace(QWidget *names, OverviewAmount *amount, QLabel *chevron)
    : m_names(names), m_amount(amount), m_chevron(chevron)
{
    // The face becomes the parent and so the owner of all three parts; no layout is involved, and
    // resizeEvent places them.
    for (QWidget *part : { names, static_cast<QWidget *>(amount), static_cast<QWidget *>(chevron) })
        part->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// heightForWidth and resizeEvent both ask here, so they cannot disagree about the arrangement at a
// given width.
bool AccountFace::stackedAt(int width) const
{
    return CurrencyFundsRules::accountRowStacks(namesWidth(), amountWidth(), m_chevron->width(),
                                                width);
}

QSize AccountFace::sizeHint() const
{
    // Wide enough for one line with room to spare: names 120, amount 80 and chevron 12 give 248,
    // of which namesLineWidth leaves 132 for the names.
    const int width = namesWidth() + amountWidth() + m_chevron->width() + 36;
    return { width, heightForWidth(width) };
}

QSize AccountFace::minimumSizeHint() const
{
    // Only the amount sets the least width, since the names can be given less room; the floor of 1
    // avoids a zero width.
    const int width = std::max(m_amount->minimumSizeHint().width(), 1);
    return { width, heightForWidth(width) };
}

int AccountFace::heightForWidth(int width) const
{
    // On one line the tallest part decides. The names are measured at the width left to them,
    // where they may wrap.
    if (!stackedAt(width))
        return std::max({ namesHeight(namesLineWidth(width)), m_amount->sizeHint().height(),
                          m_chevron->height() });
    // Stacked, both parts get the full width with a gap of 5 between them; the chevron takes no
    // room.
    return namesHeight(width) + 5 + m_amount->heightForWidth(width);
}

void AccountFace::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int content = heightForWidth(w);
    // Centres the block in spare height: 60 available for 40 of content starts at 10. When there
    // is too little height it starts at 0 and runs over at the bottom.
    const int top = std::max(0, (height() - content) / 2);
    if (stackedAt(w)) {
        const int namesH = namesHeight(w);
        m_names->setGeometry(0, top, w, namesH);
        m_amount->setGeometry(0, top + namesH + 5, w, m_amount->heightForWidth(w));
        m_chevron->hide();
        return;
    }
    const int line = namesLineWidth(w);
    const int namesH = namesHeight(line);
    m_names->setGeometry(0, top + (content - namesH) / 2, line, namesH);
    const int amountH = m_amount->sizeHint().height();
    const int chevronLeft = w - m_chevron->width();
    // Placed from the right edge: at width 248 with a chevron of 12 and an amount of 80, the
    // chevron starts at 236 and the amount at 144, which is 12 past the names' end at 132.
    m_amount->setGeometry(chevronLeft - 12 - amountWidth(), top + (content - amountH) / 2,
                          amountWidth(), amountH);
    m_chevron->move(chevronLeft, top + (content - m_chevron->height()) / 2);
    // Needed because an earlier, narrower size may have hidden it.
    m_chevron->show();
}

int AccountFace::namesWidth() const
{
    int widest = 0;
    // Each label is measured in its own font, as the lines may differ in style. A column without
    // labels gives 0.
    for (const QLabel *label : m_names->findChildren<QLabel *>())
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(label->text()));
    return widest;
}

int AccountFace::amountWidth() const
{
    return m_amount->sizeHint().width();
}

int AccountFace::namesLineWidth(int width) const
{
    // The 24 covers the two gaps of 12 on either side of the amount. The result stays at 1 or more
    // when the amount and chevron already fill the row.
    return std::max(1, width - amountWidth() - m_chevron->width() - 24);
}

int AccountFace::namesHeight(int width) const
{
    // A name column whose height does not depend on its width falls back to its size hint.
    return m_names->hasHeightForWidth() ? m_names->heightForWidth(width)
                                        : m_names->sizeHint().height();
}

} // namespace CurrencyFundsParts
