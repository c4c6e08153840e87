#pragma once

#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"

#include <QStringList>

// What the gallery's every-state sweep finds on the named copies of the application's screens
// (a larger text size, the longest texts, every field typed to its limit), each drawn in the
// language and scheme its copy is drawn in, or in every one where it names none: one line per
// finding, empty when the screens hold.
inline QStringList everyStateFindings(const QStringList &names)
{
    // The application's registry is made once, with the copies of whichever run reads it
    // first: it is read before the sweep is on, so later tests find it as it always is.
    const GalleryRegistry &application = GalleryRegistry::all();
    GalleryEveryState::set(true);
    GalleryRegistry registry;
    for (const GalleryScreen &screen : application.screens()) {
        if (!screen.longest)
            registry.add(screen);
    }
    registry.addLongestCopies();
    QStringList findings;
    const QList<GalleryContext> contexts = GalleryRenderer::allContexts();
    for (const QString &name : names) {
        const GalleryScreen *screen = registry.find(name);
        if (!screen) {
            findings.append(name + QStringLiteral(": no such screen"));
            continue;
        }
        for (qsizetype c = 0; c < contexts.size(); ++c) {
            if (!screen->contexts.isEmpty() && !screen->contexts.contains(int(c)))
                continue;
            QStringList problems;
            (void)GalleryRenderer::render(*screen, contexts.at(c), &problems);
            for (const QString &problem : std::as_const(problems))
                findings.append(GalleryRenderer::fileName(*screen, contexts.at(c))
                                + QStringLiteral(": ") + problem);
        }
    }
    GalleryEveryState::set(false);
    return findings;
}
