#pragma once

#include "settings/SettingsDirectoryRules.h"
#include "shared/SettingsNavigation.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class ExportFilePreview;
class FileChooser;
class LedgerStore;
class QAbstractButton;
class QScrollArea;
class QSettings;
class ReceiptPreviewDialog;

// The workspace's company page: the settings directory beside the one settings page chosen from
// it (side by side from 1000 wide, one at a time below), and the flows that start from the
// directory itself: switching company, signing out, restarting the sample company, previewing
// the file the export page wrote. The page pane's navigation lock disables the directory and is
// published for the workspace to hold its own navigation too. Its directory is drawn by
// SettingsDirectoryContent; where the rows lead is in WorkspaceSettingsRouting.cpp, the flows
// from the directory in WorkspaceSettingsFlows.cpp.
class WorkspaceSettingsView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool navigationLocked READ navigationLocked NOTIFY navigationLockedChanged)

public:
    explicit WorkspaceSettingsView(LedgerStore &store, QWidget *parent = nullptr);
    ~WorkspaceSettingsView() override;

    // The workspace's user settings, for the pages that start an entry form.
    void setEntryDefaults(QSettings *defaults) { m_entryDefaults = defaults; }

    [[nodiscard]] std::optional<SettingsSheet> sheet() const { return m_sheet; }
    // Opens a page in place of the open one; nothing while the open page holds the lock.
    void choose(SettingsSheet sheet);
    // Back to the directory.
    void closePage();

    // The file the export page wrote last, shown in the preview while it is set. Closing the
    // preview clears it and removes the file; so do a lost export right and any change of the
    // current member, whatever page is open.
    [[nodiscard]] const std::optional<QString> &exportURL() const;
    [[nodiscard]] ReceiptPreviewDialog *exportPreview() const;

    [[nodiscard]] bool navigationLocked() const { return m_navigationLocked; }
    [[nodiscard]] bool creatingExample() const { return m_creatingExample; }
    [[nodiscard]] const SettingsPaneGeometry &geometry() const { return m_geometry; }
    [[nodiscard]] SettingsDirectoryPlan plan() const;

    // Controls, for tests and the gallery.
    [[nodiscard]] QWidget *directoryPane() const;
    [[nodiscard]] QWidget *pagePane() const { return m_pagePane; }
    [[nodiscard]] SettingsNavigationContainer *page() const { return m_page; }
    [[nodiscard]] QAbstractButton *rowButton(const QString &key) const;
    [[nodiscard]] QAbstractButton *signOutButton() const;
    [[nodiscard]] QAbstractButton *switchCompanyButton() const;
    [[nodiscard]] QAbstractButton *sampleButton() const;

    // The flows that start from the directory.
    void askSignOut();
    void switchCompany();
    void restartSample();

signals:
    void navigationLockedChanged(bool locked);
    void sheetChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void storeChanged();
    void setSheet(std::optional<SettingsSheet> sheet);
    void setNavigationLocked(bool locked);
    void rebuildDirectory();
    void rebuildPage();
    void placePanes();
    void pressRow(const SettingsDirectoryRow &row);
    [[nodiscard]] SettingsNavigationContainer *settingsDestination(SettingsSheet sheet);
    [[nodiscard]] SettingsNavigationContainer *capitalHistoryPage();

    LedgerStore &m_store;
    std::optional<SettingsSheet> m_sheet;
    bool m_navigationLocked = false;
    bool m_creatingExample = false;
    bool m_shownOnce = false;
    SettingsWatchedValues m_watched;
    SettingsPaneGeometry m_geometry;

    QScrollArea *m_directoryScroll;
    QWidget *m_divider;
    QWidget *m_pagePane;
    QWidget *m_emptyPane = nullptr;
    QPointer<SettingsNavigationContainer> m_page;
    SettingsNavigationLock *m_lock;
    QPointer<QWidget> m_directory;
    QSettings *m_entryDefaults = nullptr;
    ExportFilePreview *m_export;
    QPointer<FileChooser> m_templateChooser; // the import template's save dialog while it is up
};
