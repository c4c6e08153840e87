/*
 * Checks the frame around settings pages from its plain rules up to a real dialog. The rules turn
 * an editor's busy, can-save, has-changes and embedded flags into what is enabled, locked or
 * blocked from closing, and the widget tests then set the same flags on an editor and look at its
 * buttons, signals and lock. Between them stand the lock that combines the pages of one pane and
 * the bar that lays out a title with its actions. An embedded editor reports its lock to the pane,
 * while a standalone one sits in a sheet that refuses to close instead.
 */
#include "shared/SettingsEditor.h"
#include "shared/SettingsEditorCopy.h"
#include "shared/SettingsFrameRules.h"
#include "shared/SettingsNavigation.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SettingsFrameRulesTest, EditorStateAllowsWhatEachStateAllows)
{
    // The first line holds the inputs and the second the expected answers. Not busy, unable to
    // save, changed and standalone, for example, gives usable content and Cancel, a disabled Save,
    // a question on Cancel, no lock, and a blocked close.
    struct Case
    {
        bool busy, canSave, hasChanges, embedded;
        bool content, cancel, save, asks, lock, blocked;
    };
    const Case cases[] = {
        // busy: nothing operable; an embedded editor locks, a standalone one only blocks closing
        { true, true, false, true, false, false, false, false, true, true },
        { true, true, false, false, false, false, false, false, false, true },
        // unsaved changes: Save follows canSave, Cancel asks first
        { false, true, true, true, true, true, true, true, true, true },
        { false, false, true, false, true, true, false, true, false, true },
        // no changes: Cancel leaves at once, nothing is locked
        { false, true, false, true, true, true, true, false, false, false },
        { false, false, false, false, true, true, false, false, false, false },
    };
    for (const Case &c : cases) {
        const SettingsEditorState state{ c.busy, c.canSave, c.hasChanges, c.embedded };
        // Names the four inputs in a failure message, since the expected values alone would not
        // tell which row broke.
        const auto row = ::testing::Message()
            << "busy " << c.busy << " canSave " << c.canSave << " changes " << c.hasChanges
            << " embedded " << c.embedded;
        EXPECT_EQ(state.contentEnabled(), c.content) << row;
        EXPECT_EQ(state.cancelEnabled(), c.cancel) << row;
        EXPECT_EQ(state.saveEnabled(), c.save) << row;
        EXPECT_EQ(state.cancelAsksFirst(), c.asks) << row;
        // In these rows a close is blocked when the editor is busy or changed, and the lock is
        // that same condition limited to embedded editors.
        EXPECT_EQ(state.navigationLock(), c.lock) << row;
        EXPECT_EQ(state.dismissalBlocked(), c.blocked) << row;
    }
}

TEST(SettingsFrameRulesTest, PageSizeAndCombinedLock)
{
    // An embedded page reports no size of its own because the pane decides it; a standalone one
    // gets the width and height passed in.
    EXPECT_EQ(settingsPageSize(true, 520, 350), std::nullopt);
    EXPECT_EQ(settingsPageSize(false, 520, 350), QSize(520, 350));
    // No pages at all means no lock. Otherwise a single true is enough, wherever it stands in the
    // list.
    EXPECT_FALSE(combinedNavigationLock({}));
    EXPECT_FALSE(combinedNavigationLock({ false, false }));
    EXPECT_TRUE(combinedNavigationLock({ true, false }));
    EXPECT_TRUE(combinedNavigationLock({ false, true }));
}

TEST(SettingsFrameRulesTest, EditorWordsByLocalePrefix)
{
    // The last two rows hold the fallbacks: a locale without its own words, here fr-FR, gets the
    // Chinese text, and an unknown key comes back as itself.
    struct Case
    {
        const char *key, *locale, *text;
    };
    const Case cases[] = {
        { "keep", "vi-VN", "Tiếp tục sửa" },
        { "discard", "id-ID", "Buang perubahan" },
        { "discardTitle", "en-US", "Discard unsaved changes?" },
        { "discardTitle", "zh-CN", "放弃尚未保存的修改？" },
        { "keep", "fr-FR", "继续编辑" },
        { "nothing", "en-US", "nothing" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SettingsEditorCopy::text(QString::fromUtf8(c.key), QString::fromUtf8(c.locale)),
                  QString::fromUtf8(c.text))
            << c.key << " " << c.locale;
    }
}

