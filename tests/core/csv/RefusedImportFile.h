#pragma once

// Import files refused as a whole (not UTF-8, no header, no row to import): each gets one issue
// for the file and plans nothing.
#include "LedgerImportSamples.h"
#include "csv/LedgerImportCSV.h"

#include <gtest/gtest.h>

namespace LedgerImportSamples {

struct RefusedFile
{
    const char *name;
    QByteArray data;
    LedgerImportIssue issue;
};

// Plans `file` for importCompany(): its one issue, and no input.
inline void expectRefused(const RefusedFile &file)
{
    const LedgerImportPlan p = LedgerImportCSV::plan(file.data, importCompany());
    EXPECT_EQ(p.issues, QList<LedgerImportIssue>{ file.issue }) << file.name;
    EXPECT_TRUE(p.inputs.isEmpty()) << file.name;
    EXPECT_FALSE(p.isValid()) << file.name;
}

} // namespace LedgerImportSamples
