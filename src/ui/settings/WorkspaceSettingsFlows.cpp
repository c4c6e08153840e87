#include "settings/WorkspaceSettingsView.h"

#include "foundation/L.h"
#include "foundation/LedgerError.h"
#include "foundation/ShellCopy.h"
#include "settings/SettingsDirectoryCopy.h"
#include "shared/SheetQuestionLook.h"
#include "shared/StoreTask.h"
#include "signin/CompanyAccessView.h"
#include "signin/DemoIdentitySelection.h"
#include "store/LedgerStore.h"

#include <QPointer>

#include <memory>

// The flows that start from the directory itself rather than from one of its pages: signing
// out, switching company and restarting the sample company.

void WorkspaceSettingsView::askSignOut()
{
    if (m_navigationLocked || !plan().signOutEnabled)
        return;
    const QString locale = m_store.locale();
    const L words{ locale };
    auto shell = [&locale](const char *key) {
        return ShellCopy::text(QString::fromLatin1(key), locale);
    };
    // A sample company has no sign-in to come back with: its records are not kept for later.
    const QString hint = m_store.isDemo()
        ? SettingsDirectoryCopy::text(QStringLiteral("signOutTrialHint"), locale)
        : shell("signOutHint");
    const SheetQuestionTexts texts{ .title = shell("signOutTitle"),
                                    .informative = hint,
                                    .confirm = words(QStringLiteral("logout")),
                                    .keep = words(QStringLiteral("cancel")),
                                    .icon = QMessageBox::NoIcon };
    const SheetQuestionLook look{ .boxName = QStringLiteral("signOutConfirmation"),
                                  .confirmName = QStringLiteral("confirmSignOut"),
                                  .keepName = QStringLiteral("cancelSignOut") };
    LedgerStore *store = &m_store;
    askSheetQuestion(this, texts, look, [store] {
        runStoreTask(*store, [store]() -> QCoro::Task<> { co_await store->logout(); });
    });
}

void WorkspaceSettingsView::switchCompany()
{
    if (!plan().switchCompanyEnabled)
        return;
    auto *sheet = new CompanyAccessView(m_store, window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

void WorkspaceSettingsView::restartSample()
{
    if (m_navigationLocked || !plan().sampleEnabled)
        return;
    // The chosen identity is held until the selection sheet has closed, then the restart runs.
    auto chosen = std::make_shared<std::optional<QString>>();
    auto *selection = new DemoIdentitySelection(
        m_store.locale(), [chosen](const QString &profile) { *chosen = profile; }, window());
    selection->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<WorkspaceSettingsView> self(this);
    LedgerStore *store = &m_store;
    connect(selection, &QDialog::finished, this, [self, store, chosen] {
        if (!*chosen || !self)
            return;
        const QString profile = **chosen;
        chosen->reset();
        self->m_creatingExample = true;
        self->rebuildDirectory();
        runStoreTask(*store, [self, store, profile]() -> QCoro::Task<> {
            co_await store->logout();
            try {
                co_await store->startDemo(std::nullopt, profile);
            } catch (...) {
                store->setErrorMessage(ledgerError(std::current_exception(), store->locale()));
            }
            // The page is usually gone with the sign-out; a page still here enables again.
            if (self) {
                self->m_creatingExample = false;
                self->rebuildDirectory();
            }
        });
    });
    selection->open();
}
