#include "gallery/GalleryRenderer.h"

#include "foundation/ApplicationStartup.h"
#include "foundation/LedgerControls.h"
#include "foundation/LedgerTextMetrics.h"
#include "language/AppLanguage.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace GalleryRenderer {

namespace {

// A page that rebuilds itself when shown posts new layout requests, and word-wrapped labels in
// nested layouts take a few rounds to settle their heights: the window a user sees has long
// settled, so the gallery waits until it has too.
void settleLayouts()
{
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    QApplication::processEvents();
}

QString describe(const QWidget *widget, const QString &text, const QString &problem)
{
    return QStringLiteral("%1 \"%2\": %3")
        .arg(QString::fromLatin1(widget->metaObject()->className()), text, problem);
}

void inspectLabel(const QLabel *label, QStringList &problems)
{
    if (label->text().isEmpty())
        return;
    const QRect area = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            problems.append(describe(
                label, label->text(),
                QStringLiteral("needs %1 px height, has %2").arg(needed).arg(label->height())));
        return;
    }
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString &line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    if (widest > area.width())
        problems.append(
            describe(label, label->text(),
                     QStringLiteral("needs %1 px width, has %2").arg(widest).arg(area.width())));
}

void inspectButton(const QAbstractButton *button, QStringList &problems)
{
    if (button->text().isEmpty())
        return;
    if (const auto *tab = qobject_cast<const LedgerSectionTab *>(button)) {
        if (tab->heightForWidth(tab->width()) > tab->height())
            problems.append(describe(tab, tab->text(), QStringLiteral("wrapped title cut")));
        return;
    }
    const QSize needed = button->sizeHint();
    if (needed.width() > button->width())
        problems.append(describe(
            button, button->text(),
            QStringLiteral("needs %1 px width, has %2").arg(needed.width()).arg(button->width())));
}

void inspect(const QWidget *widget, QStringList &problems)
{
    const QString cut = widget->property(LedgerTextMetrics::kCutTextProperty).toString();
    if (!cut.isEmpty())
        problems.append(describe(widget, cut, QStringLiteral("drawn cut")));
    else if (const auto *label = qobject_cast<const QLabel *>(widget))
        inspectLabel(label, problems);
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        inspectButton(button, problems);
    for (const QObject *child : widget->children()) {
        const auto *inner = qobject_cast<const QWidget *>(child);
        if (!inner || inner->isWindow() || inner->isHidden())
            continue;
        // Scrolled content may be larger than the viewport that shows it.
        const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
        const bool scrolled = area && area->viewport() == widget;
        if (!scrolled && !widget->rect().contains(inner->geometry()))
            problems.append(
                describe(inner, inner->objectName(), QStringLiteral("reaches outside its parent")));
        inspect(inner, problems);
    }
}

void findUnnamed(const QWidget *widget, QStringList &problems)
{
    // A button that shows only a symbol is read out by its accessible name; the keyboard
    // reaches it, so a screen reader must be able to say what it is.
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        if (button->text().trimmed().isEmpty() && button->accessibleName().isEmpty()
            && (button->focusPolicy() & Qt::TabFocus))
            problems.append(describe(button, button->objectName(),
                                     QStringLiteral("shows no text and has no accessible name")));
    }
    for (const QObject *child : widget->children()) {
        const auto *inner = qobject_cast<const QWidget *>(child);
        if (inner && !inner->isWindow() && !inner->isHidden())
            findUnnamed(inner, problems);
    }
}

} // namespace

QImage render(const GalleryScreen &screen, const GalleryContext &context, QStringList *problems)
{
    // The screen's scheme holds only while it is drawn; whatever runs next sees the palette it
    // had before.
    const QPalette previous = QApplication::palette();
    ApplicationStartup::applyScheme(context.scheme);
    std::unique_ptr<QWidget> widget = screen.build(context);
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    // Without a size of its own the screen takes the size it gives itself (a menu, an alert).
    QSize size = screen.size;
    if (!size.isEmpty()) {
        if (widget->hasHeightForWidth())
            size.setHeight(std::max(size.height(), widget->heightForWidth(size.width())));
        widget->resize(size);
    }
    widget->show();
    // Active like the application's window, so the input that has the focus shows it.
    QApplication::setActiveWindow(widget.get());
    settleLayouts();
    if (screen.afterShow) {
        screen.afterShow(widget.get());
        settleLayouts();
    }
    if (problems) {
        problems->append(clippedTexts(widget.get()));
        problems->append(unnamedControls(widget.get()));
    }
    QImage image = widget->grab().toImage();
    widget->hide();
    widget.reset();
    QApplication::setPalette(previous);
    return image;
}

void pressKey(Qt::Key key, int times, Qt::KeyboardModifiers modifiers)
{
    for (int i = 0; i < times; ++i) {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            return;
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target,
                                &release);
    }
    QApplication::processEvents();
}

QString fileName(const GalleryScreen &screen, const GalleryContext &context)
{
    return QStringLiteral("%1.%2.%3.png")
        .arg(screen.name, AppLanguage::resourceCode(context.locale),
             context.scheme == LedgerTheme::ColorScheme::dark ? QStringLiteral("dark")
                                                              : QStringLiteral("light"));
}

QStringList clippedTexts(const QWidget *root)
{
    QStringList problems;
    inspect(root, problems);
    return problems;
}

QStringList unnamedControls(const QWidget *root)
{
    QStringList problems;
    findUnnamed(root, problems);
    return problems;
}

QList<GalleryContext> allContexts()
{
    QList<GalleryContext> contexts;
    for (const QString &locale : AppLanguage::supportedLocales()) {
        for (auto scheme : { LedgerTheme::ColorScheme::light, LedgerTheme::ColorScheme::dark })
            contexts.append({ locale, scheme });
    }
    return contexts;
}

} // namespace GalleryRenderer
