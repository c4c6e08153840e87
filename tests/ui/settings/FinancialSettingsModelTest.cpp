/*
 * Checks the model behind the form that switches shareholder contributions and dividends on or
 * off. Each test shows a snapshot in an offline store, builds a model on it and calls appear,
 * which loads the switches and the revision. After that the model listens to the store: a clean
 * form follows new settings, an edited one keeps its own, and a change of company closes it.
 * Saving and closing depend on whether the form is changed, whether the member may manage the
 * company, and whether a command is still held.
 */
#include "settings/FinancialSettingsModel.h"
#include "support/SnapshotBuilders.h"
#include "ui/OfflineStore.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A store that reaches no service, showing one snapshot; every send fails with "NO_SESSION".
class FinancialSettingsModelTest : public ::testing::Test
{
protected:
    static LedgerSnapshot companyWith(std::optional<FinancialSettings> settings,
                                      const char *role = "owner")
    {
        LedgerSnapshot s = SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", role));
        s.financialSettings = std::move(settings);
        return s;
    }

    // The default revision is not zero, so a value loaded from the store can be told from the 0
    // used when there are no settings.
    static FinancialSettings settings(bool contributions, bool dividends,
                                      std::optional<bool> configured, qint64 revision = 4)
    {
        FinancialSettings f;
        f.revision = revision;
        f.contributionsEnabled = contributions;
        f.dividendsEnabled = dividends;
        f.featuresConfigured = configured;
        return f;
    }

    // The models are locals built on this store, so each is gone before the store is.
    OfflineStore m_store;
};

TEST_F(FinancialSettingsModelTest, LoadsOnceAndSavesAnUnchangedFormOnlyWhenNeverConfigured)
{
    struct Case
    {
        const char *what;
        std::optional<FinancialSettings> settings;
        bool contributions, dividends;
        qint64 revision;
        // The hint and the right to save an untouched form go together. Both hold when the
        // configured flag is false or there are no settings at all; an absent flag counts as
        // configured and gives neither.
        bool legacyHint, unchangedSaves;
    } cases[] = {
        { "configured", settings(true, false, true), true, false, 4, false, false },
        { "configured absent counts as configured", settings(false, true, std::nullopt), false,
          true, 4, false, false },
        { "never configured", settings(false, false, false), false, false, 4, true, true },
        { "no settings: both on at revision 0", std::nullopt, true, true, 0, true, true },
    };
    for (const Case &c : cases) {
        m_store->showPreview(companyWith(c.settings));
        FinancialSettingsModel model(*m_store);
        // Nothing is loaded before appear, so the initial switches must not count as an edit.
        EXPECT_FALSE(model.dirty()) << c.what;
        model.appear();
        EXPECT_EQ(model.contributions(), c.contributions) << c.what;
        EXPECT_EQ(model.dividends(), c.dividends) << c.what;
        EXPECT_EQ(model.revision(), c.revision) << c.what;
        EXPECT_EQ(model.showsLegacyHint(), c.legacyHint) << c.what;
        EXPECT_EQ(model.canSave(), c.unchangedSaves) << c.what;

        // Switching a feature and back leaves the form clean: close leaves at once.
        model.setDividends(!model.dividends());
        EXPECT_TRUE(model.dirty()) << c.what;
        // Once something is changed, saving is open to configured companies too.
        EXPECT_TRUE(model.canSave()) << c.what;
        model.setDividends(!model.dividends());
        EXPECT_FALSE(model.dirty()) << c.what;
        // Attached just before close, because a spy counts only the signals sent after it is made.
        QSignalSpy closed(&model, &FinancialSettingsModel::dismissRequested);
        model.close();
        EXPECT_EQ(closed.count(), 1) << c.what;
        EXPECT_FALSE(model.confirmClose()) << c.what;
    }
}

TEST_F(FinancialSettingsModelTest, NavigationTextFollowsTheEditedSwitches)
{
    m_store->showPreview(companyWith(settings(false, false, true)));
    FinancialSettingsModel model(*m_store);
    model.appear();
    struct Case
    {
        bool contributions, dividends;
        const char *key;
    } cases[] = {
        { true, true, "navigationBoth" },
        { true, false, "navigationContribution" },
        { false, true, "navigationDividend" },
        { false, false, "navigationNone" },
    };
    for (const Case &c : cases) {
        model.setContributions(c.contributions);
        model.setDividends(c.dividends);
        EXPECT_EQ(model.navigationKey(), c.key);
    }
    // The latest settings are the store's, not the edited switches.
    model.setContributions(true);
    // The edited switch is on while the store still has contributions off, so "Disabled" shows
    // which of the two the text describes.
    EXPECT_EQ(model.latestSettingsDescription(),
              QString::fromUtf8("Latest company settings · Shareholder contributions Disabled · "
                                "Dividend management Disabled"));
}

TEST_F(FinancialSettingsModelTest, EditsSurviveAStoreChangeAndACleanFormFollowsIt)
{
    m_store->showPreview(companyWith(settings(false, false, true, 4)));
    FinancialSettingsModel model(*m_store);
    model.appear();
    // The form is clean, so it takes the new switch and revision 5 at once, without another call
    // to appear.
    m_store->showPreview(companyWith(settings(true, false, true, 5)));
    EXPECT_TRUE(model.contributions());
    EXPECT_EQ(model.revision(), 5);

    model.setDividends(true);
    // One edited switch holds back the whole update. Contributions stay on although the store now
    // has them off, and the revision stays at 5, the one these values were read with.
    m_store->showPreview(companyWith(settings(false, false, true, 6)));
    EXPECT_TRUE(model.contributions());
    EXPECT_TRUE(model.dividends());
    EXPECT_EQ(model.revision(), 5);
    // With an edit in the form, close asks first instead of leaving at once.
    model.close();
    EXPECT_TRUE(model.confirmClose());
}

TEST_F(FinancialSettingsModelTest, WithoutTheManageRightNothingCanChange)
{
    // Settings never configured would let an owner save the untouched form, so canSave being false
    // below comes from the missing right alone.
    m_store->showPreview(companyWith(settings(false, false, false), "employee"));
    FinancialSettingsModel model(*m_store);
    model.appear();
    EXPECT_TRUE(model.switchesLocked());
    model.setContributions(true);
    EXPECT_FALSE(model.contributions());
    EXPECT_FALSE(model.canSave());
    // Called directly, as no disabled button stands in the way here: save itself has to refuse,
    // leaving nothing under way and nothing held.
    model.save();
    EXPECT_FALSE(model.saving());
    EXPECT_FALSE(model.pending());
}

TEST_F(FinancialSettingsModelTest, ACompanySwitchDropsTheHeldCommandAndCloses)
{
    m_store->showPreview(companyWith(settings(false, false, true)));
    FinancialSettingsModel model(*m_store);
    model.appear();
    // Puts the model in the state of a command whose result is unknown: the switches lock, and the
    // main button offers to check that request.
    model.showUnconfirmedPreview();
    ASSERT_TRUE(model.pending());
    EXPECT_TRUE(model.switchesLocked());
    EXPECT_EQ(model.primaryTitle(), "Check original request result");
    QSignalSpy closed(&model, &FinancialSettingsModel::dismissRequested);
    // The settings are the same as before and only the company id differs, so it is the id that
    // drops the command. The page closes without asking, even though a command was held.
    LedgerSnapshot other = companyWith(settings(false, false, true));
    other.company.id = QStringLiteral("c2");
    m_store->showPreview(other);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(model.pending());
}

} // namespace
