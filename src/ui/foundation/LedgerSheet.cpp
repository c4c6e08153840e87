#include "foundation/LedgerSheet.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerMetrics.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

LedgerSheet::LedgerSheet(QWidget *parent, QSize requested, bool resizesWithContent)
    : QDialog(parent), m_requested(requested), m_resizesWithContent(resizesWithContent)
{
    setWindowModality(Qt::WindowModal);
    // A dialog on the desktop: a title and a close button, which acts as Cancel. A sheet keeps
    // the size its page asks for, so it offers neither minimizing nor maximizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    if (parent) {
        m_container = parent->window();
        m_container->installEventFilter(this);
    }
    applySize();
}

QSize LedgerSheet::containerSize() const
{
    if (m_container)
        return m_container->size();
    return LedgerMetrics::kDefaultContainer.toSize();
}

void LedgerSheet::keepRequestedSize()
{
    m_clamped = false;
    applySize();
}

void LedgerSheet::setRequestedSize(QSize requested)
{
    if (requested == m_requested)
        return;
    m_requested = requested;
    applySize();
}

void LedgerSheet::applySize()
{
    const QSize size = m_clamped
        ? LedgerMetrics::clampSheetSize(QSizeF(m_requested), QSizeF(containerSize())).toSize()
        : m_requested;
    if (m_resizesWithContent) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(size);
    } else {
        setFixedSize(size);
    }
}

bool LedgerSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container && event->type() == QEvent::Resize)
        applySize();
    return QDialog::eventFilter(watched, event);
}

void LedgerSheet::setBusy(bool busy)
{
    m_busy = busy;
}

bool LedgerSheet::mayDismiss() const
{
    switch (m_dismissal) {
    case Dismissal::unlessBusy:
        return !m_busy;
    case Dismissal::unlessDirty:
        return !m_busy && !m_dirty && !holdsUnsavedWork();
    case Dismissal::never:
        break;
    }
    return false;
}

void LedgerSheet::dismiss()
{
    QDialog::done(QDialog::Rejected);
}

void LedgerSheet::reject()
{
    if (mayDismiss())
        QDialog::reject();
}

void LedgerSheet::closeEvent(QCloseEvent *event)
{
    // The window's close button (or the window manager's close key) is the sheet's Escape:
    // the page's Cancel where the page defines one, the dismissal rule otherwise. The sheet
    // closes itself once that agrees.
    if (event->spontaneous()) {
        event->ignore();
        if (isVisible())
            reject();
        return;
    }
    // A close by code keeps to the rule without asking.
    if (!mayDismiss()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

SheetChrome::SheetChrome(QWidget *parent, const QString &title, const QString &locale,
                         QWidget *content, std::function<void()> save)
    : LedgerSheet(parent, QSize(440, 260), false), m_title(new QLabel(this)),
      m_cancel(new QPushButton(this)), m_save(new QPushButton(this)), m_onSave(std::move(save))
{
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setFont(LedgerTextSize::font(m_title->font(), LedgerTextSize::TextStyle::headline));

    m_cancel->setAutoDefault(false);
    m_save->setDefault(true);
    LedgerStyle::setButtonKind(m_save, LedgerStyle::ButtonKind::primary);
    connect(m_cancel, &QPushButton::clicked, this, &SheetChrome::reject);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (!isBusy() && m_onSave)
            m_onSave();
    });

    // The bar keeps the title centred between buttons of different widths.
    auto *bar = new QGridLayout;
    bar->setContentsMargins(12, 10, 12, 6);
    bar->setHorizontalSpacing(8);
    bar->addWidget(m_cancel, 0, 0, Qt::AlignLeading | Qt::AlignVCenter);
    bar->addWidget(m_title, 0, 1);
    bar->addWidget(m_save, 0, 2, Qt::AlignTrailing | Qt::AlignVCenter);
    bar->setColumnStretch(1, 1);

    auto *layout = edgeColumn(this, 0);
    layout->addLayout(bar);
    if (content)
        setContent(content);

    setTitle(title);
    setLocale(locale);
}

void SheetChrome::setContent(QWidget *content)
{
    // The sheet keeps its size: a form taller than it (a larger text size) scrolls under the bar.
    static_cast<QBoxLayout *>(layout())->addWidget(verticalScroll(content), 1);
}

void SheetChrome::setTitle(const QString &title)
{
    setWindowTitle(title);
    m_title->setText(title);
}

void SheetChrome::setLocale(const QString &locale)
{
    const L text{ locale };
    m_cancel->setText(text(QStringLiteral("cancel")));
    m_save->setText(text(QStringLiteral("save")));
}

void SheetChrome::setBusy(bool busy)
{
    LedgerSheet::setBusy(busy);
    m_cancel->setEnabled(!busy);
    m_save->setEnabled(!busy);
}
