/*
 * Sends user events to a local object past filters installed on the application, and checks that a
 * name holds one filter and that a filter returning true stops the event. Both tests share qApp,
 * so each filter compares the watched address with its own target and lets every other object's
 * events through.
 */
#include "foundation/ApplicationFilter.h"

#include <QApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records the events it receives; the filters below watch only this object.
class Target : public QObject
{
public:
    int received = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            ++received;
        return QObject::event(event);
    }
};

TEST(ApplicationFilterTest, ASecondInstallUnderTheSameNameChangesNothing)
{
    Target target;
    // Shared with the lambda by value, so both installs count into the same number.
    auto seen = std::make_shared<int>(0);
    const auto count = [&target, seen](QObject *watched, QEvent *event) {
        if (watched == &target && event->type() == QEvent::User)
            ++*seen;
        return false;
    };
    installApplicationFilter(*qApp, QStringLiteral("countingFilter"), count);
    installApplicationFilter(*qApp, QStringLiteral("countingFilter"), count);

    QEvent event(QEvent::User);
    QApplication::sendEvent(&target, &event);

    // Two running copies would make this 2; returning false lets the event go on, so the target
    // counts it too.
    EXPECT_EQ(*seen, 1);
    EXPECT_EQ(target.received, 1);
}

TEST(ApplicationFilterTest, AConsumedEventNeverReachesItsTarget)
{
    Target target;
    Target *watchedTarget = &target;
    installApplicationFilter(*qApp, QStringLiteral("consumingFilter"),
                             [watchedTarget](QObject *watched, QEvent *event) {
                                 return watched == watchedTarget && event->type() == QEvent::User;
                             });

    QEvent event(QEvent::User);
    QApplication::sendEvent(&target, &event);

    EXPECT_EQ(target.received, 0);
}

} // namespace
