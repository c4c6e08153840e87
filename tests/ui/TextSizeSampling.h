#pragma once

#include "support/TestFonts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Reads the text sizes a page draws with, so a test can build the page at two of the member's
// text sizes and see that every text grew with it.
namespace TextSizeSampling {

struct ShownText
{
    QString name;
    int pixels;
};

// Whether a widget draws text of its own.
inline bool drawsText(const QWidget *widget)
{
    return qobject_cast<const QLabel *>(widget) || qobject_cast<const QAbstractButton *>(widget)
        || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
        || qobject_cast<const QComboBox *>(widget);
}

// The pixel size of every widget under `page` that draws text, in a stable order, leaving out
// those `skip` names.
inline QList<ShownText> textSizes(const QWidget &page,
                                  const std::function<bool(const QWidget *)> &skip = {})
{
    QList<ShownText> sizes;
    const QList<QWidget *> widgets = page.findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (!drawsText(widget) || (skip && skip(widget)))
            continue;
        QString name = QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ')
            + widget->objectName();
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            name += QLatin1Char(' ') + label->text().left(40);
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            name += QLatin1Char(' ') + button->text().left(40);
        sizes.append({ name, QFontInfo(widget->font()).pixelSize() });
    }
    return sizes;
}

// Builds the texts of a page through `sample` at the standard text size and at a larger one, and
// expects every text to have grown by the same factor (to the nearest pixel).
inline void expectEveryTextFollowsTheTextSize(const std::function<QList<ShownText>()> &sample)
{
    constexpr int kStandard = 13;
    constexpr int kLarge = 20;
    QList<ShownText> standard;
    QList<ShownText> large;
    {
        const ScopedTextSize size(kStandard);
        standard = sample();
    }
    {
        const ScopedTextSize size(kLarge);
        large = sample();
    }
    ASSERT_FALSE(standard.isEmpty());
    ASSERT_EQ(standard.size(), large.size());
    for (qsizetype i = 0; i < standard.size(); ++i) {
        SCOPED_TRACE(standard[i].name.toStdString());
        const double expected = standard[i].pixels * double(kLarge) / kStandard;
        EXPECT_NEAR(large[i].pixels, expected, 1.0);
    }
}

} // namespace TextSizeSampling
