/*
 * Keeps one global pointer, null at first; installing replaces it without deleting anything.
 */
#include "platform/StandIn.h"

namespace platform {

namespace {
TUserStandIn* gStandIn = nullptr;
}  // namespace

TUserStandIn* ActiveStandIn() { return gStandIn; }
void SetActiveStandIn(TUserStandIn* standIn) { gStandIn = standIn; }

}  // namespace platform
