#pragma once

#include "foundation/FieldError.h"
#include "settings/CompanyFormState.h"
#include "shared/SettingsEditor.h"

class LedgerStore;
class QLineEdit;

// The company's name. The countries are sent along as the company has them at the moment of
// saving; the page never edits them. Failures reach the store's error message.
class CompanyForm : public SettingsEditor
{
    Q_OBJECT

public:
    CompanyForm(LedgerStore &store, bool embeddedInSettings, QWidget *parent = nullptr);
    ~CompanyForm() override;

    [[nodiscard]] const CompanyFormState &state() const { return m_state; }
    [[nodiscard]] QLineEdit *nameField() const { return m_name; }
    [[nodiscard]] FieldError *nameProblem() const { return m_nameProblem; }

    void save();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();

    LedgerStore &m_store;
    CompanyFormState m_state;
    QLineEdit *m_name;
    FieldError *m_nameProblem;
};
