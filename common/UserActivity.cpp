/*
 * Keeps the last touch as a raw steady-clock tick count in an atomic, so any thread can read it.
 * Quiet starts at that tick plus QuietAfter. The minimum time point means nothing has been touched
 * yet, which counts as quiet at once.
 */
#include "common/UserActivity.h"

#include <thread>

void UserActivity::touch()
{
    lastTouched_ = Clock::now().time_since_epoch().count();
}

UserActivity::Clock::time_point UserActivity::quietFrom() const
{
    const Clock::time_point touched{Clock::duration(lastTouched_.load())};
    return touched == Clock::time_point::min() ? touched : touched + QuietAfter;
}

bool UserActivity::quiet() const
{
    return Clock::now() >= quietFrom();
}

void UserActivity::waitForQuiet() const
{
    // A key pressed meanwhile moves the moment on.
    for (Clock::time_point until = quietFrom(); Clock::now() < until; until = quietFrom())
        std::this_thread::sleep_until(until);
}
