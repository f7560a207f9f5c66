/*
 * Tries a timer's counting rule on a table of settings without waiting, then its ticks with
 * QTest's waits, which keep the event loop running while they last. The handlers write to counters
 * of the test, and the waits watch those counters: they return once enough ticks have come and
 * give up after five seconds.
 */
#include "common/TestSupport.h"
#include "platform/Exceptions.h"
#include "platform/Timer.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

TEST(Timer, CountsOnlyWhenEnabledWithPositiveIntervalAndHandler) {
    struct Case {
        bool enabled;
        int interval;
        bool handler;
        bool counting;
    } cases[] = {
        {true, 1000, true, true}, {false, 1000, true, false}, {true, 0, true, false},
        {true, -5, true, false},  {true, 1000, false, false},
    };
    for (const Case& c : cases) {
        TTimer timer;
        EXPECT_TRUE(timer.Enabled()) << "enabled by default";
        EXPECT_EQ(timer.Interval(), 1000) << "1000 ms by default";
        EXPECT_FALSE(timer.Counting()) << "no handler yet";
        timer.SetEnabled(c.enabled);
        timer.SetInterval(c.interval);
        if (c.handler) timer.SetOnTimer([](QObject*) {});
        EXPECT_EQ(timer.Counting(), c.counting) << c.enabled << " " << c.interval << " " << c.handler;
    }
}

TEST(Timer, TicksWithItselfAsSenderAndSettingRestartsTheCountdown) {
    TTimer timer;
    int ticks = 0;
    QObject* sender = nullptr;
    timer.SetInterval(200);
    timer.SetOnTimer([&](QObject* s) {
        ++ticks;
        sender = s;
    });
    // Re-setting the interval again and again keeps postponing the tick.
    QElapsedTimer clock;
    clock.start();
    // The loop lasts two intervals and sets the interval about every 20 ms. A countdown left
    // running from the first setting would tick within it and break the zero below.
    while (clock.elapsed() < 400) {
        timer.SetInterval(200);
        QTest::qWait(20);
    }
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 5000));
    EXPECT_EQ(sender, &timer);
}

TEST(Timer, ExceptionInTickIsReportedAndTheTimerGoesOn) {
    RecordingErrorSink errors;
    TTimer timer;
    int ticks = 0;
    timer.SetInterval(10);
    timer.SetOnTimer([&](QObject*) {
        ++ticks;
        throw Exception(QStringLiteral("tick failed"));
    });
    // A second tick shows that the exception of the first one did not stop the timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000));
    timer.SetEnabled(false);
    ASSERT_GE(errors.Messages.size(), 2);
    EXPECT_EQ(errors.Messages.front(), "tick failed");
}
