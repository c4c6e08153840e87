#pragma once

#include "csv/LedgerImportPlan.h"
#include "shared/SettingsNavigation.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QString>

#include <optional>

class ExchangeSymbolLabel;
class LedgerStore;
class LineLimitedLabel;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

// Brings records kept before the company used this client into its ledger from a CSV file: the
// member chooses a file, the page reads and plans it off the interface thread, shows the plan's
// verdict and issues, and after a confirmation sends the rows one by one through the store.
// Embedded in the settings or a 620 × 360 sheet of its own.
class LedgerImportView : public SettingsNavigationContainer
{
    Q_OBJECT

public:
    LedgerImportView(LedgerStore &store, bool embeddedInSettings, QWidget *parent = nullptr);

    // Reads and plans the file at `path`; a refused file leaves the earlier plan in place with
    // the refusal in the status line.
    QCoro::Task<> load(QString path);
    // Sends the current plan; does nothing without a valid plan or while a run is going.
    QCoro::Task<> runImport();

    [[nodiscard]] const std::optional<LedgerImportPlan> &plan() const { return m_plan; }
    [[nodiscard]] const QString &filename() const { return m_filename; }
    [[nodiscard]] const std::optional<QString> &message() const { return m_message; }
    [[nodiscard]] bool importing() const { return m_importing; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] qint64 completed() const { return m_completed; }

signals:
    void stateChanged();

private:
    void choose();
    void askToImport();
    void refresh();
    void rebuildCard();

    LedgerStore &m_store;
    std::optional<LedgerImportPlan> m_plan;
    QString m_filename;
    std::optional<QString> m_message;
    bool m_importing = false;
    bool m_loading = false;
    qint64 m_completed = 0;

    ExchangeSymbolLabel *m_purpose;
    QLabel *m_rules;
    QList<ExchangeSymbolLabel *> m_guides;
    QLabel *m_startRule;
    QPushButton *m_choose;
    QWidget *m_card;
    QVBoxLayout *m_cardLayout;
    LineLimitedLabel *m_cardName;
    ExchangeSymbolLabel *m_verdict;
    QProgressBar *m_progress;
    QLabel *m_progressText;
    QPushButton *m_import;
    QWidget *m_issueBox;
    QVBoxLayout *m_issueLayout;
    QLabel *m_status;
    QPushButton *m_close;
};
