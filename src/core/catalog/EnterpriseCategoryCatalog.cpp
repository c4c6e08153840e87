/*
 * Serves the category groups, the icon list and the searches over presets and icons, and finds the
 * English name of a stored category. The group table and the icon list are each built once, on
 * first use, and then shared by reference. Icons take in the words of the presets that use them,
 * so an icon search also finds icons by preset name. Both searches fold the query and the searched
 * text in the same way before testing containment.
 */
#include "catalog/EnterpriseCategoryCatalog.h"

#include "catalog/CatalogNames.h"
#include "catalog/CatalogSearch.h"
#include "catalog/EnterpriseEnglishNames.h"
#include "catalog/EnterpriseIconLibrary.h"

#include <algorithm>
#include <iterator>

namespace {

// One group's id with its Chinese, Indonesian and Vietnamese names; the English name comes from a
// separate table.
struct PresetGroupRow
{
    const char *id;
    const char *zh;
    const char *idn;
    const char *vi;
};

// Display order.
constexpr PresetGroupRow kPresetGroups[] = {
    { "purchase", "采购物料", "Pembelian & bahan", "Mua hàng & vật tư" },
    { "office", "办公日用", "Keperluan kantor", "Văn phòng & sinh hoạt" },
    { "people", "人员工资", "Karyawan & gaji", "Nhân sự & lương" },
    { "premises", "场地设施", "Tempat & fasilitas", "Mặt bằng & cơ sở" },
    { "travel", "交通差旅", "Transportasi & perjalanan", "Đi lại & công tác" },
    { "logistics", "运输物流", "Pengiriman & logistik", "Vận chuyển & logistics" },
    { "marketing", "营销推广", "Pemasaran", "Tiếp thị & quảng bá" },
    { "software", "软件服务", "Perangkat lunak & jasa", "Phần mềm & dịch vụ" },
    { "aftersales", "售后补助", "Bantuan purnajual", "Hỗ trợ sau bán hàng" },
    { "fees", "税费手续费", "Pajak & biaya", "Thuế & phí" },
    { "other", "其他经营支出", "Pengeluaran usaha lainnya", "Chi phí kinh doanh khác" },
    { "income", "经营收入", "Penerimaan usaha", "Thu từ kinh doanh" },
};

const QHash<QString, QMap<QString, QString>> &groupNames()
{
    static const QHash<QString, QMap<QString, QString>> map = [] {
        const QHash<QString, QString> &english = EnterpriseEnglishNames::groups();
        QHash<QString, QMap<QString, QString>> built;
        built.reserve(qsizetype(std::size(kPresetGroups)));
        for (const PresetGroupRow &row : kPresetGroups) {
            const QString id = QString::fromUtf8(row.id);
            QMap<QString, QString> names = CatalogNames::names(row.zh, row.idn, row.vi);
            // A group without an English entry gets its id as the English name, so the key is
            // present for every group here.
            names.insert(CatalogNames::kEnglish, english.value(id, id));
            built.insert(id, std::move(names));
        }
        return built;
    }();
    return map;
}

// Made afresh on each search: id, symbol, extra words, the preset's names, its group's names.
QString searchText(const EnterpriseCategoryPreset &preset)
{
    QStringList parts{ preset.id, preset.symbol,
                       EnterpriseCategoryCatalog::aliases().value(preset.id) };
    // Names in all languages go in, so a query matches whatever the interface locale is. With the
    // group's names added as well, "van chuyen" finds the presets of group "logistics" through
    // "Vận chuyển & logistics".
    parts += preset.names.values();
    // A group id missing from the table yields an empty map and simply adds no words.
    parts += groupNames().value(preset.group).values();
    return parts.join(QLatin1Char(' '));
}

} // namespace

