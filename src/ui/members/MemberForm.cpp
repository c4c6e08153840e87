#include "members/MemberForm.h"

#include "foundation/L.h"
#include "foundation/ShellCopy.h"
#include "members/MemberFormModel.h"
#include "members/MemberFormView.h"
#include "shared/CompanyIdentityCopy.h"
#include "store/LedgerStore.h"

#include <QPushButton>

SettingsEditor::Fields MemberForm::fieldsFor(const LedgerStore &store,
                                             const std::optional<Member> &member)
{
    const QString locale = store.locale();
    return Fields::of(locale,
                      member ? L{ locale }(QStringLiteral("permissions"))
                             : CompanyIdentityCopy::text(QStringLiteral("create"), locale),
                      460);
}

MemberForm::MemberForm(LedgerStore &store, std::optional<Member> member, QWidget *parent)
    : SettingsEditor(
        fieldsFor(store, member),
        [this] {
            auto task = m_model->save();
            Q_UNUSED(task);
        },
        parent),
      m_model(new MemberFormModel(store, std::move(member), this)),
      m_view(new MemberFormView(*m_model))
{
    setContent(m_view);
    connect(m_model, &MemberFormModel::changed, this, &MemberForm::follow);
    connect(m_model, &MemberFormModel::dismissRequested, this, &MemberForm::dismiss);
    follow();
}

MemberForm::~MemberForm() = default;

// The frame's answers and the texts of its two buttons change with the form's state: "Done"
// and no Cancel beside a code, "Close" while an outcome is unconfirmed.
void MemberForm::follow()
{
    setBusy(m_model->busy());
    setCanSave(m_model->canSave());
    setHasChanges(m_model->hasChanges());

    const QString locale = m_model->store().locale();
    const L text{ locale };
    const bool code = m_model->invitation().has_value();
    saveButton()->setText(code ? ShellCopy::text(QStringLiteral("inviteDone"), locale)
                               : text(QStringLiteral("save")));
    // Beside a code only Done leads on: Escape and the window's close button would lose it.
    setShowCancel(!code);
    cancelButton()->setText(m_model->locked() ? text(QStringLiteral("close"))
                                              : text(QStringLiteral("cancel")));
}
