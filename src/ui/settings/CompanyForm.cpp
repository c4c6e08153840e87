/*
 * Builds a one-field form on top of SettingsEditor and keeps it in step with m_state. Typing, a
 * new snapshot and a busy change each lead to render, which sets the field, the problem text and
 * the editor's flags from m_state and the store. The state takes its name from the snapshot in
 * showEvent, so the field starts out empty. save sends the name in a store task and then dismisses
 * the page.
 */
#include "settings/CompanyForm.h"

#include "foundation/FieldError.h"
#include "foundation/L.h"
#include "foundation/LedgerFormSection.h"
#include "foundation/ShellCopy.h"
#include "model/TeamRequests.h"
#include "shared/StoreTask.h"
#include "store/LedgerStore.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Takes the store as an argument because it runs for the base class initializer, before m_store is
// bound.
SettingsEditor::Fields companyFormFields(const LedgerStore &store, bool embeddedInSettings)
{
    const QString locale = store.locale();
    return SettingsEditor::Fields::of(
        locale, ShellCopy::text(QStringLiteral("companyBasics"), locale), 460, embeddedInSettings);
}

} // namespace

CompanyForm::CompanyForm(LedgerStore &store, bool embeddedInSettings, QWidget *parent)
    : SettingsEditor(
        companyFormFields(store, embeddedInSettings), [this] { save(); }, parent),
      m_store(store), m_name(new QLineEdit), m_nameProblem(new FieldError)
{
    setObjectName(QStringLiteral("companyForm"));
    const QString label = L{ store.locale() }(QStringLiteral("companyName"));
    auto *form = new QWidget;
    form->setBackgroundRole(QPalette::Window);
    form->setAutoFillBackground(true);
    auto *sections = new QVBoxLayout(form);
    sections->setContentsMargins(16, 12, 16, 16);
    auto *section = new LedgerFormSection(form);
    auto *fields = new QWidget;
    auto *grid = new QFormLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setRowWrapPolicy(QFormLayout::WrapLongRows);
    m_name->setObjectName(QStringLiteral("companyName"));
    m_name->setAccessibleName(label);
    grid->addRow(label, m_name);
    section->addRow(fields);
    // Under the field: why the name cannot be saved as typed. A row of the section rather than of
    // the field grid, which gives a wrapping line only the height of its first lines.
    m_nameProblem->setObjectName(QStringLiteral("companyNameProblem"));
    section->addRow(m_nameProblem);
    sections->addWidget(section);
    sections->addStretch(1);
    setContent(form);

    // textEdited fires for the user's typing but not for setText, so the write in render does not
    // come back here.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_state.name = text;
        render();
    });
    // A new snapshot can change whether the typed name still differs from the company's, even when
    // nobody typed.
    for (auto signal : { &LedgerStore::snapshotChanged, &LedgerStore::isBusyChanged })
        connect(&m_store, signal, this, &CompanyForm::render);
    render();
}

CompanyForm::~CompanyForm() = default;

void CompanyForm::showEvent(QShowEvent *event)
{
    SettingsEditor::showEvent(event);
    // Must come before render, which would otherwise draw the name that was there before loading.
    m_state.appear(m_store.snapshot());
    render();
}

void CompanyForm::render()
{
    // Setting the same text again would move the cursor to the end while the user types in the
    // middle.
    if (m_name->text() != m_state.name)
        m_name->setText(m_state.name);
    m_nameProblem->setMessage(m_state.nameRefusal(m_store.locale()));
    setBusy(m_store.isBusy());
    setCanSave(m_state.canSave());
    setHasChanges(m_state.dirty(m_store.snapshot()));
}

void CompanyForm::save()
{
    SettingsUpdate changes;
    changes.name = m_state.name;
    // Without a snapshot the list goes out empty.
    changes.countries
        = m_store.snapshot() ? m_store.snapshot()->company.countries : QList<QString>();
    // The form may be destroyed while the update is awaited, so the task holds it weakly and
    // checks it before dismissing. If updateSettings throws, dismiss is not reached.
    const QPointer<CompanyForm> self(this);
    LedgerStore *store = &m_store;
    runStoreTask(*store, [self, store, changes]() -> QCoro::Task<> {
        co_await store->updateSettings(changes);
        if (self)
            self->dismiss();
    });
}
