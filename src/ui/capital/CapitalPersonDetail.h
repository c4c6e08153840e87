#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class CapitalContributionDetail;
class LedgerStore;
class QDialog;
class QScrollArea;

// The capital page of one participant in one currency, up to a day: who it is, the recorded
// contributions and ownership share, the dividend position and the participant's records. It
// reads the store and opens two sheets: a record's detail and the participant's dividend page.
class CapitalPersonDetail : public QWidget
{
    Q_OBJECT

public:
    CapitalPersonDetail(LedgerStore &store, const QString &participantID, const QString &currency,
                        bool historyMode, const std::optional<QString> &throughDay,
                        QWidget *parent = nullptr);
    ~CapitalPersonDetail() override;

    [[nodiscard]] bool presentationActive() const;
    [[nodiscard]] CapitalContributionDetail *contributionDetail() const;
    [[nodiscard]] QDialog *dividendSheet() const { return m_dividends; }
    void openContribution(const QString &contributionID);
    void openDividends();

signals:
    void actionPresentationChanged(bool active);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Watched
    {
        bool canViewCapital = false;
        bool canViewDividends = false;
        std::optional<QString> companyID;
        std::optional<QString> memberID;
    };
    [[nodiscard]] Watched watched() const;
    void onStoreChanged();
    void scheduleRebuild();
    void rebuild();
    void updatePresentation();

    LedgerStore &m_store;
    QString m_participantID;
    QString m_currency;
    bool m_historyMode;
    std::optional<QString> m_throughDay;
    Watched m_watched;
    bool m_rebuildQueued = false;
    std::optional<bool> m_reported;
    QPointer<CapitalContributionDetail> m_detail;
    QPointer<QDialog> m_dividends;
    QScrollArea *m_scroll;
};
