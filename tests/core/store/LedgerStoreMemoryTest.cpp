#include "support/ProcessStatus.h"
#include "support/StoreTesting.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

qint64 residentKilobytes()
{
    return processStatusKilobytes("VmRSS:").value_or(-1);
}

// While a store exists, a large list that is freed (the records of a replaced snapshot) leaves
// nothing resident, even after a larger one was freed before: by default the C library then takes
// lists of up to that size from its heap and keeps their space once they go.
TEST(LedgerStoreMemoryTest, AFreedLargeListLeavesNothingResident)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks on purpose";
#endif
    if (residentKilobytes() < 0)
        GTEST_SKIP() << "no /proc/self/status here";
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    LedgerStore store(
        QUrl(QStringLiteral("http://127.0.0.1:1")), settings,
        std::make_unique<MemoryCredentialStore>(std::make_shared<MemoryCredentialStore::State>()));

    constexpr qsizetype kMB = 1 << 20;
    (void)QByteArray(26 * kMB, 'a'); // the previous snapshot's list
    const qint64 before = residentKilobytes();
    (void)QByteArray(24 * kMB, 'b'); // the next one, filled and freed
    EXPECT_LT(residentKilobytes() - before, 4 * 1024);
}

} // namespace
