#pragma once

#include "model/Member.h"
#include "shared/SettingsEditor.h"

#include <optional>

class LedgerStore;
class MemberFormModel;
class MemberFormView;

// The member form as a settings editor: the frame's title, Save (or "Done" once a code is
// shown) and Cancel (hidden beside a code, "Close" while an outcome is unconfirmed) around the
// form's content. Save runs the form's own save; the form closes itself when it is done.
class MemberForm : public SettingsEditor
{
    Q_OBJECT

public:
    MemberForm(LedgerStore &store, std::optional<Member> member, QWidget *parent = nullptr);
    ~MemberForm() override;

    [[nodiscard]] MemberFormModel &model() const { return *m_model; }
    [[nodiscard]] MemberFormView *view() const { return m_view; }

private:
    static Fields fieldsFor(const LedgerStore &store, const std::optional<Member> &member);
    void follow();

    MemberFormModel *m_model;
    MemberFormView *m_view;
};
