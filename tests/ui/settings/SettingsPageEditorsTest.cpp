// The settings pages that edit the company on the offscreen platform: what their editors take
// while the store is busy or a command is held, and what they show once the snapshot changes
// under them or they load the latest settings.
#include "period/LedgerClock.h"
#include "settings/BookkeepingSetupModel.h"
#include "settings/BookkeepingSetupView.h"
#include "settings/CompanyForm.h"
#include "settings/FinancialSettingsModel.h"
#include "settings/FinancialSettingsView.h"
#include "settings/ProfileForm.h"
#include "store/LedgerStore.h"
#include "support/FormEditing.h"
#include "support/QStringPrinting.h"
#include "support/SnapshotBuilders.h"
#include "support/StoreTesting.h"

#include "JakartaStoreTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace SnapshotBuilders;

// An owner's company with one entry and settings whose start is not confirmed, in a store that
// reaches no service, on a fixed day in Jakarta.
class SettingsPageEditorsTest : public JakartaStoreTest
{
protected:
    // The base class has already created the store when this body runs, so each test starts with
    // the company on show.
    SettingsPageEditorsTest() { m_store->showPreview(company()); }

    // Returns a fresh copy on each call, so a test can alter one as the state saved elsewhere and
    // still go back to the original.
    static LedgerSnapshot company()
    {
        Member owner = member("m1", "owner");
        owner.name = QStringLiteral("Mai");
        owner.permissions = QList<QString>{ "viewCompany", "manageCompany", "viewCapital" };
        LedgerSnapshot s = snapshot(owner);
        s.company.name = QStringLiteral("Lotus Trading");
        s.accounts = { account("a", { "USD" }, {}) };
        // The single entry's date matters: the bookkeeping start page begins with 2026-02-10 as
        // its start day.
        s.transactions = { record("t", "expense", "2026-02-10", { leg("a", "USD", -100) }) };
        FinancialSettings settings;
        // Snapshots that stand for later settings raise this number to 4 and then 5.
        settings.revision = 3;
        settings.featuresConfigured = true;
        s.financialSettings = settings;
        return s;
    }

    // Opens a page of the given type on the fixture's store and lets its layout and pending events
    // settle, so that fields are ready for typing. The caller owns the page and has to drop it
    // before the store goes, which a local variable does.
    template <class Page> std::unique_ptr<Page> shown()
    {
        auto page = std::make_unique<Page>(*m_store, true);
        page->resize(620, 580);
        page->show();
        QApplication::processEvents();
        return page;
    }
};

} // namespace

