// Minimising the application's window and bringing it back, in the workspace against the local
// service: whatever a page that withdraws on leaving the view has open over itself (a chooser and
// its question, an export, a sheet) is still there as it was left, also through a change the page
// holds its sheet against; a page that goes while the window is down, for another page or another
// company, still takes it down.
#include "e2e/RootWindowFixture.h"

#include "capital/CapitalActionForm.h"
#include "capital/CapitalOverviewView.h"
#include "capital/CapitalView.h"
#include "dividends/DividendBatchDetail.h"
#include "dividends/DividendMovementList.h"
#include "dividends/DividendPersonDetail.h"
#include "dividends/DividendsView.h"
#include "foundation/LedgerControls.h"
#include "foundation/LedgerSheet.h"
#include "members/CompanyMembersView.h"
#include "members/MemberForm.h"
#include "receipts/ReceiptShareSheet.h"
#include "receipts/TransactionReceiptView.h"
#include "reports/FinancialReportsView.h"
#include "rules/LedgerRecordAccess.h"
#include "settings/WorkspaceSettingsView.h"
#include "shell/RootView.h"
#include "ui/RealChooser.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUuid>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace {

using P = WorkspacePage;

// Shown, on a window that is not minimised.
bool upOnScreen(const QWidget *widget)
{
    return widget && widget->isVisible() && !widget->window()->isMinimized();
}

// What a page opened over itself: whether it is still up as it was left, and, for a chooser,
// the member answering it (whether that wrote the file).
struct Presented
{
    std::function<bool()> up;
    std::function<bool()> finish;
};

Presented nothingOpen()
{
    return { [] { return false; }, {} };
}

// The chooser named `name`, once up, with `target` typed into it.
Presented typedChooser(
    const QString &name, const QString &target,
    std::function<bool()> pageHoldsIt = [] { return true; })
{
    QPointer<QFileDialog> dialog = waitForChooser(name, 30'000);
    EXPECT_TRUE(dialog) << name.toStdString();
    if (!dialog)
        return nothingOpen();
    typeIntoChooser(dialog, target);
    auto typed = [dialog] {
        const auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        return edit ? edit->text() : QString();
    };
    return {
        [=] { return upOnScreen(dialog) && typed() == target && pageHoldsIt(); },
        [=] {
            if (!upOnScreen(dialog))
                return QFile::exists(target);
            answerChooser(dialog, target);
            return QTest::qWaitFor([&] { return QFileInfo(target).size() > 0; }, 10'000);
        },
    };
}

// The question whether the file at `target` (holding "kept") is replaced, once the chooser named
// `name` was answered with it.
Presented replaceQuestion(const QString &name, const QString &target)
{
    EXPECT_TRUE(placeFile(target, "kept"));
    QPointer<QFileDialog> dialog = waitForChooser(name, 30'000);
    EXPECT_TRUE(dialog) << name.toStdString();
    if (!dialog)
        return nothingOpen();
    answerChooser(dialog, target);
    QPointer<QMessageBox> question = waitForReplaceQuestion();
    EXPECT_TRUE(question);
    auto replaced = [target] {
        return fileContents(target) != QByteArray("kept");
    };
    return {
        [question] { return upOnScreen(question); },
        [question, replaced] {
            if (!upOnScreen(question))
                return replaced();
            answerReplaceQuestion(question, true);
            return QTest::qWaitFor(replaced, 10'000);
        },
    };
}

// The two ways of minimising a window and bringing it back: the window's own call, and through
// its platform window (offscreen reports that back as a window manager's minimise is reported).
enum class Way { widget, platformWindow };

void minimise(QWidget &window, Way way)
{
    if (way == Way::widget)
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
    else
        window.windowHandle()->showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isMinimized(); }, 5000));
    // A real display takes the window off the screen a moment after it was asked to; bringing
    // it back before then would race the window manager.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.windowHandle()->isExposed(); }, 5000));
    }
    QCoreApplication::processEvents();
}

void restore(QWidget &window, Way way)
{
    if (way == Way::widget)
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    else
        window.windowHandle()->showNormal();
    // The window's sheets and choosers come back with it.
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::none_of(windows.begin(), windows.end(), [](const QWidget *w) {
                return w->isVisible() && w->isMinimized();
            });
        },
        5000));
    // Queued reports of the pages (and the workspace's redraw after them) run.
    QTest::qWait(100);
}

class MinimisedWindowTest : public RootWindowTest
{
public: // the case tables act on the fixture from outside
    struct Page;

    // A window over a fresh sample company as the page's profile, on the page, with what the
    // page opens over itself up.
    Presented present(const Page &page)
    {
        root.reset();
        folder = std::make_unique<QTemporaryDir>();
        store = demoStore(QString::fromLatin1(page.profile));
        root = workspaceWindow(*store, { 1300, 850 });
        if (!root->workspace())
            return nothingOpen();
        root->workspace()->choosePage(page.page);
        QCoreApplication::processEvents();
        EXPECT_EQ(root->workspace()->page(), page.page);
        const Presented presented = page.open(*this);
        // The page's queued reports of what it presents reach the workspace.
        QTest::qWait(100);
        return presented;
    }

