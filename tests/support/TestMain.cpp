// The main of every test program: the Qt application object its tests need, and test paths
// for QStandardPaths so no test touches the user's real settings or caches. Each process gets a
// home of its own: ctest runs tests side by side, and two of them sharing one receipt cache or
// settings file would see each other's files.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/StatedSkips.h"

#ifdef BRINVALE_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StatedSkips::Announcer);
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/brinvale-test-home-XXXXXX"));
    if (home.isValid())
        qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    TestApplication app(argc, argv);
    return StatedSkips::checkedStatus(RUN_ALL_TESTS());
}
