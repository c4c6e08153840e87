/*
 * Turns a light or dark scheme into concrete colours: each named colour is a fixed pair of values,
 * and a whole QPalette is put together from the same pairs. The scheme is worked out from a
 * palette's window colour and nothing is stored here, so a call after a palette change gives the
 * new colours. Transaction colours come from the table of colour options instead, with ink as the
 * last resort.
 */
#include "foundation/LedgerTheme.h"

#include "model/TransactionColorOptions.h"

#include <QGuiApplication>

namespace LedgerTheme {

namespace {

QColor pick(ColorScheme scheme, QRgb light, QRgb dark)
{
    // QColor::fromRgb(QRgb) ignores the alpha byte and gives an opaque colour, so the values need
    // no 0xFF in front.
    return QColor::fromRgb(scheme == ColorScheme::dark ? dark : light);
}

} // namespace

ColorScheme scheme(const QPalette &palette)
{
    // A palette built by palette() reads back as its own scheme: the dark window 0x1B1C1F has a
    // lightness of about 0.11, the light 0xF5F5F7 about 0.96. Exactly 0.5 counts as light.
    return palette.color(QPalette::Active, QPalette::Window).lightnessF() < 0.5
        ? ColorScheme::dark
        : ColorScheme::light;
}

ColorScheme currentScheme()
{
    return scheme(QGuiApplication::palette());
}

QColor accent(ColorScheme s)
{
    return pick(s, 0x185FCB, 0x82B1FF);
}
QColor onAccent(ColorScheme s)
{
    return pick(s, 0xFFFFFF, 0x202124);
}
QColor surface(ColorScheme s)
{
    return pick(s, 0xFFFFFF, 0x242529);
}
QColor ink(ColorScheme s)
{
    return pick(s, 0x202124, 0xF2F2F4);
}
QColor muted(ColorScheme s)
{
    return pick(s, 0x696A70, 0xB5B6BC);
}
QColor tertiary(ColorScheme s)
{
    return pick(s, 0x9D9EA4, 0x85868D);
}
QColor danger(ColorScheme s)
{
    return pick(s, 0xB83B34, 0xFFAAA2);
}
QColor selected(ColorScheme s)
{
    return pick(s, 0xEAF2FF, 0x263C60);
}
QColor rule(ColorScheme s)
{
    return pick(s, 0xE4E5E9, 0x3C3E44);
}
QColor creation(ColorScheme s)
{
    return pick(s, 0xFFD34E, 0xF2C44C);
}
QColor background(ColorScheme s)
{
    return pick(s, 0xF5F5F7, 0x1B1C1F);
}
QColor sidebar(ColorScheme s)
{
    return pick(s, 0xF3F4F6, 0x202124);
}

QColor adaptiveAccent()
{
    return accent(currentScheme());
}

QColor onCreation()
{
    return QColor::fromRgb(0x202124);
}

QPalette palette(ColorScheme s)
{
    QPalette p;
    const auto both = [&p](QPalette::ColorRole role, const QColor &color) {
        p.setColor(QPalette::All, role, color);
    };
    both(QPalette::Window, background(s));
    both(QPalette::WindowText, ink(s));
    both(QPalette::Base, surface(s));
    both(QPalette::AlternateBase, background(s));
    both(QPalette::Button, surface(s));
    both(QPalette::ButtonText, ink(s));
    both(QPalette::Text, ink(s));
    both(QPalette::BrightText, onAccent(s));
    both(QPalette::PlaceholderText, muted(s));
    both(QPalette::Highlight, accent(s));
    both(QPalette::HighlightedText, onAccent(s));
    both(QPalette::Link, accent(s));
    both(QPalette::LinkVisited, accent(s));
    both(QPalette::ToolTipBase, surface(s));
    both(QPalette::ToolTipText, ink(s));
    both(QPalette::Light, surface(s));
    both(QPalette::Midlight, rule(s));
    both(QPalette::Mid, rule(s));
    both(QPalette::Dark, muted(s));
    both(QPalette::Shadow, ink(s));
    // Must follow the calls above: QPalette::All covers the disabled group too and would overwrite
    // these.
    for (const auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        p.setColor(QPalette::Disabled, role, muted(s));
    return p;
}

QColor transaction(const QString &kind, ColorScheme s, const QMap<QString, QString> &choices)
{
    // Dividend and capital records borrow the colours of the flows they resemble.
    QString mapped = kind;
    if (kind == QLatin1String("distribution"))
        mapped = QStringLiteral("expense");
    else if (kind == QLatin1String("capitalContribution"))
        mapped = QStringLiteral("income");

    const QMap<QString, QString> &defaults = TransactionColorOptions::defaults();
    const auto defaultID = defaults.constFind(mapped);
    if (defaultID == defaults.cend())
        return ink(s);
    // Choices are looked up under the mapped kind, so a distribution takes the company's choice
    // for expense.
    const QString chosen = choices.value(mapped, *defaultID);
    auto option = TransactionColorOptions::option(chosen);
    // A chosen id that has no option falls back to the kind's default.
    if (!option)
        option = TransactionColorOptions::option(*defaultID);
    if (!option)
        return ink(s);

    const QString hex = s == ColorScheme::dark ? option->darkHex : option->lightHex;
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    // Text that does not parse as hexadecimal, one with a leading # included, gives ink.
    if (hex.isEmpty() || !ok)
        return ink(s);
    return QColor::fromRgb(value & 0xFFFFFFu).toRgb();
}

} // namespace LedgerTheme