    // A second company of the member's own, approved; the store switches to it.
    void switchToAnotherCompany()
    {
        const QString current = store->snapshot()->company.id;
        const auto applied = settle(store->createAnotherCompany(
            QStringLiteral("Second Trading"), QUuid::createUuid().toString(QUuid::WithoutBraces)));
        ASSERT_TRUE(applied.value);
        service().decideApplication(applied.value->applicationID, true);
        const auto choices = settle(store->listCompanies());
        ASSERT_TRUE(choices.value);
        QString other;
        for (const CompanyChoice &choice : choices.value->companies) {
            if (choice.id != current)
                other = choice.id;
        }
        ASSERT_FALSE(other.isEmpty());
        ASSERT_EQ(apiErrorOf(settle(store->switchCompany(other))), std::nullopt);
    }

    template <class T> T *find() const { return root->findChild<T *>(); }

    // Clicks the settings directory's import template row; false when it is not there.
    bool downloadTemplate() const
    {
        auto *directory = find<WorkspaceSettingsView>();
        QAbstractButton *row
            = directory ? directory->rowButton(QStringLiteral("template")) : nullptr;
        EXPECT_TRUE(row);
        if (!row)
            return false;
        QTest::mouseClick(row, Qt::LeftButton);
        return true;
    }

    // What each page with a leaving rule opens over itself.
    struct Page
    {
        const char *name;
        const char *profile;
        WorkspacePage page;
        std::function<Presented(MinimisedWindowTest &)> open;
        // A change the page holds what it opened against while its window is up; none where
        // every change of the kind takes it down.
        std::function<void(MinimisedWindowTest &)> held = {};
        // The page holds the workspace's navigation while it is open.
        bool holdsNavigation = false;
    };
    static QList<Page> pages();

    std::unique_ptr<LedgerStore> store;
    std::unique_ptr<RootView> root;
    std::unique_ptr<QTemporaryDir> folder;
};

// Another language and back: the capital page, its sheet up, is not rebuilt under it.
void languageAndBack(MinimisedWindowTest &t)
{
    t.store->setAppLanguage(QStringLiteral("id-ID"));
    QTest::qWait(100);
    t.store->setAppLanguage(QStringLiteral("en-US"));
    QTest::qWait(100);
}