TEST_F(SettingsPageEditorsTest, NothingCanBeTypedWhileTheStoreIsBusyOrACommandIsHeld)
{
    // Each row wraps one page type in functions so that a single loop can run them all. The static
    // casts inside rely on open having created the type that the same row names.
    struct Case
    {
        const char *name;
        std::function<std::unique_ptr<QWidget>()> open;
        std::function<void(QWidget &)> fill;
        // What the page would send now, as text.
        std::function<QString(const QWidget &)> sent;
        // Absent: the page keeps no command.
        std::function<void(QWidget &)> hold;
    } cases[] = {
        { "profile", [this] { return shown<ProfileForm>(); },
          [](QWidget &page) {
              auto &form = static_cast<ProfileForm &>(page);
              // Selecting everything first makes the typed text replace the name Mai instead of
              // being added to it.
              form.nameField()->selectAll();
              QTest::keyClicks(form.nameField(), QStringLiteral("Mai Anh"));
          },
          [](const QWidget &page) {
              const ProfileNameDraft &draft
                  = static_cast<const ProfileForm &>(page).state().draft();
              return draft.name;
          },
          [this](QWidget &page) {
              auto &form = static_cast<ProfileForm &>(page);
              // Works on a copy of the state and hands it back through showState. The save has to
              // begin before it can fail, and the failure then leaves the form holding its
              // unanswered command.
              ProfileFormState state = form.state();
              // A failed assertion in a lambda leaves just the lambda; the loop goes on and the
              // checks after hold report the rest.
              ASSERT_TRUE(state.beginSave(m_store->snapshot(), false));
              state.saveFailed(m_store->snapshot(), true, QStringLiteral("The answer was lost."));
              form.showState(state);
          } },
        { "company",
          [this] { return shown<CompanyForm>(); },
          [](QWidget &page) {
              // Nothing is selected, so the keys add to the name: Lotus Trading becomes Lotus
              // Trading Ltd.
              QTest::keyClicks(static_cast<CompanyForm &>(page).nameField(),
                               QStringLiteral(" Ltd"));
          },
          [](const QWidget &page) { return static_cast<const CompanyForm &>(page).state().name; },
          {} },
        { "features", [this] { return shown<FinancialSettingsView>(); },
          [](QWidget &page) {
              static_cast<FinancialSettingsView &>(page).dividendsSwitch()->click();
          },
          [](const QWidget &page) {
              const FinancialSettingsModel &model
                  = static_cast<const FinancialSettingsView &>(page).model();
              // Each switch becomes one digit, contributions first, so dividends alone reads 01.
              return QString::number(model.contributions()) + QString::number(model.dividends());
          },
          [](QWidget &page) {
              static_cast<FinancialSettingsView &>(page).model().showUnconfirmedPreview();
          } },
        { "start", [this] { return shown<BookkeepingSetupView>(); },
          [](QWidget &page) {
              auto &view = static_cast<BookkeepingSetupView &>(page);
              // Up moves the picker to the entry above, which changes the mode through the widget,
              // while the day is set on the model directly.
              QTest::keyClick(view.modePicker(), Qt::Key_Up);
              view.model().setStartDate(QDate(2026, 1, 31));
          },
          [](const QWidget &page) {
              const BookkeepingSetupModel &model
                  = static_cast<const BookkeepingSetupView &>(page).model();
              // Day and mode are joined into one text, such as 2026-01-31|fromBeginning, so that a
              // change of either one shows.
              return model.startDate().toString(Qt::ISODate) + QLatin1Char('|') + model.mode();
          },
          [](QWidget &page) {
              static_cast<BookkeepingSetupView &>(page).model().showUnconfirmedPreview();
          } },
    };
    for (const Case &c : cases) {
        const std::unique_ptr<QWidget> page = c.open();
        // The idle page takes typing: the checks below are not empty by construction.
        EXPECT_FALSE(typableEditors(page.get()).isEmpty()) << c.name;
        c.fill(*page);
        // Taken after the page was filled, so the comparisons below protect an edited draft and
        // not just the page's starting values.
        const QString before = c.sent(*page);

        // A save runs (this page's own or another page's): the store is busy.
        LedgerStoreTestAccess::setBusy(*m_store, true);
        QApplication::processEvents();
        // Comparing with an empty list, and not just asking whether it is empty, makes a failure
        // print the editors that still take typing.
        EXPECT_EQ(typableEditors(page.get()), QStringList()) << c.name << " busy";
        LedgerStoreTestAccess::setBusy(*m_store, false);
        QApplication::processEvents();
        // Checked after the store is free again, so a draft that was reset on entering or on
        // leaving the busy state is caught.
        EXPECT_EQ(c.sent(*page), before) << c.name << " busy";
        if (!c.hold)
            continue;

        // The answer was lost: only the unchanged command may go again.
        c.hold(*page);
        QApplication::processEvents();
        EXPECT_EQ(typableEditors(page.get()), QStringList()) << c.name << " held";
        // The held command has to match what the user entered, so neither holding it nor redrawing
        // the page may alter the draft.
        EXPECT_EQ(c.sent(*page), before) << c.name << " held";
    }
}

