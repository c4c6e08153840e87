#pragma once

#include "shared/SettingsNavigation.h"

#include <QPointer>

class FinancialPageModel;
class LedgerActivityIndicator;
class LedgerStore;
class QLabel;
class QMessageBox;
class QPushButton;
class QVBoxLayout;
class SignInLabel;
class SignInPrimaryButton;

// The frame both financial settings pages stand in, drawn from a FinancialPageModel: the page's
// scrolling content ending in the read-only note, and below it a footer that stays: the message,
// the saving indicator, Close and the primary button. Escape closes and Ctrl+Return presses the
// primary button; leaving with work held asks first; while work is held the page locks the
// settings navigation and, as a sheet, cannot be dismissed.
class FinancialPageFrame : public SettingsNavigationContainer
{
    Q_OBJECT

public:
    [[nodiscard]] QLabel *readOnlyNote() const;
    [[nodiscard]] QLabel *message() const;
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    [[nodiscard]] SignInPrimaryButton *primaryButton() const { return m_primary; }
    [[nodiscard]] QMessageBox *closeConfirmation() const;

protected:
    // `name` starts the object names of the page's parts ("setup": "setupContent",
    // "setupFooter", "setupMessage", ...); `primaryName` names the primary button.
    FinancialPageFrame(LedgerStore &store, FinancialPageModel *model, bool embeddedInSettings,
                       const QString &name, const QString &primaryName, QWidget *parent);

    [[nodiscard]] FinancialPageModel &pageModel() const { return m_model; }
    // The column of the scrolling content, for the page to fill before finishBuilding().
    [[nodiscard]] QVBoxLayout *contentColumn() const { return m_column; }
    // Puts the footer together, with `notice` between the message and the buttons, follows the
    // model and draws the page; called once the page has filled its content.
    void finishBuilding(QWidget *notice = nullptr);
    virtual void render() = 0;
    // The frame's part of render(): the note, the footer, the locks and the close question.
    void renderFrame();
    // Closes the sheets the page opened over itself, as the page goes.
    virtual void closeSheets() { }

    void showEvent(QShowEvent *event) override;

    LedgerStore &m_store;

private:
    void showConfirmation();

    FinancialPageModel &m_model;
    QString m_name;
    QWidget *m_content;
    QVBoxLayout *m_column;
    SignInLabel *m_readOnly;
    SignInLabel *m_message;
    LedgerActivityIndicator *m_progress;
    QPushButton *m_close;
    SignInPrimaryButton *m_primary;
    QPointer<QMessageBox> m_confirmation;
};
