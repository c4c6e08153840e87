#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

// Points the process's temporary folder (QDir::tempPath(), read from TMPDIR) at a fresh folder of
// its own while it lives, so that a test sees exactly what the store writes there and removes
// again while other tests run beside it.
class TemporaryFolderScope
{
public:
    TemporaryFolderScope()
        : m_hadPrevious(qEnvironmentVariableIsSet("TMPDIR")), m_previous(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", m_folder.path().toUtf8());
    }
    ~TemporaryFolderScope()
    {
        if (m_hadPrevious)
            qputenv("TMPDIR", m_previous);
        else
            qunsetenv("TMPDIR");
    }
    TemporaryFolderScope(const TemporaryFolderScope &) = delete;
    TemporaryFolderScope &operator=(const TemporaryFolderScope &) = delete;

    // The folder, as given to TMPDIR.
    [[nodiscard]] QString path() const { return m_folder.path(); }
    [[nodiscard]] bool isValid() const
    {
        return m_folder.isValid() && QDir::tempPath() == QDir(m_folder.path()).canonicalPath();
    }
    // What the folder holds: folders, files and hidden owner marks alike, with the files one
    // folder down.
    [[nodiscard]] QStringList contents() const
    {
        QStringList found;
        const QDir root(m_folder.path());
        const auto all = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        for (const QFileInfo &entry : root.entryInfoList(all)) {
            found.append(entry.fileName());
            if (entry.isDir()) {
                for (const QString &inside : QDir(entry.absoluteFilePath()).entryList(all))
                    found.append(entry.fileName() + QLatin1Char('/') + inside);
            }
        }
        return found;
    }

private:
    // Made in the real temporary folder, before TMPDIR points here.
    QTemporaryDir m_folder;
    bool m_hadPrevious;
    QByteArray m_previous;
};
