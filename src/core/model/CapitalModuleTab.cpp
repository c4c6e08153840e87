/*
 * Converts capital tabs to and from their wire texts; the codec goes through the same two
 * functions, so reading and writing share one spelling.
 */
#include "model/CapitalModuleTab.h"

#include "model/JsonCodec.h"

QString capitalModuleTabText(CapitalModuleTab tab)
{
    switch (tab) {
    case CapitalModuleTab::overview:
        return QStringLiteral("overview");
    case CapitalModuleTab::contributions:
        return QStringLiteral("contributions");
    case CapitalModuleTab::dividends:
        return QStringLiteral("dividends");
    }
    // Reached only by a value cast from outside the enum.
    return {};
}

std::optional<CapitalModuleTab> capitalModuleTabFromText(const QString &text)
{
    // The list must name each tab: one left out would still be written but never read back.
    for (auto tab : { CapitalModuleTab::overview, CapitalModuleTab::contributions,
                      CapitalModuleTab::dividends }) {
        if (text == capitalModuleTabText(tab))
            return tab;
    }
    return std::nullopt;
}

namespace Json {

CapitalModuleTab Codec<CapitalModuleTab>::read(Element e)
{
    const auto tab = capitalModuleTabFromText(Codec<QString>::read(e));
    if (!tab)
        throw DecodeError(": not a capital tab");
    return *tab;
}

void Codec<CapitalModuleTab>::write(Writer &w, CapitalModuleTab tab)
{
    w.string(capitalModuleTabText(tab));
}

} // namespace Json
