/*
 * Passes a document through a replaceable chooser to a written file. Each path to a file goes
 * through the stored chooser, and the answer it gives back decides whether anything is written and
 * which outcome the caller hears.
 */
#include "shared/CSVFileExporter.h"

#include "foundation/FileChooser.h"

// An empty chooser, the default argument, falls back to the platform's dialog.
CSVFileExporter::CSVFileExporter(Chooser chooser)
    : m_chooser(chooser ? std::move(chooser) : Chooser(&CSVFileExporter::systemChooser))
{
}

// Adapts an immediate chooser to the general form: the answer has run before the call returns, so
// no open choice is left to hand back.
CSVFileExporter::CSVFileExporter(ImmediateChooser chooser)
    : m_chooser([chooser = std::move(chooser)](QWidget *parent, const QString &title,
                                               const QString &proposedName, const QString &,
                                               const Answer &answer) -> FileChooser * {
          answer(chooser(parent, title, proposedName));
          return nullptr;
      })
{
}

FileChooser *CSVFileExporter::save(QWidget *parent, const QString &title,
                                   const QString &proposedName, const QString &locale,
                                   const DividendCSVDocument &document,
                                   std::function<void(Outcome)> done) const
{
    // The document is captured by value, so the caller may drop or replace its own while the
    // dialog is open.
    return m_chooser(parent, title, proposedName + QStringLiteral(".csv"), locale,
                     [document, done = std::move(done)](const std::optional<QString> &path) {
                         // An empty path counts as a cancel, the same as none.
                         if (!path || path->isEmpty()) {
                             done(Outcome::cancelled);
                             return false;
                         }
                         const bool written = document.writeTo(*path);
                         done(written ? Outcome::saved : Outcome::failed);
                         // After a failed write this is false, so the chooser does not remember
                         // that folder.
                         return written;
                     });
}

FileChooser *CSVFileExporter::choose(QWidget *parent, const QString &title,
                                     const QString &proposedName, const QString &locale,
                                     Answer answer) const
{
    return m_chooser(parent, title, proposedName, locale, std::move(answer));
}

FileChooser *CSVFileExporter::systemChooser(QWidget *parent, const QString &title,
                                            const QString &proposedName, const QString &locale,
                                            Answer answer)
{
    FileChoice choice;
    choice.objectName = QStringLiteral("csvSaveChooser");
    choice.title = title;
    choice.proposedName = proposedName;
    choice.contentType = QStringLiteral("text/csv");
    choice.locale = locale;
    return chooseAndSave(parent, choice, [answer = std::move(answer)](const QString &path) {
        return answer(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
    });
}