TEST(SettingsNavigationLockTest, OneLockedPageLocksThePaneUntilItGoes)
{
    QWidget pane;
    // The pane owns the page and the page owns the nested one, so deleting the page further down
    // takes both away and also removes it from the pane.
    auto *page = new SettingsNavigationContainer(true, &pane);
    // A page inside the page, as the capital history sits inside its route.
    auto *nested = new SettingsNavigationContainer(true, page);
    SettingsNavigationLock lock;
    // The spy counts changes of the combined value, not single publications, which is what the
    // counts below rely on.
    QSignalSpy changes(&lock, &SettingsNavigationLock::lockedChanged);
    lock.watch(&pane);
    EXPECT_FALSE(lock.locked());

    nested->publishNavigationLock(true);
    EXPECT_TRUE(lock.locked());
    page->publishNavigationLock(false);
    EXPECT_TRUE(lock.locked()) << "one true and one false combine to true";
    // The outer page locks before the nested one releases. In the other order the combined value
    // would fall to false in between and the count would be 3 instead of 1.
    page->publishNavigationLock(true);
    nested->publishNavigationLock(false);
    EXPECT_TRUE(lock.locked());
    EXPECT_EQ(changes.count(), 1);

    // The outer page is still locked when it is deleted. Its lock must go with it, or the pane
    // would stay locked with no page left to release it.
    delete page;
    EXPECT_FALSE(lock.locked()) << "a locked page that goes releases the lock";
    EXPECT_EQ(changes.count(), 2);
}

TEST(SettingsNavigationBarTest, LongTitleKeepsItsTextAndTheButtonsMoveUnderItWhenNarrow)
{
    SettingsNavigationContainer page(true);
    page.setTitle(QStringLiteral("Tài khoản thành viên"));
    QList<SettingsAction> actions;
    for (const char *text : { "Xong", "Làm mới", "Tạo tài khoản" }) {
        // The buttons start without a parent. The mapTo calls below need the page as their
        // ancestor, so they work only after setActions has placed the buttons in it.
        auto *button = new QPushButton(QString::fromUtf8(text));
        actions.append({ button, SettingsActionPlacement::confirmation });
    }
    page.setActions(actions);
    auto *title = page.findChild<QLabel *>(QStringLiteral("settingsTitle"));
    ASSERT_NE(title, nullptr);
    // The action holds its button under a more general type; the cast is valid because the loop
    // above created push buttons.
    QPushButton *first = static_cast<QPushButton *>(actions.first().button);
    QPushButton *last = static_cast<QPushButton *>(actions.last().button);

    struct Case
    {
        int width;
        bool oneLine;
    };
    // One page goes through both widths, so the bar also has to move from one line to stacked
    // buttons on a resize.
    for (const Case c : { Case{ 900, true }, Case{ 420, false } }) {
        page.resize(c.width, 400);
        page.show();
        // The layout must have settled before any geometry is read.
        QApplication::processEvents();
        const auto row = ::testing::Message() << "pane " << c.width;
        const QFontMetrics metrics(title->font());
        // The label is at least as wide as its full text in its own font, so the title is not
        // squeezed to make room for the buttons.
        EXPECT_GE(title->width(), metrics.horizontalAdvance(title->text())) << row;
        // Title and buttons may have different parents, so their corners are mapped to the page
        // before the rectangles are compared.
        const QRect titleRect(title->mapTo(&page, QPoint()), title->size());
        const QRect firstRect(first->mapTo(&page, QPoint()), first->size());
        const QRect lastRect(last->mapTo(&page, QPoint()), last->size());
        EXPECT_TRUE(page.rect().contains(lastRect)) << row;
        EXPECT_FALSE(titleRect.intersects(firstRect)) << row;
        if (c.oneLine) {
            EXPECT_EQ(titleRect.center().y(), firstRect.center().y()) << row;
            EXPECT_GT(firstRect.left(), titleRect.right()) << row;
        } else {
            // QRect::bottom() is top + height - 1: a title at 10 with height 20 ends at 29. A
            // button starting at 29 would pass here, but the intersection check above rejects that
            // shared row.
            EXPECT_GE(firstRect.top(), titleRect.bottom()) << row;
            EXPECT_EQ(firstRect.left(), titleRect.left())
                << row << " stacked buttons start under the title";
        }
    }
}

