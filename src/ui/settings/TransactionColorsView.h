#pragma once

#include "settings/TransactionColorsState.h"
#include "shared/SettingsNavigation.h"

#include <QCoroTask>
#include <QMap>

class LedgerStore;
class QAbstractButton;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The company's four transaction colours, chosen one kind at a time from the fixed palette by a
// manager. Each choice is sent at once; a choice whose answer was lost stays pending and can
// only be sent again unchanged. Every page that colours records by kind follows the company's
// choices from the store's snapshot, so a saved colour shows everywhere with no further step.
class TransactionColorsView : public SettingsNavigationContainer
{
    Q_OBJECT

public:
    TransactionColorsView(LedgerStore &store, bool embeddedInSettings, QWidget *parent = nullptr);
    ~TransactionColorsView() override;

    [[nodiscard]] const TransactionColorsState &state() const { return m_state; }
    // Shows a state reached elsewhere, for the gallery's previews.
    void showState(const TransactionColorsState &state);

    // A palette colour for the editing kind; sent when it changes something.
    void choose(const QString &colorID);
    // Sends the pending change (also the retry).
    QCoro::Task<void> save();

    [[nodiscard]] QAbstractButton *kindRow(const QString &kind) const;
    [[nodiscard]] QAbstractButton *colorButton(const QString &colorID) const;
    // The colour name a kind's row shows.
    [[nodiscard]] QString kindColorName(const QString &kind) const;
    [[nodiscard]] QPushButton *restoreButton() const { return m_restore; }
    [[nodiscard]] QPushButton *retryButton() const { return m_retry; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    // Every text the page shows now, in order.
    [[nodiscard]] QStringList visibleTexts() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    [[nodiscard]] TransactionColorsFacts facts() const;
    void render();
    void storeChanged();

    LedgerStore &m_store;
    TransactionColorsState m_state;
    bool m_couldManage;

    QPushButton *m_close;
    QMap<QString, QAbstractButton *> m_kindRows;
    QMap<QString, QAbstractButton *> m_colorButtons;
    QLabel *m_paletteHeader;
    QPushButton *m_restore;
    QWidget *m_savingRow;
    QLabel *m_unknown;
    QPushButton *m_retry;
    QLabel *m_error;
};
