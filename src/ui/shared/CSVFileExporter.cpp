#include "shared/CSVFileExporter.h"

#include "foundation/FileChooser.h"

CSVFileExporter::CSVFileExporter(Chooser chooser)
    : m_chooser(chooser ? std::move(chooser) : Chooser(&CSVFileExporter::systemChooser))
{
}

CSVFileExporter::CSVFileExporter(ImmediateChooser chooser)
    : m_chooser([chooser = std::move(chooser)](QWidget *parent, const QString &title,
                                               const QString &proposedName, const Answer &answer) {
          answer(chooser(parent, title, proposedName));
      })
{
}

void CSVFileExporter::save(QWidget *parent, const QString &title, const QString &proposedName,
                           const DividendCSVDocument &document,
                           std::function<void(Outcome)> done) const
{
    m_chooser(parent, title, proposedName + QStringLiteral(".csv"),
              [document, done = std::move(done)](const std::optional<QString> &path) {
                  if (!path || path->isEmpty())
                      done(Outcome::cancelled);
                  else
                      done(document.writeTo(*path) ? Outcome::saved : Outcome::failed);
              });
}

void CSVFileExporter::choose(QWidget *parent, const QString &title, const QString &proposedName,
                             Answer answer) const
{
    m_chooser(parent, title, proposedName, std::move(answer));
}

void CSVFileExporter::systemChooser(QWidget *parent, const QString &title,
                                    const QString &proposedName, Answer answer)
{
    FileChoice choice;
    choice.objectName = QStringLiteral("csvSaveChooser");
    choice.title = title;
    choice.proposedName = proposedName;
    choice.nameFilters = { QStringLiteral("CSV (*.csv)") };
    chooseFiles(parent, choice, [answer = std::move(answer)](const QStringList &paths) {
        answer(paths.isEmpty() ? std::nullopt : std::optional<QString>(paths.first()));
    });
}
