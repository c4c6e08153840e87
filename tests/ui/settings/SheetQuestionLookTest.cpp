// The pages' questions keep their own names and looks on the one sheet question: the names tests
// and pages find them by, a window without a title, Return on the confirming answer; the answers
// reach the page as the sheet question delivers them.
#include "shared/SheetQuestionLook.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct LookCase
{
    const char *name;
    SheetQuestionLook look;
    // True clicks the confirming button and expects one confirmation; false clicks the keeping
    // button and expects none.
    bool answerConfirms;
};

// Gives the first button with the role, or null when there is none or it isn't a QPushButton; the
// caller asserts on the result.
QPushButton *lookButton(QMessageBox *box, QMessageBox::ButtonRole role)
{
    for (QAbstractButton *button : box->buttons()) {
        if (box->buttonRole(button) == role)
            return qobject_cast<QPushButton *>(button);
    }
    return nullptr;
}

TEST(SheetQuestionLookTest, NamesTitleAndDefaultAnswerAreThePagesOwn)
{
    // Fields left out of a look keep the defaults of SheetQuestionLook. Between them the cases
    // cover no names, all names, and a mix: the last names its box and confirming button but
    // leaves keepName empty.
    const LookCase cases[] = {
        { "builder's own", {}, true },
        { "named",
          { .boxName = QStringLiteral("clearCacheConfirmation"),
            .confirmName = QStringLiteral("confirmClear"),
            .keepName = QStringLiteral("cancelClear") },
          false },
        { "untitled, Return goes ahead",
          { .boxName = QStringLiteral("archiveConfirmation"),
            .confirmName = QStringLiteral("confirmArchive"),
            .keepName = QString(),
            .windowTitled = false,
            .confirmIsDefault = true },
          true },
    };
    for (const LookCase &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        page.show();
        int confirmed = 0;
        int finished = 0;
        // The question is destructive exactly when confirming is not the default. That ties the
        // role of the confirming button to the look, and the button lookup below relies on it:
        // AcceptRole when it is the default, DestructiveRole otherwise.
        const SheetQuestionTexts texts{ .title = QStringLiteral("Clear the cache?"),
                                        .informative = QStringLiteral("Receipts stay online."),
                                        .confirm = QStringLiteral("Clear"),
                                        .keep = QStringLiteral("Cancel"),
                                        .icon = QMessageBox::NoIcon,
                                        .destructive = !c.look.confirmIsDefault };
        QMessageBox *box = askSheetQuestion(
            &page, texts, c.look, [&confirmed] { ++confirmed; }, [&finished] { ++finished; });
        // Everything below dereferences the box, so the test stops here if none came back.
        ASSERT_TRUE(box);
        EXPECT_EQ(box->parent(), &page);
        EXPECT_EQ(box->windowModality(), Qt::WindowModal);
        EXPECT_EQ(box->text(), texts.title);
        EXPECT_EQ(box->informativeText(), texts.informative);
        EXPECT_EQ(box->windowTitle(), c.look.windowTitled ? texts.title : QString());
        // A look without a box name leaves nothing to compare here, so the name is checked only
        // when the case gives one.
        if (!c.look.boxName.isEmpty()) {
            EXPECT_EQ(box->objectName(), c.look.boxName);
        }

        QPushButton *confirm = lookButton(
            box, c.look.confirmIsDefault ? QMessageBox::AcceptRole : QMessageBox::DestructiveRole);
        QPushButton *keep = lookButton(box, QMessageBox::RejectRole);
        ASSERT_TRUE(confirm && keep);
        EXPECT_EQ(confirm->text(), texts.confirm);
        // An empty name in the look falls back to the shared one. The last case therefore expects
        // "confirmArchive" beside "questionKeep".
        EXPECT_EQ(confirm->objectName(),
                  c.look.confirmName.isEmpty() ? QStringLiteral("questionConfirm")
                                               : c.look.confirmName);
        EXPECT_EQ(keep->objectName(),
                  c.look.keepName.isEmpty() ? QStringLiteral("questionKeep") : c.look.keepName);
        // Return follows the look, while Escape keeps things as they are in every case, even where
        // Return confirms.
        EXPECT_EQ(box->defaultButton(), c.look.confirmIsDefault ? confirm : keep);
        EXPECT_EQ(box->escapeButton(), keep);

        // Asking again while it is open gives the same question.
        EXPECT_EQ(askSheetQuestion(&page, texts, c.look, [] {}), box);

        (c.answerConfirms ? confirm : keep)->click();
        // The counts are read right after the click, with no event loop between. The repeated
        // question above passed an empty confirm callback, so a count of 1 also shows that the
        // first callbacks stayed attached. The finish callback runs once for either answer.
        EXPECT_EQ(confirmed, c.answerConfirms ? 1 : 0);
        EXPECT_EQ(finished, 1);
    }
}

} // namespace