// Builds editors around a one-line form and counts what comes out of them: saves through the
// callback, dismissals through a signal spy.
class SettingsEditorTest : public ::testing::Test
{
protected:
    // Locale, height and embedding are overwritten here, so a caller's fields matter for the
    // title, the button titles and showCancel. Each call points m_content and m_dismissals at the
    // new editor, so a test that builds several can observe just the latest through them.
    std::unique_ptr<SettingsEditor> editor(bool embedded, SettingsEditor::Fields fields = {})
    {
        fields.title = fields.title.isEmpty() ? QStringLiteral("Personal profile") : fields.title;
        fields.locale = QStringLiteral("en-US");
        fields.desktopHeight = 350;
        fields.embeddedInSettings = embedded;
        auto result = std::make_unique<SettingsEditor>(fields, [this] { ++m_saves; });
        m_content = new QLineEdit(QStringLiteral("form"));
        result->setContent(m_content);
        m_dismissals = std::make_unique<QSignalSpy>(result.get(),
                                                    &SettingsNavigationContainer::dismissRequested);
        return result;
    }

    // Counts saves of all editors built in one test, so a loop over several editors has to reset
    // it.
    int m_saves = 0;
    // A plain pointer into the latest editor, to be used only while that editor is alive.
    QLineEdit *m_content = nullptr;
    std::unique_ptr<QSignalSpy> m_dismissals;
};

TEST_F(SettingsEditorTest, ButtonsStandInTheBarOfEachPresentation)
{
    const auto embedded = editor(true);
    // The order counts here as well: Cancel comes before Save.
    EXPECT_EQ(embedded->actionButtons(),
              (QList<QAbstractButton *>{ embedded->cancelButton(), embedded->saveButton() }));
    EXPECT_EQ(embedded->cancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(embedded->saveButton()->text(), QStringLiteral("Save"));
    EXPECT_EQ(embedded->pageSize(), std::nullopt) << "an embedded page fills the pane";

    const auto sheet = editor(false);
    EXPECT_EQ(sheet->pageSize(), QSize(520, 350));
    sheet->resize(520, 350);
    sheet->show();
    // Button positions mean nothing until the sheet is shown and laid out.
    QApplication::processEvents();
    const int cancelX = sheet->cancelButton()->mapTo(sheet.get(), QPoint()).x();
    const int saveX = sheet->saveButton()->mapTo(sheet.get(), QPoint()).x();
    // Integer division puts the limits at 173 and 260 of 520 pixels, so the check allows for
    // margins and different button widths.
    EXPECT_LT(cancelX, 520 / 3) << "cancelling stands at the leading edge";
    EXPECT_GT(saveX, 520 / 2) << "confirming stands at the trailing edge";
    const QRect saveRect(sheet->saveButton()->mapTo(sheet.get(), QPoint()),
                         sheet->saveButton()->size());
    EXPECT_TRUE(sheet->rect().contains(saveRect))
        << "the confirming button stays inside the sheet: " << saveRect.x() << "+"
        << saveRect.width() << " of " << sheet->width();

    SettingsEditor::Fields custom;
    custom.showCancel = false;
    custom.saveTitle = QStringLiteral("Save settings");
    // The fields are passed by value, so changing custom afterwards does not touch this editor.
    const auto saveOnly = editor(true, custom);
    EXPECT_EQ(saveOnly->actionButtons(), QList<QAbstractButton *>{ saveOnly->saveButton() });
    EXPECT_EQ(saveOnly->saveButton()->text(), QStringLiteral("Save settings"));
    custom.showCancel = true;
    custom.cancelTitle = QStringLiteral("Back");
    // The temporary editor lives until the end of the full expression, long enough for its button
    // text to be read.
    EXPECT_EQ(editor(true, custom)->cancelButton()->text(), QStringLiteral("Back"));
}

TEST_F(SettingsEditorTest, BusyDisablesEverythingAndLocksOnlyWhenEmbedded)
{
    for (bool embedded : { true, false }) {
        const auto page = editor(embedded);
        // Saving is allowed first, so that being busy is the one reason left for Save to be
        // disabled.
        page->setCanSave(true);
        page->setBusy(true);
        EXPECT_FALSE(m_content->isEnabled());
        EXPECT_FALSE(page->cancelButton()->isEnabled());
        EXPECT_FALSE(page->saveButton()->isEnabled());
        EXPECT_EQ(page->navigationLocked(), embedded);
        EXPECT_TRUE(page->dismissalBlocked());
        // click() does nothing on a disabled button, so no save may be counted; the same click
        // counts once busy has ended.
        page->saveButton()->click();
        EXPECT_EQ(m_saves, 0);
        page->setBusy(false);
        EXPECT_TRUE(m_content->isEnabled());
        EXPECT_FALSE(page->navigationLocked());
        page->saveButton()->click();
        EXPECT_EQ(m_saves, 1);
        m_saves = 0;
    }
}

TEST_F(SettingsEditorTest, CancelAsksBeforeDroppingChanges)
{
    const auto page = editor(true);
    page->show();
    page->activateWindow();
    // The window has to be active for its field to take the focus, and Escape is sent to that
    // field further down.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    m_content->setFocus();
    page->cancelButton()->click();
    EXPECT_EQ(m_dismissals->count(), 1) << "without changes Cancel leaves at once";
    EXPECT_FALSE(page->discardConfirmation());

    page->setHasChanges(true);
    page->setCanSave(false);
    EXPECT_FALSE(page->saveButton()->isEnabled());
    EXPECT_TRUE(page->navigationLocked());
    // Escape pressed inside the form acts like Cancel. Saving is impossible at this point, which
    // must not keep the question from appearing.
    QTest::keyClick(m_content, Qt::Key_Escape);
    QMessageBox *question = page->discardConfirmation();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->text(), QStringLiteral("Discard unsaved changes?"));
    // The buttons are found by object name, so the lookup does not depend on the language; their
    // words are checked separately.
    auto *keep = question->findChild<QPushButton *>(QStringLiteral("keep"));
    ASSERT_TRUE(keep);
    EXPECT_EQ(keep->text(), QStringLiteral("Keep editing"));
    keep->click();
    // Lets the answered question finish closing before Cancel asks again.
    QApplication::processEvents();
    EXPECT_EQ(m_dismissals->count(), 1) << "keep returns to the form";

    page->cancel();
    question = page->discardConfirmation();
    ASSERT_TRUE(question);
    auto *discard = question->findChild<QPushButton *>(QStringLiteral("discard"));
    ASSERT_TRUE(discard);
    EXPECT_EQ(discard->text(), QStringLiteral("Discard changes"));
    discard->click();
    // The one earlier dismissal plus this one: the first question, answered with keep, added none.
    EXPECT_EQ(m_dismissals->count(), 2);
    EXPECT_EQ(m_saves, 0) << "discarding never saves";
}

