#pragma once

#include "capital/CapitalPage.h"

#include <QPointer>
#include <QString>

#include <optional>

class CapitalContributionDetail;
class CapitalPersonRecordList;
class QDialog;

// The capital page of one participant in one currency, up to a day: who it is, the recorded
// contributions and ownership share, the dividend position and the participant's records. It
// reads the store and opens two sheets: a record's detail and the participant's dividend page.
class CapitalPersonDetail : public CapitalPage
{
    Q_OBJECT

public:
    CapitalPersonDetail(LedgerStore &store, const QString &participantID, const QString &currency,
                        bool historyMode, const std::optional<QString> &throughDay,
                        QWidget *parent = nullptr);
    ~CapitalPersonDetail() override;

    [[nodiscard]] bool presentationActive() const override;
    [[nodiscard]] CapitalContributionDetail *contributionDetail() const;
    [[nodiscard]] QDialog *dividendSheet() const;
    [[nodiscard]] CapitalPersonRecordList *recordList() const { return m_records; }
    void openContribution(const QString &contributionID);
    void openDividends();
    // Closes both sheets. The dividend sheet closes itself once the dividend view right goes.
    void clear() override;

private:
    void rebuild() override;
    void parkRecords();

    QString m_participantID;
    QString m_currency;
    bool m_historyMode;
    std::optional<QString> m_throughDay;
    QPointer<CapitalContributionDetail> m_detail;
    QPointer<QDialog> m_dividends;
    CapitalPersonRecordList *m_records;
};
