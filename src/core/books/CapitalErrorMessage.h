#pragma once

#include "model/CapitalError.h"

#include <QString>

// The user's text for a capital failure in the language of an interface locale.
[[nodiscard]] QString capitalErrorMessage(const CapitalError &error, const QString &locale);