TEST_F(SettingsEditorTest, SheetRefusesClosingByItsOwnMeansWhileWorkWouldBeLost)
{
    QWidget window;
    window.resize(1160, 760);
    window.show();
    auto page = editor(false);
    // Ownership of the editor moves to the sheet with release(), so this pointer is kept for
    // driving the form.
    SettingsEditor *form = page.get();
    auto *sheet = new SettingsPageSheet(page.release(), &window);
    // The sheet is inspected after it has closed, so it must not delete itself then; the test
    // deletes it at the end.
    sheet->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(sheet->size(), QSize(520, 350));
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Personal profile"));
    // open() returns at once, unlike exec(), so the test can go on while the sheet is showing.
    sheet->open();

    // Escape and the window's close button are the page's Cancel: with unsaved changes it asks.
    form->setHasChanges(true);
    sheet->reject();
    EXPECT_TRUE(sheet->isVisible()) << "unsaved changes keep the sheet";
    // The guarded pointer turns null when the question is destroyed, and the wait below uses that
    // to see it gone.
    QPointer<QMessageBox> question = form->discardConfirmation();
    ASSERT_TRUE(question) << "and ask whether to discard them";
    question->findChild<QPushButton *>(QStringLiteral("keep"))->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !question; }, 5000));
    EXPECT_TRUE(sheet->isVisible());
    // The changes are cleared first, so that the running save alone keeps the sheet open.
    form->setHasChanges(false);
    form->setBusy(true);
    sheet->reject();
    EXPECT_TRUE(sheet->isVisible()) << "a running save keeps the sheet";
    EXPECT_FALSE(form->navigationLocked()) << "a sheet of its own never locks the directory";

    // The page's own dismissal closes it in any state.
    form->dismiss();
    // Busy is still set here, so a dismissal sent by the page goes past the check that stopped
    // reject().
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    delete sheet;
}

} // namespace
