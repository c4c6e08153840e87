#include "shared/DividendSharedViews.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerStyle.h"
#include "foundation/SheetQuestion.h"
#include "foundation/SymbolIcon.h"
#include "shared/CapitalComponents.h"
#include "shared/DividendsCopy.h"
#include "shared/SignInPrimaryButton.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

QFrame *dividendRule(QWidget *parent)
{
    auto *rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    rule->setForegroundRole(QPalette::Mid);
    return rule;
}

DividendEditorFooter::DividendEditorFooter(const QString &locale, QWidget *parent)
    : QWidget(parent), m_locale(locale), m_note(new QLabel(this)), m_cancel(new QPushButton(this)),
      m_save(new SignInPrimaryButton(this))
{
    QFrame *divider = dividendRule(this);

    auto *clock = new QLabel(this);
    const double scale = CapitalTextStyle::scale();
    clock->setPixmap(SymbolIcon::pixmap(QStringLiteral("clock"), QSize(12, 12) * scale,
                                        palette().color(QPalette::PlaceholderText),
                                        devicePixelRatioF()));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    m_note->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::caption));
    m_note->setForegroundRole(QPalette::PlaceholderText);
    auto *noteRow = new QHBoxLayout;
    noteRow->setSpacing(6);
    noteRow->addWidget(clock, 0, Qt::AlignTop);
    noteRow->addWidget(m_note, 1);

    m_cancel->setAutoDefault(false);
    m_cancel->setMinimumHeight(int(44 * scale));
    m_save->setDefault(true);
    // The prominent button's label is at least 32 points; with its padding it stands as tall as
    // Cancel. Its title takes the sheet's text as Cancel's does, not the sign-in forms' heavier
    // one.
    m_save->setMinimumHeight(int(44 * scale));
    m_save->setFont(QFont());
    // Save is tinted with the light scheme's accent in both schemes, its label white.
    LedgerStyle::setButtonKind(m_save, LedgerStyle::ButtonKind::prominentLightAccent);
    connect(m_cancel, &QPushButton::clicked, this, &DividendEditorFooter::cancelRequested);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (m_allowed && !m_busy)
            emit saveRequested();
    });
    // Ctrl+Return saves from anywhere in the sheet, the note included, as in the other editors.
    for (const QKeySequence &keys :
         { QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter) }) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, m_save, &QPushButton::click);
    }
    auto *actions = new LedgerAdaptiveActions(12);
    actions->addWidget(m_cancel);
    actions->addWidget(m_save);

    auto *bar = new QVBoxLayout;
    bar->setContentsMargins(24, 12, 24, 12);
    bar->setSpacing(8);
    bar->addLayout(noteRow);
    bar->addWidget(actions);

    auto *layout = edgeColumn(this, 0);
    layout->addWidget(divider);
    layout->addLayout(bar);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    refresh();
}

void DividendEditorFooter::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The footer is made before it joins its sheet, so its Save could not yet become the sheet's
    // default; without it the sheet would make the first button in its focus chain the default
    // and Return in a field would press that one instead.
    m_save->setDefault(false);
    m_save->setDefault(true);
}

void DividendEditorFooter::setLocale(const QString &locale)
{
    m_locale = locale;
    refresh();
}

void DividendEditorFooter::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

void DividendEditorFooter::setAllowed(bool allowed)
{
    m_allowed = allowed;
    refresh();
}

void DividendEditorFooter::setRetry(bool retry)
{
    m_retry = retry;
    refresh();
}

void DividendEditorFooter::setTitle(const QString &title)
{
    m_title = title;
    refresh();
}

void DividendEditorFooter::setShowsCancel(bool shows)
{
    m_cancel->setVisible(shows);
}

void DividendEditorFooter::refresh()
{
    m_note->setText(DividendsCopy::text(QStringLiteral("automaticDate"), m_locale));
    m_cancel->setText(DividendsCopy::text(QStringLiteral("cancel"), m_locale));
    m_cancel->setEnabled(!m_busy);
    const QString text = m_retry ? DividendsCopy::text(QStringLiteral("retry"), m_locale) : m_title;
    // The running request turns a small indicator before the title; the title stays as it was.
    m_save->setText(text);
    m_save->setWorking(m_busy);
    m_save->setEnabled(m_allowed && !m_busy);
}

DividendMetric::DividendMetric(const QString &title, const QString &value, bool emphasis,
                               QWidget *parent)
    : QWidget(parent),
      m_title(CapitalTextStyle::label(title, CapitalTextStyle::Role::subheadline, true)),
      m_value(new CapitalAmount(
          value,
          emphasis ? LedgerTextSize::sized(QApplication::font(), kProminentPoints, QFont::DemiBold)
                   : LedgerTextSize::sized(QApplication::font(), kNormalPoints, QFont::Medium)))
{
    // A metric names its own sizes in points; they grow with the member's text size as the
    // styles do. Its figure stays whole, as every amount's does.
    m_title->setFont(LedgerTextSize::sized(QApplication::font(), kLabelPoints, QFont::Normal));
    auto *layout = edgeColumn(this, 6);
    layout->addWidget(m_title);
    layout->addWidget(m_value);
    setAccessibleName(title + QLatin1Char(' ') + value);
}

void DividendMetric::setValue(const QString &value)
{
    m_value->setValue(value);
}

QString DividendMetric::value() const
{
    return m_value->text();
}

namespace DividendSheetClosing {

void confirmDiscard(QWidget *sheet, const QString &locale, bool held, std::function<void()> discard,
                    std::function<void()> finished)
{
    const auto copy = [&](const char *key) {
        return DividendsCopy::text(QString::fromLatin1(key), locale);
    };
    askSheetQuestion(sheet,
                     { copy("discard"), held ? copy("uncertainClose") : copy("discardHint"),
                       copy("close"), copy("cancel") },
                     std::move(discard), std::move(finished));
}

void reportDroppedCommand(LedgerStore &store)
{
    const QString text = DividendsCopy::text(QStringLiteral("uncertainClose"), store.locale());
    if (!store.errorMessage())
        store.setErrorMessage(text);
    else if (*store.errorMessage() != text && !store.noticeMessage())
        store.setNoticeMessage(text);
}

} // namespace DividendSheetClosing
