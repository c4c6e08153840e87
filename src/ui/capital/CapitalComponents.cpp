/*
 * Sets the type scale of the capital pages and builds two small widgets from it. Font sizes pass
 * through scale(), which compares the application font with a 13-point standard, and label() turns
 * a role into a wrapping label that the row and the banner both use. Sizes are worked out when a
 * widget is built, so a later change of the application font does not resize existing labels
 * through this code.
 */
#include "capital/CapitalComponents.h"

#include "capital/CapitalCopy.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerTheme.h"
#include "foundation/ShellFonts.h"
#include "foundation/SymbolIcon.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace CapitalTextStyle {

double scale()
{
    // 13 points gives 1.0, and 19.5 points gives 1.5, which turns an 11-point caption into 16.5
    // points.
    return ShellFonts::points(QApplication::font()) / 13.0;
}

QFont font(Role role, QFont::Weight weight)
{
    double points = 13;
    switch (role) {
    case Role::caption:
        points = 11;
        break;
    case Role::subheadline:
        points = 12;
        break;
    case Role::body:
        break;
    case Role::headline:
        // Normal is also the default argument, so a headline asked for without a weight comes out
        // demi-bold; an explicit other weight is kept.
        if (weight == QFont::Normal)
            weight = QFont::DemiBold;
        break;
    case Role::title2:
        points = 20;
        break;
    }
    return ShellFonts::sized(QApplication::font(), points * scale(), weight);
}

QLabel *label(const QString &text, Role role, bool muted, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text keeps names and notes that contain markup characters from being rendered as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font(role));
    // A palette role, not a fixed colour, lets the muted text follow a palette change.
    if (muted)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace CapitalTextStyle

namespace {

QLabel *capitalRowLabel(const QString &text)
{
    QLabel *label = CapitalTextStyle::label(text, CapitalTextStyle::Role::body, true);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return label;
}

} // namespace

CapitalReadOnlyRow::CapitalReadOnlyRow(const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent), m_label(capitalRowLabel(label)),
      m_value(CapitalTextStyle::label(value, CapitalTextStyle::Role::body))
{
    m_value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LedgerAdaptivePair(m_label, m_value, 12, 6));
}

// Leaves m_value null, since the caller's widget need not be a label; valueText() then answers
// with an empty string.
CapitalReadOnlyRow::CapitalReadOnlyRow(const QString &label, QWidget *value, QWidget *parent)
    : QWidget(parent), m_label(capitalRowLabel(label))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LedgerAdaptivePair(m_label, value, 12, 6));
}

QString CapitalReadOnlyRow::labelText() const
{
    return m_label->text();
}

QString CapitalReadOnlyRow::valueText() const
{
    return m_value ? m_value->text() : QString();
}

CapitalFeatureBanner::CapitalFeatureBanner(const QString &locale, const QString &titleKey,
                                           const QString &messageKey, QWidget *parent)
    : QWidget(parent)
{
    auto *icon = new QLabel(this);
    // The pixmap is drawn once, in the text colour of this moment; at scale 1.5 it measures 21 by
    // 21.
    icon->setPixmap(SymbolIcon::pixmap(QStringLiteral("info.circle"),
                                       QSize(14, 14) * CapitalTextStyle::scale(),
                                       palette().color(QPalette::WindowText), devicePixelRatioF()));
    // Two pixels on top lower the top-aligned icon towards the title's line.
    icon->setContentsMargins(0, 2, 0, 0);
    QLabel *title = CapitalTextStyle::label(CapitalCopy::text(titleKey, locale),
                                            CapitalTextStyle::Role::subheadline);
    // label() has already set the role's normal weight, so the medium font must come after it.
    title->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::Medium));
    QLabel *message = CapitalTextStyle::label(CapitalCopy::text(messageKey, locale),
                                              CapitalTextStyle::Role::caption, true);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(title);
    texts->addWidget(message);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    // Gives assistive technology both texts as one name for the banner.
    setAccessibleName(title->text() + QLatin1Char(' ') + message->text());
}
