#pragma once

#include "dividends/DividendBookIndex.h"
#include "dividends/DividendDisplay.h"
#include "dividends/DividendRoutes.h"
#include "dividends/DividendsPageData.h"
#include "period/LedgerPeriod.h"
#include "shared/BookCSVExport.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class DividendBatchDetail;
class DividendMovementList;
class DividendPeopleSection;
class DividendPersonDetail;
class LedgerSheet;
class LedgerStore;
class QAbstractButton;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;

// The read side of the dividend book: for a month, a year or all time, what was paid per
// currency and what stands today, the allocations and movements of the scope, and every
// participant's position. From here a member opens the action form, a participant's or an
// allocation's detail, the participant settings and the CSV export. It reports to its holder
// whether it presents anything, so the holder can hold its own state while it does.
class DividendsView : public QWidget
{
    Q_OBJECT

public:
    DividendsView(LedgerStore &store, std::optional<QString> initialParticipantID,
                  std::optional<QString> initialCurrency, bool embedded, bool historyMode,
                  std::function<void(bool)> onActionPresentationChange = {},
                  QWidget *parent = nullptr);
    ~DividendsView() override;

    // Tests and the gallery save without a dialog.
    void setExporter(CSVFileExporter exporter) { m_export->setExporter(std::move(exporter)); }

    [[nodiscard]] DividendTimeScope timeScope() const { return m_timeScope; }
    void setTimeScope(DividendTimeScope scope);
    [[nodiscard]] const LedgerPeriod &period() const { return m_period; }
    void setPeriod(const LedgerPeriod &period);
    [[nodiscard]] const QString &currency() const { return m_currency; }
    [[nodiscard]] bool presentationActive() const;
    [[nodiscard]] const QSet<QString> &presentedRows() const { return m_presentedRows; }
    [[nodiscard]] const DividendCSVDocument &exportDocument() const { return m_export->document(); }
    [[nodiscard]] bool exportPresented() const { return m_export->presented(); }

    // What the page shows, for tests.
    [[nodiscard]] bool showsBook() const { return m_showsBook; }
    [[nodiscard]] QList<QString> listedBatchIDs() const { return m_batchIDs; }
    [[nodiscard]] QList<QString> summaryCurrencies() const { return m_summaryCurrencies; }
    [[nodiscard]] QList<DividendPeopleSection *> peopleSections() const;
    [[nodiscard]] DividendMovementList *movementList() const { return m_movements; }
    [[nodiscard]] QPushButton *creationButton() const { return m_create; }
    [[nodiscard]] QToolButton *menuButton() const { return m_menuButton; }
    [[nodiscard]] QAbstractButton *participantsToggle() const { return m_participantsToggle; }
    [[nodiscard]] QString bannerTitle() const { return m_bannerTitle; }
    [[nodiscard]] DividendPersonDetail *personDetail() const { return m_personSheet; }
    [[nodiscard]] DividendBatchDetail *batchDetail() const { return m_batchSheet; }
    [[nodiscard]] LedgerSheet *actionSheet() const { return m_actionSheet; }
    [[nodiscard]] LedgerSheet *settingsSheet() const { return m_settingsSheet; }
    [[nodiscard]] const std::optional<DividendActionRoute> &actionRoute() const { return m_action; }
    [[nodiscard]] const std::optional<DividendPersonRoute> &personRoute() const { return m_person; }
    [[nodiscard]] const std::optional<DividendBatchRoute> &batchRoute() const { return m_batch; }
    [[nodiscard]] bool settingsRequested() const { return m_settings; }

    void openCreation();
    void openPerson(const QString &participantID, const QString &currency);
    void openBatch(const QString &batchID);
    void openSettings();
    void refresh();
    // Asks the store for the dividend CSV and offers it as "dividends.csv".
    void exportRecords();
    void clearPresentation();

signals:
    void actionPresentationChanged(bool active);
    // A route prepared for the dividend action form.
    void actionRequested(const DividendActionRoute &route);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void onStoreChanged();
    void scheduleRebuild();
    void rebuild();
    void startWork();
    void updatePresentation();
    QWidget *header();
    QWidget *emptyParticipants();
    QWidget *currencySummary(const QString &code,
                             const DividendsPage::CurrencySummaries &summaries);
    QWidget *batchesSection(const DividendState &book);
    QWidget *recordsSection(const DividendState &book);
    QWidget *participantsGroup(const DividendState &book,
                               const QHash<QString, DividendsPage::CurrencySummaries> &summaries);
    [[nodiscard]] QString copy(const char *key) const;

    LedgerStore &m_store;
    std::optional<QString> m_initialParticipantID;
    std::optional<QString> m_initialCurrency;
    bool m_embedded;
    bool m_historyMode;
    std::function<void(bool)> m_onActionPresentationChange;

    QSet<QString> m_presentedRows;
    QString m_currency;
    LedgerPeriod m_period;
    DividendTimeScope m_timeScope = DividendTimeScope::month;
    std::optional<DividendActionRoute> m_action;
    std::optional<DividendPersonRoute> m_person;
    std::optional<DividendBatchRoute> m_batch;
    bool m_settings = false;
    BookCSVExport *m_export;
    bool m_initialOpened = false;
    bool m_participantsOpen = false;

    QPointer<LedgerSheet> m_actionSheet;
    QPointer<DividendPersonDetail> m_personSheet;
    QPointer<DividendBatchDetail> m_batchSheet;
    QPointer<LedgerSheet> m_settingsSheet;

    // Built when the snapshot changes; rows look their records up through it.
    DividendBookIndex m_index;
    std::optional<QString> m_companyID;
    bool m_couldExport = false;
    QList<QString> m_currencies;
    std::optional<bool> m_reported;
    bool m_rebuildQueued = false;

    QScrollArea *m_scroll;
    QWidget *m_content = nullptr;
    bool m_showsBook = false;
    QList<QString> m_batchIDs;
    QList<QString> m_summaryCurrencies;
    QString m_bannerTitle;
    QPointer<DividendMovementList> m_movements;
    QPushButton *m_create = nullptr;
    QToolButton *m_menuButton = nullptr;
    QAbstractButton *m_participantsToggle = nullptr;
};
