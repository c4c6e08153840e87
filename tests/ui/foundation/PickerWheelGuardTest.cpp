#include "foundation/PickerWheelGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Sends one wheel notch down to `target` and says whether the target kept it. A sent event is
// not handed on to the parent the way a real one is, so the test stops at the refusal.
bool wheelOver(QWidget *target)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

TEST(PickerWheelGuardTest, APickerTakesTheWheelOnlyWhileTheUserWorksInIt)
{
    PickerWheelGuard::install(*qApp);
    PickerWheelGuard::install(*qApp); // a second install changes nothing

    QScrollArea area;
    auto *form = new QWidget;
    auto *layout = new QVBoxLayout(form);
    auto *name = new QLineEdit;
    auto *purpose = new QComboBox;
    purpose->addItems({ "Operating account", "Employee account" });
    auto *day = new QDateEdit(QDate(2026, 3, 1));
    layout->addWidget(name);
    layout->addWidget(purpose);
    layout->addWidget(day);
    layout->addSpacing(2000);
    area.setWidget(form);
    area.resize(300, 200);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    name->setFocus();

    // A wheel passing over gives no focus and changes nothing; it goes on to the form.
    EXPECT_EQ(purpose->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(day->focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(wheelOver(purpose));
    EXPECT_FALSE(wheelOver(day));
    EXPECT_EQ(purpose->currentIndex(), 0);
    EXPECT_EQ(day->date(), QDate(2026, 3, 1));

    // Once the user works in a picker, the wheel steps it as before.
    QApplication::setActiveWindow(&area);
    purpose->setFocus();
    if (!purpose->hasFocus())
        GTEST_SKIP() << "the platform gives the window no focus";
    EXPECT_TRUE(wheelOver(purpose));
    EXPECT_EQ(purpose->currentIndex(), 1);
}

} // namespace