QList<MinimisedWindowTest::Page> MinimisedWindowTest::pages()
{
    return {
        { "the import template's chooser", "owner", P::company,
          [](MinimisedWindowTest &t) {
              if (!t.downloadTemplate())
                  return nothingOpen();
              return typedChooser(QStringLiteral("importTemplateDialog"),
                                  t.folder->filePath(QStringLiteral("template.csv")));
          } },
        { "the question before the template replaces a file", "owner", P::company,
          [](MinimisedWindowTest &t) {
              if (!t.downloadTemplate())
                  return nothingOpen();
              return replaceQuestion(QStringLiteral("importTemplateDialog"),
                                     t.folder->filePath(QStringLiteral("template.csv")));
          } },
        { "the report's export", "owner", P::reports,
          [](MinimisedWindowTest &t) {
              QPointer<FinancialReportsView> page = t.find<FinancialReportsView>();
              EXPECT_TRUE(page && QTest::qWaitFor([&] {
                              return page->exportButton() && page->exportButton()->isEnabled();
                          }));
              if (!page || !page->exportButton())
                  return nothingOpen();
              QTest::mouseClick(page->exportButton(), Qt::LeftButton);
              return typedChooser(QStringLiteral("csvSaveChooser"),
                                  t.folder->filePath(QStringLiteral("report.csv")), [page] {
                                      return page && page->exportPresented()
                                          && !page->document().content.isEmpty();
                                  });
          } },
        { "a capital contribution form", "finance", P::dividends,
          [](MinimisedWindowTest &t) {
              auto *capital = t.find<CapitalView>();
              CapitalOverviewView *overview = capital ? capital->overview() : nullptr;
              EXPECT_TRUE(overview);
              if (!overview)
                  return nothingOpen();
              QTest::mouseClick(overview->addButton(), Qt::LeftButton);
              auto *item = overview->creationMenu()
                  ? overview->creationMenu()->findChild<QPushButton *>(
                      QStringLiteral("create-contribute"))
                  : nullptr;
              EXPECT_TRUE(item);
              if (!item)
                  return nothingOpen();
              QTest::mouseClick(item, Qt::LeftButton);
              QPointer<CapitalActionForm> form = overview->form();
              return Presented{ [form] { return upOnScreen(form); }, {} };
          },
          languageAndBack },
        { "a dividend action form", "finance", P::dividends,
          [](MinimisedWindowTest &t) {
              auto *capital = t.find<CapitalView>();
              LedgerSectionTab *tab = capital ? capital->tabButton(CapitalTab::dividends) : nullptr;
              EXPECT_TRUE(tab);
              if (!tab)
                  return nothingOpen();
              QTest::mouseClick(tab, Qt::LeftButton);
              QPointer<DividendsView> page;
              EXPECT_TRUE(QTest::qWaitFor(
                  [&] { return (page = t.find<DividendsView>()) && page->isVisible(); }, 5000));
              if (!page)
                  return nothingOpen();
              page->openCreation();
              QPointer<LedgerSheet> sheet = page->actionSheet();
              return Presented{ [page, sheet] {
                                   return page && page->presentationActive() && upOnScreen(sheet);
                               },
                                {} };
          },
          languageAndBack },
        { "a member form",
          "owner",
          P::company,
          [](MinimisedWindowTest &t) {
              auto *directory = t.find<WorkspaceSettingsView>();
              EXPECT_TRUE(directory);
              if (!directory)
                  return nothingOpen();
              directory->choose(SettingsSheet::members);
              auto *members = qobject_cast<CompanyMembersView *>(directory->page());
              EXPECT_TRUE(members
                          && QTest::qWaitFor([&] { return members->createButton()->isEnabled(); }));
              if (!members)
                  return nothingOpen();
              QTest::mouseClick(members->createButton(), Qt::LeftButton);
              QPointer<MemberForm> form = members->memberForm();
              return Presented{ [form] { return upOnScreen(form); }, {} };
          },
          {},
          true },
        { "a receipt's share sheet", "finance", P::ledger,
          [](MinimisedWindowTest &t) {
              const LedgerSnapshot &snapshot = *t.store->snapshot();
              for (const LedgerTransaction &record : snapshot.transactions) {
                  if (record.kind == u"expense"
                      && LedgerRecordAccess::canReverse(record, snapshot)) {
                      t.root->workspace()->setSelectedTransaction(record.id);
                      break;
                  }
              }
              QCoreApplication::processEvents();
              QPointer<TransactionReceiptView> view = t.find<TransactionReceiptView>();
              EXPECT_TRUE(view);
              if (!view)
                  return nothingOpen();
              view->setTemporaryRoot(t.folder->path());
              QTest::mouseClick(view->shareButton(), Qt::LeftButton);
              EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isPreparing(); }, 30'000));
              return Presented{ [view] {
                                   return view && view->isPresented() && view->shareURL()
                                       && QFile::exists(*view->shareURL())
                                       && upOnScreen(view->sheet());
                               },
                                {} };
          } },
    };
}

TEST_F(MinimisedWindowTest, WhatEachPageHasOpenStaysAsItWasThroughAMinimisedWindow)
{
    for (const Page &page : pages()) {
        for (Way way : { Way::widget, Way::platformWindow }) {
            SCOPED_TRACE(std::string(page.name)
                         + (way == Way::widget ? ", the window's own call" : ", platform window"));
            const Presented presented = present(page);
            ASSERT_TRUE(presented.up());
            if (page.held) {
                page.held(*this);
                ASSERT_TRUE(presented.up()) << "the page lets it go with the window up";
            }

            minimise(*root, way);
            if (page.held)
                page.held(*this);
            restore(*root, way);
            EXPECT_EQ(root->workspace()->page(), page.page);
            EXPECT_TRUE(presented.up());
            if (presented.finish) {
                EXPECT_TRUE(presented.finish()) << "answered after the window came back";
            }
        }
    }
    root.reset();
}

TEST_F(MinimisedWindowTest, APageThatGoesWhileTheWindowIsDownStillTakesItAlong)
{
    struct Leave
    {
        const char *name;
        std::function<void(MinimisedWindowTest &, const Page &)> leave;
        bool choosesPage;
    };
    const Leave leaves[] = {
        { "another page",
          [](MinimisedWindowTest &t, const Page &page) {
              t.root->workspace()->choosePage(page.page == P::ledger ? P::reports : P::ledger);
          },
          true },
        { "another company",
          [](MinimisedWindowTest &t, const Page &) { t.switchToAnotherCompany(); }, false },
    };
    for (const Page &page : pages()) {
        for (const Leave &leave : leaves) {
            // A page holding the navigation cannot be left for another one.
            if (page.holdsNavigation && leave.choosesPage)
                continue;
            SCOPED_TRACE(std::string(page.name) + ", " + leave.name);
            const Presented presented = present(page);
            ASSERT_TRUE(presented.up());

            minimise(*root, Way::widget);
            leave.leave(*this, page);
            restore(*root, Way::widget);
            EXPECT_FALSE(presented.up());
            if (presented.finish) {
                EXPECT_FALSE(presented.finish()) << "the answer given before was carried out";
            }
        }
    }
    root.reset();
}

} // namespace
