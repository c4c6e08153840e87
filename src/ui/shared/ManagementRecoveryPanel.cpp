/*
 * Builds a small panel with a wrapped notice above a row holding an activity indicator and a check
 * button. A press travels out as checkRequested and changes nothing in the panel itself. The owner
 * answers by calling setBusy(true), runs its check, and calls setBusy(false) when done. Texts come
 * from ManagementRecoveryCopy and are replaced whenever setLocale is called.
 */
#include "shared/ManagementRecoveryPanel.h"

#include "foundation/LedgerActivityIndicator.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerSurfaces.h"
#include "shared/ManagementRecoveryCopy.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ManagementRecoveryPanel::ManagementRecoveryPanel(QWidget *parent)
    : QWidget(parent), m_notice(ledgerLabel(LedgerTextSize::TextStyle::caption, true, true, this)),
      m_indicator(new LedgerActivityIndicator(this)), m_check(new QPushButton(this))
{
    LedgerFormSurface::apply(this);
    // Maximum makes the hinted height the upper bound, so spare height in the form goes elsewhere.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_check->setFlat(true);
    // Inside a dialog, an auto-default button could be pressed by Enter typed in another field.
    m_check->setAutoDefault(false);
    m_check->setFont(ledgerFont(LedgerTextSize::TextStyle::subheadline));
    m_check->setMinimumHeight(44);
    m_indicator->hide();
    connect(m_check, &QPushButton::clicked, this, [this] {
        // checkButton() hands the button out, so its enabled state can be changed from elsewhere;
        // m_busy still holds back a second request.
        if (!m_busy)
            emit checkRequested();
    });

    auto *action = new QHBoxLayout;
    action->setContentsMargins(0, 0, 0, 0);
    action->setSpacing(8);
    action->addWidget(m_indicator, 0, Qt::AlignVCenter);
    action->addWidget(m_check, 0, Qt::AlignVCenter);
    action->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 12, 24, 12);
    layout->setSpacing(8);
    layout->addWidget(m_notice);
    layout->addLayout(action);
    // Fills both texts at once, so the panel is not blank before its owner sets a locale.
    setLocale(QString());
}

void ManagementRecoveryPanel::setLocale(const QString &locale)
{
    m_notice->setText(ManagementRecoveryCopy::text(QStringLiteral("unknown"), locale));
    m_check->setText(ManagementRecoveryCopy::text(QStringLiteral("check"), locale));
}

void ManagementRecoveryPanel::setBusy(bool busy)
{
    m_busy = busy;
    m_check->setEnabled(!busy);
    m_indicator->setVisible(busy);
}

QString ManagementRecoveryPanel::notice() const
{
    return m_notice->text();
}
