#pragma once

#include "capital/CapitalContributionsData.h"
#include "capital/CapitalFormRoute.h"
#include "capital/CapitalPage.h"
#include "period/LedgerPeriod.h"
#include "shared/BookCSVExport.h"

#include <QPointer>

#include <optional>

class CapitalActionForm;
class CapitalContributionDetail;
class CapitalContributionsList;
class CapitalSection;
class QPushButton;

// The contributions tab of the capital pages: the capital records of a currency, period and
// participant, newest recording first, with one figure card per capital currency, the way to
// record a contribution, each record's detail, and the export of the capital records. It reads
// the snapshot and writes nothing itself.
class CapitalContributionsView : public CapitalPage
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
    void setExporter(CSVFileExporter exporter) { m_export->setExporter(std::move(exporter)); }

    [[nodiscard]] const QString &currency() const { return m_currency; }
    [[nodiscard]] const LedgerPeriod &period() const { return m_period; }
    [[nodiscard]] bool allDates() const { return m_allDates; }
    [[nodiscard]] const QString &participantID() const { return m_participantID; }
    [[nodiscard]] CapitalContributions::Filter filter() const;
    [[nodiscard]] QList<CapitalContribution> records() const;
    [[nodiscard]] std::optional<CapitalContributionColumns> columns() const;
    [[nodiscard]] bool presentationActive() const override;
    [[nodiscard]] const DividendCSVDocument &document() const { return m_export->document(); }
    [[nodiscard]] CapitalActionForm *form() const;
    [[nodiscard]] CapitalContributionDetail *detail() const;
    // The list of the records shown; hidden while there is none.
    [[nodiscard]] CapitalContributionsList *recordList() const { return m_list; }
    [[nodiscard]] QPushButton *exportButton() const { return m_exportButton; }
    [[nodiscard]] QWidget *recordButton() const { return m_record; }

    void openNewContribution();
    void openDetail(const QString &contributionID);
    // Asks the store for the capital CSV and offers it as "capital.csv".
    void exportRecords();
    // Drops the sheets, the exported document and the participant filter.
    void clear() override;

signals:
    void currencyChanged(const QString &currency);
    void periodChanged(const LedgerPeriod &period);

private:
    void onStoreChanged() override;
    void rebuild() override;
    void updateEnabled();
    void onSectionWidth(int width);
    // Whether the page is drawn: not before its section has a width to lay the table out at.
    void showMeasured(bool measured);
    QWidget *header(const CapitalState &book);
    QWidget *filters(const CapitalState &book);
    QWidget *cards(const CapitalState &book);
    QWidget *contributionSummary(const QString &currency);
    // `newRecords`: the list shows other records than before, not only at another width.
    QWidget *contributionsSection(bool newRecords);
    // Kept out of the page that goes next, which takes its children along.
    void parkList();

    QString m_currency;
    LedgerPeriod m_period;
    bool m_historyMode;
    bool m_allDates = true;
    double m_tableWidth = 0;
    QString m_participantID;
    QPointer<CapitalActionForm> m_form;
    QPointer<CapitalContributionDetail> m_detail;
    BookCSVExport *m_export;
    bool m_couldExport = false;

    QWidget *m_content = nullptr;
    QWidget *m_bottomBar;
    QPushButton *m_exportButton = nullptr;
    QWidget *m_record = nullptr;
    CapitalSection *m_section = nullptr;
    // The one list lives on from page to page: a new snapshot resets its rows.
    CapitalContributionsList *m_list;
    // The filters and language the listed records were read for; forgotten with every change
    // of the store, so that the next build reads the book again.
    struct Listed
    {
        CapitalContributions::Filter filter;
        QString locale;
        friend bool operator==(const Listed &, const Listed &) = default;
    };
    QList<CapitalContribution> m_listed;
    std::optional<Listed> m_listedFor;
    double m_requiredAmountWidth = 150;
    std::optional<CapitalContributionColumns> m_builtColumns;
};
