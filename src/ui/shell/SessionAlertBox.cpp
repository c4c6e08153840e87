/*
 * Builds the message box and its single button once, then refills every text on each setAlert
 * call, so one box can serve successive alerts and locales.
 */
#include "shell/SessionAlertBox.h"

#include "foundation/L.h"
#include "foundation/QtPart.h"

#include <QLabel>
#include <QPushButton>

SessionAlertBox::SessionAlertBox(QWidget *parent) : QMessageBox(parent)
{
    setObjectName(QStringLiteral("sessionAlert"));
    setWindowModality(Qt::WindowModal);
    setTextFormat(Qt::PlainText);
    setIcon(QMessageBox::NoIcon);
    // Added without a text because the locale only arrives with setAlert, which must therefore run
    // before the box is shown.
    m_close = addButton(QString(), QMessageBox::AcceptRole);
    m_close->setObjectName(QStringLiteral("close"));
    setEscapeButton(m_close);
}

void SessionAlertBox::setAlert(const SessionAlert &alert, const QString &locale)
{
    const L words{ locale };
    setWindowTitle(words(QStringLiteral("app")));
    setText(alert.title);
    setInformativeText(alert.message);
    // Service and user texts are never read as rich text.
    if (!alert.message.isEmpty()) {
        // QMessageBox creates this label only when a non-empty informative text is set, so its
        // format cannot be fixed in the constructor and has to follow setInformativeText.
        if (auto *informative = qtPart<QLabel>(this, "qt_msgbox_informativelabel"))
            informative->setTextFormat(Qt::PlainText);
    }
    m_close->setText(words(QStringLiteral("close")));
}
