/*
 * Lays out a sheet with a close button and a centred title above empty space; the button dismisses
 * the sheet.
 */
#include "settings/SettingsPlaceholderSheet.h"

#include "foundation/LedgerSurfaces.h"
#include "signin/SignInLabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SettingsPlaceholderSheet::SettingsPlaceholderSheet(const QString &title, const QString &closeText,
                                                   QSize size, QWidget *parent)
    : LedgerSheet(parent, size, false), m_close(new QPushButton(closeText))
{
    // The close button was created without a parent; it becomes a child of the sheet once its bar
    // joins the sheet's layout.
    LedgerFormSurface::apply(this);
    m_close->setObjectName(QStringLiteral("placeholderClose"));
    m_close->setAutoDefault(false);
    auto *heading
        = new SignInLabel(SignInTypography::Style::headline, SignInTone::ink, false, this);
    heading->setObjectName(QStringLiteral("placeholderTitle"));
    heading->setText(title);
    heading->setAlignment(Qt::AlignCenter);
    setWindowTitle(title);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_close);
    bar->addWidget(heading, 1);
    // Balances the close button so the title is centred on the sheet: a button 80 wide on the left
    // gets 80 of empty space on the right.
    bar->addSpacing(m_close->sizeHint().width());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->addLayout(bar);
    layout->addStretch(1);
    connect(m_close, &QPushButton::clicked, this, &LedgerSheet::dismiss);
}