namespace EnterpriseCategoryCatalog {

const QStringList &groups()
{
    static const QStringList list = [] {
        QStringList built;
        for (const PresetGroupRow &row : kPresetGroups)
            built.append(QString::fromUtf8(row.id));
        return built;
    }();
    return list;
}

QString groupName(const QString &groupID, const QString &locale)
{
    // Category groups are tried before icon groups, so an id present in both takes its name from
    // the category group. An id found in neither is returned unchanged.
    const auto found = groupNames().constFind(groupID);
    if (found != groupNames().cend())
        return CatalogNames::pick(*found, locale, groupID);
    const auto &iconGroupNames = EnterpriseIconLibrary::groupNames();
    const auto iconGroup = iconGroupNames.constFind(groupID);
    if (iconGroup != iconGroupNames.cend())
        return CatalogNames::pick(*iconGroup, locale, groupID);
    return groupID;
}

const QStringList &iconGroups()
{
    return EnterpriseIconLibrary::groups();
}

const QList<EnterpriseCategoryIcon> &icons()
{
    static const QList<EnterpriseCategoryIcon> list = [] {
        // A copy, so the keywords added below leave the library's own list untouched.
        QList<EnterpriseCategoryIcon> built = EnterpriseIconLibrary::icons();
        for (const EnterpriseCategoryPreset &preset : presets()) {
            QStringList words = preset.names.values();
            words.append(aliases().value(preset.id));
            const QString presetWords = words.join(QLatin1Char(' '));
            // Searched afresh for each preset, because an append may move the list and invalidate
            // earlier iterators. It also finds icons appended in this loop: two presets sharing a
            // new symbol give one icon, named after the first and carrying the words of both.
            const auto existing = std::find_if(built.begin(), built.end(), [&](const auto &icon) {
                return icon.id == preset.symbol;
            });
            if (existing != built.end()) {
                // The space keeps the last old keyword and the first new word from running
                // together into a false match.
                existing->keywords += QLatin1Char(' ') + presetWords;
            } else {
                // A symbol only presets use: it goes with the catch-all services icons, named
                // after the preset, and its search text holds no group names.
                built.append({ preset.symbol, QStringLiteral("icon-services"), preset.names,
                               preset.symbol + QLatin1Char(' ') + presetWords });
            }
        }
        return built;
    }();
    return list;
}

QList<EnterpriseCategoryIcon> matchingIcons(const QString &query)
{
    const QString trimmed = CatalogSearch::trimmedQuery(query);
    // An empty query returns the complete list without folding any keywords.
    if (trimmed.isEmpty())
        return icons();
    const QString folded = CatalogSearch::fold(trimmed);
    QList<EnterpriseCategoryIcon> found;
    for (const EnterpriseCategoryIcon &icon : icons()) {
        // The folded query has to appear as one unbroken run, so several words match only in the
        // order and spacing in which the keywords hold them.
        if (CatalogSearch::fold(icon.keywords).contains(folded))
            found.append(icon);
    }
    return found;
}

QList<EnterpriseCategoryPreset> matching(const QString &kind, const QString &query)
{
    const QString trimmed = CatalogSearch::trimmedQuery(query);
    const QString folded = CatalogSearch::fold(trimmed);
    QList<EnterpriseCategoryPreset> found;
    for (const EnterpriseCategoryPreset &preset : presets()) {
        // The kind is compared exactly and applies to an empty query too, which returns all
        // presets of that kind in catalog order.
        if (preset.kind != kind)
            continue;
        if (trimmed.isEmpty() || CatalogSearch::fold(searchText(preset)).contains(folded))
            found.append(preset);
    }
    return found;
}

std::optional<QString> englishName(const Category &category)
{
    // An English name stored on the category wins outright, with no comparison against the preset.
    const auto own = category.names.constFind(CatalogNames::kEnglish);
    if (own != category.names.cend())
        return *own;
    if (!category.presetID)
        return std::nullopt;

    const EnterpriseCategoryPreset *preset = nullptr;
    for (const EnterpriseCategoryPreset &candidate : presets()) {
        // Both id and kind must agree; a category whose kind differs from its preset's gets no
        // English name from it.
        if (candidate.id == *category.presetID && candidate.kind == category.kind) {
            preset = &candidate;
            break;
        }
    }
    if (!preset)
        return std::nullopt;

    // Only an unchanged name keeps the preset's English one: any edit in one of the three
    // languages means the preset's English name may no longer describe the category.
    bool anyKept = false;
    for (const QString &code :
         { CatalogNames::kChinese, CatalogNames::kIndonesian, CatalogNames::kVietnamese }) {
        const auto name = category.names.constFind(code);
        // A language the category lacks is no edit: with just a Chinese name equal to the
        // preset's, the category still gets the English one. If it also holds a Vietnamese name
        // that differs, the result is nullopt.
        if (name == category.names.cend())
            continue;
        anyKept = true;
        const auto presetName = preset->names.constFind(code);
        if (presetName == preset->names.cend() || *presetName != *name)
            return std::nullopt;
    }
    // Without any of the three names nothing was compared, so the loop passing proves no link to
    // the preset's wording.
    if (!anyKept)
        return std::nullopt;

    const auto english = preset->names.constFind(CatalogNames::kEnglish);
    if (english == preset->names.cend())
        return std::nullopt;
    return *english;
}

} // namespace EnterpriseCategoryCatalog
