#include "gallery/GalleryRenderer.h"

#include "foundation/LedgerControls.h"
#include "language/AppLanguage.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace GalleryRenderer {

namespace {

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
    if (const auto *label = qobject_cast<const QLabel *>(widget))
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

} // namespace

void applyScheme(LedgerTheme::ColorScheme scheme)
{
    QApplication::setPalette(LedgerTheme::palette(scheme));
}

QImage render(const GalleryScreen &screen, const GalleryContext &context, QStringList *problems)
{
    applyScheme(context.scheme);
    std::unique_ptr<QWidget> widget = screen.build(context);
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    QSize size = screen.size;
    if (widget->hasHeightForWidth())
        size.setHeight(std::max(size.height(), widget->heightForWidth(size.width())));
    if (!qobject_cast<QMenu *>(widget.get()))
        widget->resize(size);
    widget->show();
    QApplication::processEvents();
    if (problems)
        problems->append(clippedTexts(widget.get()));
    QImage image = widget->grab().toImage();
    widget->hide();
    return image;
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
