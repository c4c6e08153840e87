#pragma once

#include "exchange/LedgerExportPageModel.h"
#include "shared/SettingsNavigation.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <functional>
#include <optional>

class ExchangeSymbolLabel;
class LedgerAdaptiveMenuRow;
class LedgerExportSelectionGroup;
class LedgerStore;
class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// Lets a member choose the days, accounts, currencies and record kinds of a detailed ledger CSV,
// shows what the file will hold, and has the store write it. Opened as a 720 × 680 sheet from
// the ledger page with a seed, or embedded in the settings without one.
class LedgerExportView : public SettingsNavigationContainer
{
    Q_OBJECT

public:
    using ExportAction = std::function<void(const QString &path)>;

    LedgerExportView(LedgerStore &store, std::optional<LedgerExportSeed> seed,
                     bool embeddedInSettings, ExportAction onExport, QWidget *parent = nullptr);

    // Prepares the request from the current choices and has the store write it; on success
    // hands the file to the opener once and closes the page.
    QCoro::Task<> exportNow();

    [[nodiscard]] const LedgerExportChoices &choices() const { return m_choices; }
    [[nodiscard]] const LedgerExportEvaluation &evaluation() const { return m_evaluation; }
    [[nodiscard]] const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    [[nodiscard]] bool exporting() const { return m_exporting; }

    // The controls' actions, also reached by tests.
    void setDates(const QDate &start, const QDate &end);
    void toggleAccount(const QString &id);
    void setAccounts(const QSet<QString> &ids);
    void setCurrencies(const QSet<QString> &codes);
    void setKinds(const QSet<QString> &kinds);
    void setIncludesReceiptIndex(bool on);

signals:
    void stateChanged();

private:
    enum class Group { accounts, currencies, kinds };

    void changed();
    void rebuild();
    void rebuildGroup(Group group);
    void applyGroup(Group group, const QSet<QString> &next);
    void rebuildPreview();
    void watchPermission();
    QWidget *card(const QString &objectName, const QString &symbol, QVBoxLayout *&items,
                  ExchangeSymbolLabel *&title);

    LedgerStore &m_store;
    std::optional<LedgerExportSeed> m_seed;
    ExportAction m_onExport;
    LedgerExportChoices m_choices;
    LedgerExportEvaluation m_evaluation;
    std::optional<QString> m_errorMessage;
    bool m_exporting = false;
    bool m_canExport = false;
    bool m_updatingDates = false;

    QLabel *m_subtitle;
    ExchangeSymbolLabel *m_scopeTitle;
    QLabel *m_dateTitle;
    QPushButton *m_allHistory;
    QPushButton *m_thisMonth;
    QPushButton *m_thisYear;
    QLabel *m_startTitle;
    QLabel *m_endTitle;
    QDateEdit *m_start;
    QDateEdit *m_end;
    LedgerAdaptiveMenuRow *m_presets;
    ExchangeSymbolLabel *m_rangeWarning;
    LedgerExportSelectionGroup *m_groups[3];
    ExchangeSymbolLabel *m_contentTitle;
    QLabel *m_csvDetail;
    QLabel *m_csvHint;
    QCheckBox *m_receiptIndex;
    QLabel *m_receiptHint;
    ExchangeSymbolLabel *m_previewTitle;
    QVBoxLayout *m_previewItems;
    QWidget *m_previewBody;
    QPushButton *m_cancel;
    QPushButton *m_export;
};