TEST_F(SettingsPageEditorsTest, AfterARefreshOrAReloadEveryFieldShowsTheModel)
{
    // The same company as changed by someone else: a new member name, company name and settings
    // revision, and an earlier entry. The blocks below show it while a page is open.
    LedgerSnapshot elsewhere = company();
    elsewhere.currentMember.name = QStringLiteral("Mai Lan");
    // The signed-in member also stands in the member list, so both places get the new name.
    elsewhere.members[0].name = QStringLiteral("Mai Lan");
    elsewhere.company.name = QStringLiteral("Lotus Holdings");
    elsewhere.financialSettings->revision = 4;
    elsewhere.financialSettings->contributionsEnabled = true;
    // Dated before the existing entry of 2026-02-10, so the first day with an entry moves back to
    // 2026-01-05.
    elsewhere.transactions.append(record("t0", "income", "2026-01-05", { leg("a", "USD", 500) }));

    // Profile: the typed name stays over a rename elsewhere; taking the current name shows it.
    {
        // Each block puts the original company back before opening its page, since the one before
        // it leaves a changed snapshot in the store.
        m_store->showPreview(company());
        const auto form = shown<ProfileForm>();
        form->nameField()->selectAll();
        QTest::keyClicks(form->nameField(), QStringLiteral("Mai Anh"));
        m_store->showPreview(elsewhere);
        QApplication::processEvents();
        // The field is compared with the draft and the draft with a fixed name. The first check
        // alone would pass if both had been overwritten together.
        EXPECT_EQ(editorText(form.get(), QStringLiteral("profileName")),
                  form->state().draft().name);
        EXPECT_EQ(form->state().draft().name, QStringLiteral("Mai Anh"));
        ASSERT_TRUE(form->useCurrentButton()->isVisible());
        form->useCurrentButton()->click();
        EXPECT_EQ(editorText(form.get(), QStringLiteral("profileName")),
                  form->state().draft().name);
        // Taking the current name gives up the typed Mai Anh for the name that arrived with the
        // refresh.
        EXPECT_EQ(form->state().draft().name, QStringLiteral("Mai Lan"));
    }

    // Company: the typed name stays over a rename elsewhere.
    {
        m_store->showPreview(company());
        const auto form = shown<CompanyForm>();
        QTest::keyClicks(form->nameField(), QStringLiteral(" Ltd"));
        m_store->showPreview(elsewhere);
        QApplication::processEvents();
        EXPECT_EQ(editorText(form.get(), QStringLiteral("companyName")), form->state().name);
        EXPECT_EQ(form->state().name, QStringLiteral("Lotus Trading Ltd"));
    }

    // Features: an untouched page follows the store, an edited one keeps its switches, and
    // loading the latest settings after a conflict shows them.
    {
        m_store->showPreview(company());
        const auto view = shown<FinancialSettingsView>();
        // A reference and not a copy, so the checks below read the model as it is after each
        // refresh.
        const FinancialSettingsModel &model = view->model();
        const auto expectSwitchesShowModel = [&](const char *when) {
            EXPECT_EQ(view->contributionsSwitch()->isChecked(), model.contributions()) << when;
            EXPECT_EQ(view->dividendsSwitch()->isChecked(), model.dividends()) << when;
        };
        m_store->showPreview(elsewhere);
        QApplication::processEvents();
        expectSwitchesShowModel("refreshed");
        // Matching switches alone could mean that both stayed as they were; this shows that the
        // untouched page took the new value.
        EXPECT_TRUE(model.contributions());

        // From this click on the page counts as edited, with both switches on: contributions from
        // the refresh, dividends from the user.
        view->dividendsSwitch()->click();
        LedgerSnapshot again = elsewhere;
        again.financialSettings->revision = 5;
        // The store now disagrees with the page on contributions, so a page that wrongly followed
        // it would show that switch off.
        again.financialSettings->contributionsEnabled = false;
        m_store->showPreview(again);
        QApplication::processEvents();
        expectSwitchesShowModel("edited");
        EXPECT_TRUE(model.contributions());
        EXPECT_TRUE(model.dividends());

        // Puts the page into its conflict state directly, which brings up the button that loads
        // the latest settings.
        view->model().showConflictPreview();
        QApplication::processEvents();
        ASSERT_TRUE(view->loadLatestButton()->isVisible());
        view->loadLatestButton()->click();
        QApplication::processEvents();
        expectSwitchesShowModel("loaded");
        // Loading takes contributions from revision 5 and drops the user's own dividends click, so
        // both end up off.
        EXPECT_FALSE(model.contributions());
        EXPECT_FALSE(model.dividends());
    }

    // Start: an earlier entry arriving keeps the chosen day and mode, on screen too.
    {
        m_store->showPreview(company());
        const auto view = shown<BookkeepingSetupView>();
        const BookkeepingSetupModel &model = view->model();
        ASSERT_EQ(model.startDate(), QDate(2026, 2, 10));
        QTest::keyClick(view->modePicker(), Qt::Key_Up);
        // The chosen day lies between the two entries, 2026-01-05 and 2026-02-10, so a start day
        // worked out again from either entry would not match it.
        view->model().setStartDate(QDate(2026, 2, 1));
        m_store->showPreview(elsewhere);
        QApplication::processEvents();
        EXPECT_EQ(editorText(view.get(), QStringLiteral("startDate")),
                  model.startDate().toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_EQ(model.startDate(), QDate(2026, 2, 1));
        // Compares the value stored with the picker's entry and not its label, so the check does
        // not depend on the language shown.
        EXPECT_EQ(view->modePicker()->currentData().toString(), model.mode());
        EXPECT_EQ(model.mode(), QStringLiteral("fromBeginning"));
    }
}
