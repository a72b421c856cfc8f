/*
 * Times a vehicle's shots through a flag the caller owns: beginshot is up when a new cycle may
 * start. It is held by reference across the waits, so it must outlive the sequence.
 */
#include "game/enemies/VehicleParts.hpp"

namespace rg::vehicle {

eng::Sequence firstCycle(float delay, bool& beginshot, std::function<void()> then) {
    co_await eng::waitSeconds(delay);
    if (then) then();
    beginshot = true;
}

eng::Sequence firingCycle(bool& beginshot, const eng::Ref<eng::GameObject>& figure, const char* trigger,
                          float period) {
    // Lowered before the wait so that a caller polling the flag does not start overlapping cycles.
    beginshot = false;
    vehicle::trigger(figure, trigger);
    co_await eng::waitSeconds(period);
    beginshot = true;
}

}  // namespace rg::vehicle
