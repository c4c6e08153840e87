#pragma once

#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"

#include <QImage>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <string>

#include <gtest/gtest.h>

// One gallery screen drawn in one language and scheme, named as the gallery names its file.
struct GalleryRendering
{
    std::string where;
    QImage image;
    QStringList problems;
};

// The screen in every language and scheme, with the cut or overlapping text each one reports.
inline QList<GalleryRendering> renderEveryContext(const GalleryScreen &screen)
{
    QList<GalleryRendering> renderings;
    for (const GalleryContext &context : GalleryRenderer::allContexts()) {
        GalleryRendering rendering{ GalleryRenderer::fileName(screen, context).toStdString(),
                                    {},
                                    {} };
        rendering.image = GalleryRenderer::render(screen, context, &rendering.problems);
        renderings.append(rendering);
    }
    return renderings;
}

// Draws the screen named `name` in every language and scheme and expects each drawing to be made
// and to report nothing cut, overlapping or out of reach.
inline void expectWholeInEveryContext(const QString &name)
{
    const GalleryScreen *screen = GalleryRegistry::all().find(name);
    ASSERT_NE(screen, nullptr) << name.toStdString();
    for (const GalleryRendering &r : renderEveryContext(*screen)) {
        ASSERT_FALSE(r.image.isNull()) << r.where;
        EXPECT_TRUE(r.problems.isEmpty()) << r.where << "\n"
                                          << r.problems.join('\n').toStdString();
    }
}

// The colours of every third pixel of every third row: a screen that draws nothing has a handful.
inline qsizetype sampledColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

// The findings of the screen named `name` in every language, in the light scheme (the dark one
// changes colours only), each under the file name the gallery gives it; empty when it gives
// way everywhere. A screen the gallery does not know is a finding too.
inline QStringList findingsInEveryLanguage(const QString &name)
{
    const GalleryScreen *screen = GalleryRegistry::all().find(name);
    if (!screen)
        return { name + QStringLiteral(": no such screen") };
    QStringList findings;
    for (const GalleryContext &context : GalleryRenderer::allContexts()) {
        if (context.scheme != LedgerTheme::ColorScheme::light)
            continue;
        QStringList problems;
        GalleryRenderer::render(*screen, context, &problems);
        for (const QString &problem : std::as_const(problems))
            findings.append(GalleryRenderer::fileName(*screen, context) + QStringLiteral(": ")
                            + problem);
    }
    return findings;
}

// The names of the gallery's screens that `pattern` matches, in the gallery's order.
inline QStringList galleryScreenNames(const QRegularExpression &pattern)
{
    QStringList names;
    for (const GalleryScreen &screen : GalleryRegistry::all().screens()) {
        if (pattern.match(screen.name).hasMatch())
            names.append(screen.name);
    }
    return names;
}
