#pragma once

#include "model/Member.h"

#include <QList>
#include <QString>

#include <optional>

class LedgerStore;

// The settings pages the directory opens, one at a time.
enum class SettingsSheet {
    profile,
    language,
    company,
    categories,
    members,
    colors,
    dividends,
    features,
    initialization,
    ledgerExport, // raw value "export" (a reserved word)
    importLedger,
    storage,
};

namespace SettingsSheets {

[[nodiscard]] const QList<SettingsSheet> &all();
[[nodiscard]] QString rawValue(SettingsSheet sheet);
// Exactly one of the twelve raw values, or none.
[[nodiscard]] std::optional<SettingsSheet> fromRawValue(const QString &raw);

} // namespace SettingsSheets

// How the directory page shares its width between the directory and the open page: two panes
// from 1000 wide, one at a time below.
struct SettingsPaneGeometry
{
    bool wide = false;
    int directory = 0;
    int divider = 0;
    int page = 0;
    // The directory takes pointer input and is read out only while it has a width.
    [[nodiscard]] bool directoryShown() const { return directory > 0; }
    // Narrow with no page open, the page pane is not read out.
    bool pageAccessible = true;

    friend bool operator==(const SettingsPaneGeometry &, const SettingsPaneGeometry &) = default;
};

[[nodiscard]] SettingsPaneGeometry settingsPaneGeometry(int width, bool pageOpen);

// Whether a directory row puts its detail below its title: when the two on one line, with the
// gap between them, are wider than the row leaves beside its padding, symbol and chevron.
[[nodiscard]] bool settingsRowDetailBelow(int rowWidth, int titleWidth, int detailWidth);

// What the directory reads from the store and the page: everything its rows depend on.
struct SettingsDirectoryFacts
{
    QString locale;
    bool hasSnapshot = false;
    QString companyName;
    QString memberName;
    QString memberEmail;
    QString memberRole;
    bool hasTransactions = false;
    std::optional<QString> bookkeepingStartDate;

    bool canManage = false;
    bool canViewCompany = false;
    bool canAccessCapital = false;
    bool canExport = false;
    bool canRecord = false;
    bool canAddCategory = false; // for expense or for income
    // Both on while the company has no financial settings (the store's reading).
    bool contributionsEnabled = true;
    bool dividendsEnabled = true;

    bool isBusy = false;
    bool isDemo = false;
    qint64 attachmentCacheBytes = 0;

    // The page's own state.
    std::optional<SettingsSheet> sheet;
    bool navigationLocked = false;
    bool creatingExample = false;

    // The store's part; the page's own state stays at its defaults.
    [[nodiscard]] static SettingsDirectoryFacts of(const LedgerStore &store);
};

// What a row does when pressed.
enum class SettingsRowAction { openPage, ledgerExport, importLedger, downloadTemplate };

struct SettingsDirectoryRow
{
    QString key; // stable name, for tests and object names
    QString title;
    QString symbol;
    std::optional<QString> detail;
    SettingsRowAction action = SettingsRowAction::openPage;
    // The page the row opens (openPage, ledgerExport and importLedger).
    std::optional<SettingsSheet> sheet;
    bool enabled = true;
    // Only rows that open a page are ever shown as chosen.
    bool selected = false;

    friend bool operator==(const SettingsDirectoryRow &, const SettingsDirectoryRow &) = default;
};

struct SettingsDirectorySection
{
    QString key;
    QString label;
    QList<SettingsDirectoryRow> rows;

    friend bool operator==(const SettingsDirectorySection &, const SettingsDirectorySection &)
        = default;
};

// The whole directory, top to bottom: the identity header, the sections, the sample-company
// block and the sign-out button.
struct SettingsDirectoryPlan
{
    QString companyName;
    QString memberLine;
    QString accountLine;
    QString switchCompanyTitle;
    bool switchCompanyEnabled = true;

    QList<SettingsDirectorySection> sections;

    bool showsSample = false;
    QString sampleTitle;
    QString sampleHint;
    QString sampleButtonTitle;
    bool sampleEnabled = true;

    QString signOutTitle;
    bool signOutEnabled = true;

    [[nodiscard]] const SettingsDirectorySection *section(const QString &key) const;
    [[nodiscard]] const SettingsDirectoryRow *row(const QString &key) const;
    // The same blocks, rows and texts, whatever is enabled or chosen: the same widgets draw both.
    [[nodiscard]] bool sameShape(const SettingsDirectoryPlan &other) const;

    friend bool operator==(const SettingsDirectoryPlan &, const SettingsDirectoryPlan &) = default;
};

[[nodiscard]] SettingsDirectoryPlan settingsDirectoryPlan(const SettingsDirectoryFacts &facts);

// The detail lines the directory computes.
namespace SettingsDirectoryDetails {

// The switched-on features joined with " · ", or the words for both off.
[[nodiscard]] QString financialSummary(bool contributions, bool dividends, const QString &locale);
// The confirmed start day as stored, or the words for an unconfirmed start.
[[nodiscard]] QString setup(const std::optional<QString> &startDate, const QString &locale);
// The interface language's own name.
[[nodiscard]] QString language(const QString &locale);
// The receipt cache's size, in SI units and the desktop's locale.
[[nodiscard]] QString storage(qint64 bytes);

} // namespace SettingsDirectoryDetails

// The values whose changes close the open page (or the export preview).
struct SettingsWatchedValues
{
    bool canExport = false;
    bool canAccessCapital = false;
    bool canManage = false;
    bool canViewCompany = false;
    std::optional<QString> companyID;
    std::optional<QString> memberID;
    // The whole record: the store removes export files when the member's rights change.
    std::optional<Member> member;

    [[nodiscard]] static SettingsWatchedValues of(const LedgerStore &store);
    friend bool operator==(const SettingsWatchedValues &, const SettingsWatchedValues &) = default;
};

struct SettingsClosing
{
    std::optional<SettingsSheet> sheet; // the page that stays open, if any
    bool clearExportPreview = false;
};

// Each rule acts only on a change of its value, whatever lock the page holds. The export preview
// closes with a lost export right and, as the ledger's does, with any change of the company or
// of the current member.
[[nodiscard]] SettingsClosing settingsClosing(const SettingsWatchedValues &before,
                                              const SettingsWatchedValues &after,
                                              std::optional<SettingsSheet> sheet);
