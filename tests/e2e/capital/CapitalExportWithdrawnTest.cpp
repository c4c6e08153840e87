// The capital records' export withdrawn while its save dialog is up, through the real dialog and
// the local service: the dialog closes unanswered, the page no longer counts it, its document is
// gone, and the name the member had typed is never written.
#include "e2e/MemberBooksFixture.h"

#include "capital/CapitalContributionsView.h"
#include "ui/RealChooser.h"

#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Takes the export away while its save dialog is open, in four ways: a company switch, a sign-out,
// and the loss of the view or the export right. SetUp arranges a company with the rights listed
// here and signs the store in. The test then builds a new page for each case, opens the dialog,
// types a name, withdraws the export and checks page, dialog and disk. The cases share one store,
// so each must undo its change before the next begins.
const QJsonArray kCapitalExportRights{ "viewCompany", "manageCompany", "viewCapital", "postCapital",
                                       "exportCapital" };

// Budi keeps the capital book of Mai's company; Mai changes his rights from her own session,
// and he has a second company of his own to switch to.
class CapitalExportWithdrawnTest : public MemberBooksTest
{
protected:
    void SetUp() override
    {
        MemberBooksTest::SetUp();
        arrangeCompany(kCapitalExportRights, { "view", "capitalContribution" });
        // A fatal failure inside arrangeCompany returns only from that call, so SetUp has to stop
        // here itself.
        if (HasFatalFailure())
            return;
        store = signedInStore();
        ASSERT_TRUE(store->snapshot() && store->snapshot()->capital);
        // Remembered because the snapshot's company changes with a switch; the cases return to
        // this id and check against it.
        company = store->snapshot()->company.id;
        window.resize(1200, 900);
        window.show();
    }

    // Builds a new list, leaving the full one intact for restoring: of the five rights, four
    // remain.
    static QJsonArray without(const QString &right)
    {
        QJsonArray kept;
        for (const QJsonValue &each : kCapitalExportRights) {
            if (each.toString() != right)
                kept.append(each);
        }
        return kept;
    }

    std::unique_ptr<LedgerStore> store;
    QString company;
    QWidget window;
};

TEST_F(CapitalExportWithdrawnTest, TheSaveDialogClosesUnansweredWhenTheExportIsWithdrawn)
{
    const QString other = budisOtherCompany(*store, QStringLiteral("capital-2"));
    ASSERT_FALSE(other.isEmpty());
    ASSERT_EQ(store->snapshot()->company.id, company);

    // The name labels a failure and also becomes the file name typed in that case, so no two cases
    // share a target.
    struct Case
    {
        const char *name;
        std::function<void()> withdraw;
        std::function<void()> restore;
    };
    const Case cases[] = {
        { "another company",
          [&] { ASSERT_EQ(apiErrorOf(settle(store->switchCompany(other))), std::nullopt); },
          [&] {
              ASSERT_EQ(apiErrorOf(settle(store->switchCompany(company))), std::nullopt);
          } },
        { "the member signs out",
          [&] { ASSERT_EQ(apiErrorOf(settle(store->logout())), std::nullopt); },
          [&] {
              ASSERT_EQ(apiErrorOf(settle(store->login(kBudi, kPassword))), std::nullopt);
          } },
        { "the view right goes",
          [&] { setBudiRights(*store, without(QStringLiteral("viewCapital"))); },
          [&] {
              setBudiRights(*store, kCapitalExportRights);
          } },
        { "the export right goes",
          [&] { setBudiRights(*store, without(QStringLiteral("exportCapital"))); },
          [&] {
              setBudiRights(*store, kCapitalExportRights);
          } },
    };
    QTemporaryDir folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Proves that the previous case's restore, including a fresh sign-in, led back to the same
        // company.
        ASSERT_EQ(store->snapshot()->company.id, company);
        // Lives for one case only; its destructor also detaches it from the window, which outlives
        // it.
        CapitalContributionsView page(*store, QString(),
                                      LedgerPeriod(LedgerPeriodKind::month, LedgerClock::now()),
                                      false, &window);
        QList<bool> heard;
        QObject::connect(&page, &CapitalPage::actionPresentationChanged,
                         [&heard](bool active) { heard.append(active); });
        page.resize(1100, 800);
        page.show();
        QCoreApplication::processEvents();

        ASSERT_TRUE(page.exportButton());
        QTest::mouseClick(page.exportButton(), Qt::LeftButton);
        QPointer<QFileDialog> dialog = waitForChooser(QStringLiteral("csvSaveChooser"), 30'000);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(page.presentationActive());
        ASSERT_FALSE(page.document().content.isEmpty());
        ASSERT_FALSE(heard.isEmpty());
        ASSERT_TRUE(heard.last());
        const QString target = folder.filePath(QString::fromLatin1(c.name) + ".csv");
        // The name is typed but not confirmed, so a file at this path could only come from the
        // withdrawal being taken as an answer.
        typeIntoChooser(dialog, target);

        c.withdraw();
        QCoreApplication::processEvents();
        EXPECT_FALSE(page.presentationActive());
        EXPECT_TRUE(page.document().content.isEmpty());
        // The last signal must have turned from true to false, so listeners learn of the close as
        // well as callers of presentationActive().
        EXPECT_FALSE(heard.last());
        EXPECT_TRUE(chooserWithdrawn(dialog));
        EXPECT_FALSE(QFile::exists(target));
        c.restore();
    }
}

} // namespace
