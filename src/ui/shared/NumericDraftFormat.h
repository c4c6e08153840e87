#pragma once

#include <QString>

// The locale in which a form reads the amounts a member types. Made once when the form is built,
// from the interface locale of that moment, and kept for the life of the form, so a change of
// interface language never changes how a half-typed amount is read.
struct NumericDraftFormat
{
    QString locale;

    friend bool operator==(const NumericDraftFormat &, const NumericDraftFormat &) = default;
};
