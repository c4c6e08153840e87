/*
 * Builds the two rows of the members page, one for a member and one for an invitation, on shared
 * helpers that make the symbol, the name label and the frame. Each constructor creates its labels
 * and its button once, as children of the row, and lays them out; setContent then changes only
 * texts and visibility, so a row can be filled again and again. A click leaves the row as a signal
 * without arguments, so the receiver has to know from its connection which row is meant.
 */
#include "members/MemberRows.h"

#include "foundation/LedgerLabel.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

using LedgerTextSize::TextStyle;

QLabel *rowSymbol(const QString &symbol, QWidget *parent)
{
    auto *icon = new QLabel(parent);
    icon->setProperty("symbol", symbol);
    // At 16 points, following the member's text size as the row's texts do.
    const int side = LedgerTextSize::scaledPixels(16);
    icon->setFixedSize(side + 4, side + 4);
    icon->setAccessibleName(QString());
    // Colour and pixel ratio are read from the parent at this moment and become part of the
    // picture.
    icon->setPixmap(SymbolIcon::pixmap(symbol, QSize(side, side),
                                       parent->palette().color(QPalette::PlaceholderText),
                                       parent->devicePixelRatioF()));
    return icon;
}

QLabel *rowName(QWidget *parent)
{
    QLabel *name = ledgerLabel(TextStyle::body, false, true, parent);
    name->setFont(ledgerFont(TextStyle::body, QFont::Medium));
    return name;
}

// The row frame: symbol, text column, and the button at the trailing end; 13 points apart,
// 8 above and below, 16 at the sides.
QVBoxLayout *rowFrame(QWidget *row, QLabel *icon, QPushButton *button)
{
    // Made without a parent: addLayout below hands it to the frame, and the frame belongs to the
    // row, so the caller fills the returned column but does not delete it.
    auto *column = new QVBoxLayout;
    column->setSpacing(5);
    auto *frame = new QHBoxLayout(row);
    frame->setContentsMargins(16, 8, 16, 8);
    frame->setSpacing(13);
    frame->addWidget(icon, 0, Qt::AlignVCenter);
    // The stretch of 1 gives the texts all the width that symbol and button leave, which pushes
    // the button to the trailing end.
    frame->addLayout(column, 1);
    frame->addWidget(button, 0, Qt::AlignVCenter);
    return column;
}

} // namespace

MemberRow::MemberRow(QWidget *parent)
    : QWidget(parent), m_icon(rowSymbol(QStringLiteral("person.crop.circle"), this)),
      m_name(rowName(this)), m_role(ledgerLabel(TextStyle::caption, true, false, this)),
      m_inactive(ledgerLabel(TextStyle::caption, true, false, this)),
      m_identity(ledgerLabel(TextStyle::caption, true, true, this)),
      m_scope(ledgerLabel(TextStyle::caption, true, true, this)),
      m_permissions(new QPushButton(this))
{
    m_permissions->setFlat(true);
    // In a dialog, Qt would otherwise let Enter press this button while it has the focus or as the
    // dialog's default.
    m_permissions->setAutoDefault(false);
    m_permissions->setMinimumSize(44, 44);
    // The button shows no words; setContent supplies them as tooltip and accessible name.
    m_permissions->setIcon(SymbolIcon::icon(QStringLiteral("slider.horizontal.3"),
                                            palette().color(QPalette::ButtonText)));
    connect(m_permissions, &QPushButton::clicked, this, &MemberRow::permissionsRequested);
    QVBoxLayout *column = rowFrame(this, m_icon, m_permissions);
    auto *roleLine = new QHBoxLayout;
    roleLine->setSpacing(8);
    roleLine->addWidget(m_role);
    roleLine->addWidget(m_inactive);
    roleLine->addStretch(1);
    column->addWidget(m_name);
    column->addLayout(roleLine);
    column->addWidget(m_identity);
    column->addWidget(m_scope);
}

void MemberRow::setContent(const Content &content)
{
    m_name->setText(content.name);
    m_role->setText(content.role);
    // A missing value empties the label as well as hiding it, so a row filled again keeps no text
    // of the member before. Hidden, the label takes no room in the role line.
    m_inactive->setText(content.inactive.value_or(QString()));
    m_inactive->setVisible(content.inactive.has_value());
    m_identity->setText(content.identity);
    m_scope->setText(content.scope);
    m_permissions->setVisible(content.offersPermissions);
    m_permissions->setToolTip(content.permissionsLabel);
    m_permissions->setAccessibleName(content.permissionsLabel);
}

void MemberRow::setActionsEnabled(bool enabled)
{
    m_permissions->setEnabled(enabled);
}

QStringList MemberRow::texts() const
{
    QStringList all{ m_name->text(), m_role->text() };
    // isVisible() would also be false while the page itself is not shown; isHidden() follows what
    // setContent chose. An inactive member gives five texts, any other four.
    if (!m_inactive->isHidden())
        all.append(m_inactive->text());
    all << m_identity->text() << m_scope->text();
    return all;
}

InvitationRow::InvitationRow(QWidget *parent)
    : QWidget(parent), m_icon(rowSymbol(QStringLiteral("person.crop.circle.badge.clock"), this)),
      m_name(rowName(this)), m_email(ledgerLabel(TextStyle::caption, true, true, this)),
      m_status(ledgerLabel(TextStyle::caption, true, true, this)),
      m_validity(ledgerLabel(TextStyle::caption, true, true, this)), m_revoke(new QPushButton(this))
{
    m_email->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_revoke->setFlat(true);
    m_revoke->setAutoDefault(false);
    m_revoke->setMinimumHeight(44);
    // The destructive colour, from the theme of the palette in force.
    QPalette danger = m_revoke->palette();
    // Changed in a copy of the button's own palette, so its other colours stay as they were.
    danger.setColor(QPalette::ButtonText, LedgerTheme::danger(LedgerTheme::scheme(palette())));
    m_revoke->setPalette(danger);
    connect(m_revoke, &QPushButton::clicked, this, &InvitationRow::revokeRequested);
    QVBoxLayout *column = rowFrame(this, m_icon, m_revoke);
    column->addWidget(m_name);
    column->addWidget(m_email);
    column->addWidget(m_status);
    column->addWidget(m_validity);
}

void InvitationRow::setContent(const Content &content)
{
    m_name->setText(content.name);
    m_email->setText(content.email);
    m_status->setText(content.status);
    m_validity->setText(content.validity);
    m_revoke->setText(content.revokeTitle);
}

void InvitationRow::setActionsEnabled(bool enabled)
{
    m_revoke->setEnabled(enabled);
}

QStringList InvitationRow::texts() const
{
    // No text is optional here: the list has five entries, the button's title last.
    return { m_name->text(), m_email->text(), m_status->text(), m_validity->text(),
             m_revoke->text() };
}
