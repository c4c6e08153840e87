#pragma once

#include "capital/CapitalContributionsData.h"
#include "capital/CapitalFormRoute.h"
#include "period/LedgerPeriod.h"
#include "shared/CSVFileExporter.h"
#include "shared/DividendCSVDocument.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class CapitalActionForm;
class CapitalContributionDetail;
class CapitalContributionRow;
class CapitalSection;
class LedgerStore;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The contributions tab of the capital pages: the capital records of a currency, period and
// participant, newest recording first, with one figure card per capital currency, the way to
// record a contribution, each record's detail, and the export of the capital records. It reads
// the snapshot and writes nothing itself.
class CapitalContributionsView : public QWidget
{
    Q_OBJECT

public:
    // The currency and period are the capital tabs' shared choice; the page reports its changes
    // through `currencyChanged` and `periodChanged`.
    CapitalContributionsView(LedgerStore &store, const QString &currency,
                             const LedgerPeriod &period, bool historyMode,
                             QWidget *parent = nullptr);
    ~CapitalContributionsView() override;

    void setCurrency(const QString &currency);
    void setPeriod(const LedgerPeriod &period);
    void setAllDates(bool allDates);
    void setParticipantID(const QString &participantID);
    // Tests and the gallery save without a dialog.
    void setExporter(CSVFileExporter exporter) { m_exporter = std::move(exporter); }

    [[nodiscard]] const QString &currency() const { return m_currency; }
    [[nodiscard]] const LedgerPeriod &period() const { return m_period; }
    [[nodiscard]] bool allDates() const { return m_allDates; }
    [[nodiscard]] const QString &participantID() const { return m_participantID; }
    [[nodiscard]] CapitalContributions::Filter filter() const;
    [[nodiscard]] QList<CapitalContribution> records() const;
    [[nodiscard]] std::optional<CapitalContributionColumns> columns() const;
    [[nodiscard]] bool presentationActive() const;
    [[nodiscard]] const DividendCSVDocument &document() const { return m_document; }
    [[nodiscard]] CapitalActionForm *form() const;
    [[nodiscard]] CapitalContributionDetail *detail() const;
    [[nodiscard]] QList<CapitalContributionRow *> rows() const;
    [[nodiscard]] QPushButton *exportButton() const { return m_export; }
    [[nodiscard]] QWidget *recordButton() const { return m_record; }

    void openNewContribution();
    void openDetail(const QString &contributionID);
    // Asks the store for the capital CSV and offers it as "capital.csv".
    void exportRecords();
    // Drops the sheets, the exported document and the participant filter.
    void clear();

signals:
    void currencyChanged(const QString &currency);
    void periodChanged(const LedgerPeriod &period);
    // Whether a sheet or the save dialog is showing.
    void actionPresentationChanged(bool active);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void onStoreChanged();
    void scheduleRebuild();
    void rebuild();
    void updatePresentation();
    void updateEnabled();
    void onSectionWidth(int width);
    QWidget *header(const CapitalState &book);
    QWidget *filters(const CapitalState &book);
    QWidget *cards(const CapitalState &book);
    QWidget *contributionSummary(const QString &currency);
    QWidget *contributionsSection();
    [[nodiscard]] QString copy(const char *key) const;
    [[nodiscard]] double amountFontSize() const;

    LedgerStore &m_store;
    QString m_currency;
    LedgerPeriod m_period;
    bool m_historyMode;
    bool m_allDates = true;
    double m_tableWidth = 0;
    QString m_participantID;
    QPointer<CapitalActionForm> m_form;
    QPointer<CapitalContributionDetail> m_detail;
    bool m_exportPresented = false;
    DividendCSVDocument m_document;
    CSVFileExporter m_exporter;

    CapitalContributions::Viewer m_viewer;
    bool m_couldView = false;
    bool m_couldExport = false;
    bool m_rebuildQueued = false;
    std::optional<bool> m_reportedPresentation;

    QScrollArea *m_scroll;
    QWidget *m_content = nullptr;
    QWidget *m_bottomBar;
    QPushButton *m_export = nullptr;
    QWidget *m_record = nullptr;
    CapitalSection *m_section = nullptr;
    std::optional<CapitalContributionColumns> m_builtColumns;
};
