#pragma once

#include "language/WordTable.h"

// The user messages of APIError: one row per message key, four languages each.
namespace APIErrorCopy {
const WordTable &table();
} // namespace APIErrorCopy
