// brinvale-gallery [--shard=K/N] [--no-images] [--every-state] OUTPUT-FOLDER [SCREEN...]
//
// Renders every registered screen (or the named ones) in the four interface languages, light
// and dark (a copy at a larger text size in the one its registration names), into OUTPUT-FOLDER as
// "<screen>.<language>.<light|dark>.png", and lists any text the layout cuts and any symbol-only
// button without an accessible name. Exits with 1 when a screen is unknown, an image cannot be
// written or such a problem is found. With --shard=K/N it renders only the K-th of N equal shares
// of those screens (K from 1), so that several processes can share the work. With --no-images it
// draws and judges every screen but writes no file, for a check that only reads the findings.
// With --every-state it sweeps every state a member can bring a screen to (GalleryEveryState):
// the longest texts at every larger text size and with the largest amounts, each list and menu
// open, each field typed to its limit and the laptop's rooms never grown for their content.
#include "foundation/ApplicationStartup.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform reports every window feature it lacks; those lines are not news.
void quietOffscreenNotices(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (standardHandler)
        standardHandler(type, context, text);
    else
        QTextStream(stderr) << text << '\n';
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(quietOffscreenNotices);
    QApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList arguments = app.arguments().mid(1);
    int shard = 0;
    int shards = 1;
    bool images = true;
    while (!arguments.isEmpty()) {
        if (arguments.first() == QLatin1String("--no-images")) {
            arguments.removeFirst();
            images = false;
            continue;
        }
        if (arguments.first() == QLatin1String("--every-state")) {
            arguments.removeFirst();
            GalleryEveryState::set(true);
            continue;
        }
        if (!arguments.first().startsWith(QLatin1String("--shard=")))
            break;
        const QStringList parts = arguments.takeFirst().mid(8).split(u'/');
        bool shardRead = false;
        bool sharesRead = false;
        if (parts.size() == 2) {
            shard = parts.at(0).toInt(&shardRead) - 1;
            shards = parts.at(1).toInt(&sharesRead);
        }
        if (!shardRead || !sharesRead || shards < 1 || shard < 0 || shard >= shards) {
            err << "brinvale-gallery: --shard takes K/N with 1 <= K <= N\n";
            return 2;
        }
    }
    // An option is never taken for the output folder: "--help" would otherwise become one.
    if (arguments.isEmpty() || arguments.first().startsWith(u'-')) {
        err << "usage: brinvale-gallery [--shard=K/N] [--no-images] [--every-state] "
               "OUTPUT-FOLDER [SCREEN...]\n";
        const bool help = arguments.value(0) == u"--help" || arguments.value(0) == u"-h";
        return help ? 0 : 2;
    }
    if (!ApplicationStartup::apply(app))
        err << "warning: bundled fonts missing; install fonts-dejavu-core, fonts-noto-cjk and "
               "fonts-noto-color-emoji\n";

    const QDir output(arguments.first());
    if (!output.mkpath(QStringLiteral("."))) {
        err << "cannot create " << output.path() << '\n';
        return 1;
    }
    const GalleryRegistry &registry = GalleryRegistry::all();
    QList<const GalleryScreen *> screens;
    for (const QString &name : arguments.mid(1)) {
        const GalleryScreen *screen = registry.find(name);
        if (!screen) {
            err << "unknown screen " << name << '\n';
            return 1;
        }
        screens.append(screen);
    }
    if (screens.isEmpty()) {
        for (const GalleryScreen &screen : registry.screens())
            screens.append(&screen);
    }
    QList<const GalleryScreen *> share;
    for (qsizetype i = shard; i < screens.size(); i += shards)
        share.append(screens.at(i));
    screens = share;

    int status = 0;
    const QList<GalleryContext> contexts = GalleryRenderer::allContexts();
    for (const GalleryScreen *screen : std::as_const(screens)) {
        for (qsizetype c = 0; c < contexts.size(); ++c) {
            // A copy at a larger text size is drawn in its one context (GalleryTextSizes).
            if (!screen->contexts.isEmpty() && !screen->contexts.contains(int(c)))
                continue;
            const GalleryContext &context = contexts.at(c);
            QStringList problems;
            const QImage image = GalleryRenderer::render(*screen, context, &problems);
            const QString file = output.filePath(GalleryRenderer::fileName(*screen, context));
            if (image.isNull() || (images && !image.save(file))) {
                err << "cannot write " << file << '\n';
                status = 1;
            }
            for (const QString &problem : std::as_const(problems)) {
                err << GalleryRenderer::fileName(*screen, context) << ": " << problem << '\n';
                status = 1;
            }
        }
    }
    return status;
}
