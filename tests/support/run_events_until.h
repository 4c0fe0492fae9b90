#pragma once
// Waiting in a test for what the event loop brings (a child process's end, a page loaded, a
// window shown) without sleeping: the loop sleeps until an event comes and looks again every few
// milliseconds, so a wait ends as soon as what it waits for is there. QTest's waits sleep 10 ms
// between rounds, which makes a wait made of many hops take seconds.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <functional>

namespace quotiva::testing {

// Runs the event loop until `done` holds (true) or `timeoutMs` have gone by (false).
inline bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs = 20000) {
    if (done()) return true;
    QEventLoop loop;
    QTimer look;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs) loop.quit();
    });
    look.start(5);
    loop.exec();
    return done();
}

}  // namespace quotiva::testing
