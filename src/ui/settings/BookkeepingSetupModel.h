#pragma once

#include "settings/BookkeepingSetupRows.h"
#include "settings/FinancialPageModel.h"

#include <QDate>
#include <QString>

#include <optional>

// The undrawn half of the bookkeeping setup: the start day and starting point as chosen, the one
// "initialize" command whose outcome may still be unknown, and the follow-up sheet shown over the
// page. Once the service holds a start the form only shows it.
class BookkeepingSetupModel : public FinancialPageModel
{
    Q_OBJECT

public:
    explicit BookkeepingSetupModel(LedgerStore &store, QObject *parent = nullptr);

    // The start as chosen; neither takes a choice while the form is disabled.
    void setStartDate(QDate day);
    [[nodiscard]] QDate startDate() const { return m_startDate; }
    void setMode(const QString &mode);
    [[nodiscard]] const QString &mode() const { return m_mode; }
    // Opens a follow-up sheet when its button is enabled now; none closes the sheet.
    void setSheet(const std::optional<SetupDestination> &destination);
    [[nodiscard]] const std::optional<SetupDestination> &sheet() const { return m_sheet; }

    // The latest start day on offer: the earliest day with an entry on an account the member may
    // view, or today when that day is later or unknown. Today is the day in the current zone.
    [[nodiscard]] QDate maximumDate() const;
    // The service holds a start date, whatever it is.
    [[nodiscard]] bool confirmed() const;
    [[nodiscard]] std::optional<QString> confirmedStartDate() const;
    [[nodiscard]] std::optional<QString> confirmedMode() const;
    [[nodiscard]] bool formEnabled() const;
    [[nodiscard]] bool showsPrimary() const override;
    [[nodiscard]] bool primaryEnabled() const override;
    [[nodiscard]] bool holdsWork() const override { return m_saving || m_pending.has_value(); }
    [[nodiscard]] bool openingEnabled() const;
    [[nodiscard]] bool accountsEnabled() const { return !m_saving && !m_pending; }
    [[nodiscard]] QList<SetupOpeningBlock> openingBlocks() const;
    [[nodiscard]] QString primaryTitle() const override;

    // The first appearance takes the start day, mode and revision once.
    void appear() override;
    void confirm();
    void primary() override { confirm(); }

protected:
    [[nodiscard]] FinancialSettingsCommand draftCommand() const override;
    void succeeded() override;
    void refused(const std::exception_ptr &failure) override;
    void leaveCompany() override { m_sheet.reset(); }

private:
    void snapshotChanged();
    void takeRevision();
    // The footer's text for a refused start.
    [[nodiscard]] QString refusal(const std::exception_ptr &failure) const;

    QDate m_startDate;
    QString m_mode = QStringLiteral("fromBeginning");
    std::optional<SetupDestination> m_sheet;
};
