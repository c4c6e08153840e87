#pragma once

#include "settings/SettingsDirectoryRules.h"

#include <QWidget>

// The settings directory drawn from one plan, top to bottom: the identity header with the switch
// of company, the sections' cards of rows, the sample-company block and the sign-out button. It
// only reports what is pressed; the directory page decides. A plan of the same shape updates the
// widgets in place, so the focused row and the pressed one stay; another shape needs a new one.
class SettingsDirectoryContent : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsDirectoryContent(const SettingsDirectoryPlan &plan, QWidget *parent = nullptr);

    [[nodiscard]] const SettingsDirectoryPlan &plan() const { return m_plan; }
    // Shows `plan` in place when it has the shape drawn; false, changing nothing, otherwise.
    bool update(const SettingsDirectoryPlan &plan);

signals:
    void rowPressed(const SettingsDirectoryRow &row);
    void switchCompanyRequested();
    void restartSampleRequested();
    void signOutRequested();

private:
    [[nodiscard]] QWidget *header(const SettingsDirectoryPlan &plan);
    [[nodiscard]] QWidget *section(const SettingsDirectorySection &section);
    [[nodiscard]] QWidget *sample(const SettingsDirectoryPlan &plan);

    SettingsDirectoryPlan m_plan;
};
