#pragma once

#include <QStringList>

// The four interface locales in word-table column order.
inline const QStringList kInterfaceLocales{ "zh-CN", "id-ID", "vi-VN", "en-US" };
