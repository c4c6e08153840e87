// The main of every test program: the Qt application object its tests need, and test paths
// for QStandardPaths so no test touches the user's real settings or caches.
#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#ifdef BRINVALE_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
