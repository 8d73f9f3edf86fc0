/*
 * Counts down by frame time and goes back to one second at zero, dropping the overshoot.
 */
#include "game/screens/test/ADTest.h"

#include "engine/core/Time.h"

void ADTest::FixedUpdate() {
    checkTime -= engine::Time::deltaTime;
    if (checkTime <= 0) checkTime = 1;
}
