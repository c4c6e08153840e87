#pragma once

#include "settings/DesktopLanguageSettings.h"
#include "shared/SettingsNavigation.h"

#include <QMessageBox>
#include <QPointer>

class InterfaceLanguageOptions;
class LedgerStore;
class QAbstractButton;
class QLabel;
class QPushButton;

// The interface language of this device: the five choices, applied at once, and where the
// desktop's own language is set. It never locks the settings navigation.
class LanguageForm : public SettingsNavigationContainer
{
    Q_OBJECT

public:
    LanguageForm(LedgerStore &store, bool embeddedInSettings, QWidget *parent = nullptr);

    [[nodiscard]] InterfaceLanguageOptions *options() const { return m_options; }
    [[nodiscard]] QPushButton *doneButton() const { return m_done; }
    // Opens the desktop's language settings; shown only where the desktop has a program for
    // them, the steps saying where they are in any case.
    [[nodiscard]] QPushButton *systemSettingsButton() const { return m_openSystem; }

    // The running desktop's program unless told otherwise.
    void setSystemSettings(SystemLanguageSettings settings);

private:
    void update();
    void openSystemSettings();

    LedgerStore &m_store;
    SystemLanguageSettings m_system;
    InterfaceLanguageOptions *m_options;
    QPushButton *m_done;
    QLabel *m_title;
    QLabel *m_hint;
    QLabel *m_systemHint;
    QPushButton *m_openSystem;
    QLabel *m_steps;
};

// The receipt files this device keeps: their size and their deletion. Receipts stay on the
// service; only the local copies go. The page holds the settings navigation while it clears.
class AttachmentStorageView : public SettingsNavigationContainer
{
    Q_OBJECT

public:
    AttachmentStorageView(LedgerStore &store, bool embeddedInSettings, QWidget *parent = nullptr);

    [[nodiscard]] bool clearing() const { return m_clearing; }
    [[nodiscard]] QLabel *sizeLabel() const { return m_size; }
    [[nodiscard]] QPushButton *clearButton() const { return m_clear; }
    [[nodiscard]] QPushButton *doneButton() const { return m_done; }
    [[nodiscard]] QMessageBox *confirmation() const { return m_confirmation; }

    // Asks first; the clear runs only on the destructive answer.
    void askClear();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setClearing(bool clearing);
    void update();

    LedgerStore &m_store;
    bool m_clearing = false;
    QLabel *m_size;
    QPushButton *m_clear;
    QPushButton *m_done;
    QPointer<QMessageBox> m_confirmation;
};
