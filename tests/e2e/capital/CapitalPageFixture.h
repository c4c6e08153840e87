#pragma once

// The capital page as the workspace hosts it, signed in to a fresh sample company as its owner
// with every capital and dividend right, both features switched on.
#include "e2e/ServiceSessionFixture.h"

#include "capital/CapitalActionForm.h"
#include "capital/CapitalOverviewCurrencySection.h"
#include "capital/CapitalOverviewView.h"
#include "capital/CapitalView.h"
#include "foundation/LedgerControls.h"
#include "shell/WorkspaceSheets.h"
#include "shell/WorkspaceView.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUuid>

inline const QList<QString> kCapitalPagePermissions{
    "viewCompany",     "manageCompany",  "exportData",       "viewCapital",
    "postCapital",     "correctCapital", "exportCapital",    "viewDividends",
    "settleDividends", "postDividends",  "correctDividends", "exportDividends",
};

class CapitalPageFlowTest : public ServiceSessionTest
{
protected:
    void SetUp() override
    {
        ServiceSessionTest::SetUp();
        WorkspaceSheets::registerFactories();
        store = makeStore();
        signIn();
        if (HasFatalFailure())
            return;
        // The owner takes every capital and dividend right, on every account.
        grant(kCapitalPagePermissions);
        configure(true, true);
        workspace = std::make_unique<WorkspaceView>(*store, *store->snapshot(), *m_settings);
        workspace->resize(1400, 900);
        workspace->show();
        workspace->choosePage(WorkspacePage::dividends);
        QCoreApplication::processEvents();
        ASSERT_TRUE(page());
    }

    // A fresh sample company, as its owner.
    virtual void signIn()
    {
        ASSERT_EQ(settle(store->startDemo(QStringLiteral("en-US"), QStringLiteral("owner"))),
                  nullptr);
    }

    void grant(const QList<QString> &permissions)
    {
        const LedgerSnapshot s = *store->snapshot();
        QList<AccountGrant> grants;
        // Capital and dividend money moves through the operating accounts only.
        for (const Account &account : s.accounts) {
            if (account.purpose == QLatin1String("operating"))
                grants.append(
                    { account.id, { "view", "capitalContribution", "correct", "distribution" } });
            else
                grants.append({ account.id, { "view" } });
        }
        MemberUpdate update;
        update.permissions = permissions;
        update.accountGrants = grants;
        const std::optional<APIError> failure
            = apiErrorOf(settle(store->updateMember(s.currentMember.id, update, true)));
        ASSERT_FALSE(failure) << failure->code().toStdString() << " "
                              << failure->message().toStdString();
    }

    void configure(bool contributions, bool dividends)
    {
        const auto &settings = store->snapshot()->financialSettings;
        FinancialSettingsCommand command;
        command.action = QStringLiteral("configure");
        command.expectedRevision = settings ? settings->revision : 0;
        command.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        command.contributionsEnabled = contributions;
        command.dividendsEnabled = dividends;
        ASSERT_EQ(settle(store->submitFinancialSettings(command, true)), nullptr);
    }

    CapitalView *page() const
    {
        return workspace ? workspace->findChild<CapitalView *>() : nullptr;
    }
    static QStringList tabNames(const CapitalView &view)
    {
        QStringList names;
        for (const LedgerSectionTab *tab : view.tabButtons())
            names.append(tab->objectName());
        return names;
    }
    // Lets the page's queued redraws run.
    static void drain()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    static bool closes(const QPointer<LedgerSheet> &sheet)
    {
        return QTest::qWaitFor([&] { return sheet.isNull() || !sheet->isVisible(); }, 60'000);
    }
    // Presses add on the overview and runs the creation menu's item for `action`; false when
    // the menu or the item is missing.
    static bool chooseCreation(CapitalOverviewView &overview, const QString &action)
    {
        QTest::mouseClick(overview.addButton(), Qt::LeftButton);
        auto *menu = overview.creationMenu();
        auto *item
            = menu ? menu->findChild<QPushButton *>(QStringLiteral("create-") + action) : nullptr;
        EXPECT_TRUE(item) << "no " << action.toStdString() << " in the creation menu";
        if (!item)
            return false;
        QTest::mouseClick(item, Qt::LeftButton);
        return true;
    }
    // Chooses a contribution from the overview's add menu; the form that opened, if any.
    static CapitalActionForm *openContribution(CapitalOverviewView &overview)
    {
        return chooseCreation(overview, QStringLiteral("contribute")) ? overview.form() : nullptr;
    }
    // Fills and saves a contribution in the form, as a person would.
    static void contribute(CapitalActionForm &form, const QString &participantID,
                           const QString &amount)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.model().state().initialized; }, 10'000));
        form.model().state().participantID = participantID;
        form.model().state().amount = amount;
        form.save();
    }
    // A figure of a currency's summary card, or of its full section.
    QString cardText(const QString &currency, const char *name) const
    {
        return currencyFigure(QStringLiteral("capitalCurrency-card-") + currency, name);
    }
    QString sectionText(const QString &currency, const char *name) const
    {
        return currencyFigure(QStringLiteral("capitalCurrency-") + currency, name);
    }
    QString currencyFigure(const QString &section, const char *name) const
    {
        auto *host = page()->findChild<CapitalOverviewCurrencySection *>(section);
        if (!host)
            return {};
        auto *label = host->findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QString();
    }

    std::unique_ptr<LedgerStore> store;
    std::unique_ptr<WorkspaceView> workspace;
};
