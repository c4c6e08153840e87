#pragma once

#include "shared/CSVFileExporter.h"
#include "support/TemporaryFolderScope.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

// Exports a book page's CSV once for each of `answers`, each answered once its save dialog is up
// (a path saves there, none cancels; `beforeAnswer` may do something else with the dialog up, such
// as take the page away, and then says false so that nothing answers). The store's private file
// is in the temporary folder while the dialog is up, and gone once the dialog has closed.
inline void expectEachExportFileGoesWithItsDialog(
    const TemporaryFolderScope &temporary, const std::function<void(CSVFileExporter)> &setExporter,
    const std::function<void()> &exportOnce, const QList<std::optional<QString>> &answers,
    const std::function<bool(qsizetype)> &beforeAnswer = {})
{
    ASSERT_TRUE(temporary.isValid());
    CSVFileExporter::Answer pending;
    setExporter(CSVFileExporter([&](QWidget *, const QString &, const QString &, const QString &,
                                    CSVFileExporter::Answer answer) -> FileChooser * {
        pending = std::move(answer);
        return nullptr;
    }));
    for (qsizetype i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(i);
        pending = nullptr;
        exportOnce();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(pending); }, 60'000));
        bool held = false;
        for (const QString &entry : temporary.contents())
            held = held || entry.endsWith(QLatin1String(".csv"));
        EXPECT_TRUE(held) << "the file is kept while its dialog is up";
        if (!beforeAnswer || beforeAnswer(i))
            std::exchange(pending, nullptr)(answers[i]);
        EXPECT_EQ(temporary.contents(), QStringList()) << "the file stays behind its dialog";
        if (answers[i]) {
            EXPECT_TRUE(QFile::exists(*answers[i])) << "saved where the member chose";
        }
    }
}
