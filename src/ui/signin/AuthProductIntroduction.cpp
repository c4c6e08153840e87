/*
 * Lays out the brand column in one of two shapes, chosen at construction and fixed from then on.
 * The constructor creates the labels with their fonts, then applyTexts and applyColours fill them;
 * later a new locale runs only the first and a palette change only the second. Both tell the
 * shapes apart by what exists: in the compact shape m_hero is null and m_features empty, in the
 * expanded one m_purpose is null.
 */
#include "signin/AuthProductIntroduction.h"

#include "foundation/L.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/ShellFonts.h"
#include "signin/AuthBrandMark.h"
#include "signin/AuthEntryCopy.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

// One key per feature line, in display order; the same key with "Detail" added names the line's
// second half. applyTexts indexes this array by label position, so it must have at least as many
// entries as the constructor's loop makes labels, now three.
const char *const kCoreKeys[] = { "coreCurrency", "coreAccounts", "coreTeam" };

QLabel *wrappingLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    return label;
}

// The application font at `points` and `weight`, drawn a little tighter as the brand's type is.
QFont brandFont(double points, QFont::Weight weight)
{
    QFont font = ShellFonts::sized(QApplication::font(), points, weight);
    // Absolute spacing counts in pixels, so the name and the hero sentence are tightened by the
    // same half pixel whatever their size.
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    return font;
}

void setColour(QLabel *label, const QColor &colour)
{
    // The colour is the label's own, whatever role the widgets around it draw text with.
    label->setForegroundRole(QPalette::WindowText);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
}

} // namespace

AuthProductIntroduction::AuthProductIntroduction(const QString &locale, bool expanded,
                                                 QWidget *parent)
    : QWidget(parent), m_locale(locale), m_expanded(expanded)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(expanded ? 32 : 10);

    auto *brandRow = new QHBoxLayout;
    brandRow->setSpacing(expanded ? 16 : 14);
    m_mark = new AuthBrandMark(this);
    m_mark->setFixedSize(markSide(expanded), markSide(expanded));
    m_name = new QLabel(this);
    m_name->setTextFormat(Qt::PlainText);
    m_name->setFont(brandFont(nameSize(expanded), QFont::DemiBold));
    brandRow->addWidget(m_mark, 0, Qt::AlignVCenter);
    brandRow->addWidget(m_name, 1, Qt::AlignVCenter);
    column->addLayout(brandRow);

    if (expanded) {
        auto *story = new QVBoxLayout;
        story->setSpacing(24);
        m_hero = wrappingLabel(this);
        // Replaces the plain text format set by wrappingLabel, because applyTexts sets the line
        // height through HTML.
        m_hero->setTextFormat(Qt::RichText);
        m_hero->setFont(brandFont(heroSize(), QFont::Medium));
        story->addWidget(m_hero);
        auto *features = new QVBoxLayout;
        features->setSpacing(16);
        for (int i = 0; i < 3; ++i) {
            QLabel *line = wrappingLabel(this);
            line->setFont(LedgerTextSize::font(LedgerTextSize::TextStyle::subheadline));
            features->addWidget(line);
            m_features.append(line);
        }
        story->addLayout(features);
        column->addLayout(story);
    } else {
        m_purpose = wrappingLabel(this);
        m_purpose->setFont(LedgerTextSize::font(LedgerTextSize::TextStyle::subheadline));
        column->addWidget(m_purpose);
    }
    column->addStretch(1);
    applyTexts();
    applyColours();
}

// A scaled value of 28 still gives 32, while one of 40 gives 40.
int AuthProductIntroduction::heroSize()
{
    // Grows with the member's text size as the ramp's styles do, and never drops below its size
    // at the standard text size, so the sentence keeps its weight beside the form.
    return std::max(kHeroBaseSize, LedgerTextSize::scaledPixels(kHeroBaseSize));
}

void AuthProductIntroduction::setLocale(const QString &locale)
{
    if (locale == m_locale)
        return;
    m_locale = locale;
    applyTexts();
}

void AuthProductIntroduction::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Colouring the labels changes their palettes and not this widget's, so applyColours does not
    // bring the event back here.
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

void AuthProductIntroduction::applyTexts()
{
    m_name->setText(L{ m_locale }(QStringLiteral("app")));
    if (m_hero) {
        // The sentence is the table's own text, escaped, so rich text only adds the extra
        // line spacing.
        const QStringList lines
            = AuthEntryCopy::text(QStringLiteral("hero"), m_locale).split(QLatin1Char('\n'));
        // Each line is escaped before the join; escaping afterwards would turn the <br> marks into
        // visible text.
        QStringList escaped;
        for (const QString &line : lines)
            escaped.append(line.toHtmlEscaped());
        // With a font line spacing of 40 the paragraph gets a line height of 46px. The sentence
        // goes in last, so a percent sign and digit within it are not taken for a placeholder.
        m_hero->setText(QStringLiteral("<p style=\"line-height:%1px\">%2</p>")
                            .arg(QFontMetrics(m_hero->font()).lineSpacing() + 6)
                            .arg(escaped.join(QStringLiteral("<br>"))));
    }
    for (qsizetype i = 0; i < m_features.size(); ++i) {
        const QString key = QString::fromLatin1(kCoreKeys[i]);
        // For coreTeam the line is the text of "coreTeam", the dot, then the text of
        // "coreTeamDetail".
        m_features[i]->setText(AuthEntryCopy::text(key, m_locale) + QStringLiteral(" · ")
                               + AuthEntryCopy::text(key + QStringLiteral("Detail"), m_locale));
    }
    if (m_purpose)
        m_purpose->setText(AuthEntryCopy::text(QStringLiteral("compactPurpose"), m_locale));
}

void AuthProductIntroduction::applyColours()
{
    const auto scheme = LedgerTheme::scheme(palette());
    setColour(m_name, LedgerTheme::ink(scheme));
    if (m_hero)
        setColour(m_hero, LedgerTheme::ink(scheme));
    for (QLabel *line : std::as_const(m_features))
        setColour(line, LedgerTheme::muted(scheme));
    if (m_purpose)
        setColour(m_purpose, LedgerTheme::muted(scheme));
}
