#pragma once

#include "model/JsonField.h"

#include <QString>

#include <optional>

// The tabs of the capital area, in their display order.
enum class CapitalModuleTab { overview, contributions, dividends };

// The wire text of a tab; texts are exact, so "Overview" names no tab.
QString capitalModuleTabText(CapitalModuleTab tab);
std::optional<CapitalModuleTab> capitalModuleTabFromText(const QString &text);

namespace Json {

template <class T> struct Codec;

template <> struct Codec<CapitalModuleTab>
{
    static CapitalModuleTab read(Element e); // an unknown text fails the decode
    static void write(Writer &w, CapitalModuleTab tab);
};

} // namespace Json
