// The file chooser opens over its owner and returns at once; the answer arrives when it closes,
// and never after the owner went.
#include "foundation/FileChooser.h"

#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(FileChooserTest, AnswersWhenClosedWithTheChoiceOrNothing)
{
    QTemporaryDir folder;
    QWidget owner;
    owner.show();
    struct Case
    {
        const char *name;
        FileChoice::Mode mode;
        bool accept;
        const char *file; // proposed, and chosen when accepted
    };
    const Case cases[] = {
        { "save, chosen", FileChoice::Mode::save, true, "new.csv" },
        { "save, cancelled", FileChoice::Mode::save, false, "new.csv" },
        { "open, chosen", FileChoice::Mode::openOne, true, "there.csv" },
    };
    QFile file(folder.filePath(QStringLiteral("there.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FileChoice choice;
        choice.mode = c.mode;
        choice.objectName = QStringLiteral("chooser");
        choice.folder = folder.path();
        choice.proposedName = QString::fromLatin1(c.file);
        std::optional<QStringList> heard;
        QPointer<QFileDialog> dialog
            = chooseFiles(&owner, choice, [&](const QStringList &paths) { heard = paths; });
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        EXPECT_EQ(dialog->parentWidget(), &owner);
        EXPECT_FALSE(heard);
        if (c.accept)
            static_cast<QDialog *>(dialog.data())->accept();
        else
            dialog->reject();
        ASSERT_TRUE(heard);
        EXPECT_EQ(*heard,
                  c.accept ? QStringList{ folder.filePath(QString::fromLatin1(c.file)) }
                           : QStringList{});
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 2000));
    }
}

TEST(FileChooserTest, AnOwnerThatGoesTakesTheChooserAlongUnanswered)
{
    auto *owner = new QWidget;
    owner->show();
    bool heard = false;
    QPointer<QFileDialog> dialog
        = chooseFiles(owner, FileChoice{}, [&](const QStringList &) { heard = true; });
    ASSERT_TRUE(dialog && dialog->isVisible());
    delete owner;
    EXPECT_TRUE(dialog.isNull());
    QCoreApplication::processEvents();
    EXPECT_FALSE(heard);
}

} // namespace
