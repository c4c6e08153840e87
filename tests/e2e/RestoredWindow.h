#pragma once

#include "shell/RootView.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The application's window over `store`, shown at `size` once it has restored the session.
// It stays deaf to the application turning active, so no refresh on activation gets in the way
// of a test's own operations.
inline std::unique_ptr<RootView> restoredWindow(LedgerStore &store, QSettings &settings,
                                                const QSize &size)
{
    auto root = std::make_unique<RootView>(store, settings);
    QObject::disconnect(qApp, nullptr, root.get(), nullptr);
    root->resize(size);
    root->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !root->isRestoring(); }, 10000));
    return root;
}
