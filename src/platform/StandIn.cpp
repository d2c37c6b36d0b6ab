#include "platform/StandIn.h"

namespace {
TUserStandIn* gStandIn = nullptr;
}  // namespace

TUserStandIn* ActiveStandIn() { return gStandIn; }
void SetActiveStandIn(TUserStandIn* standIn) { gStandIn = standIn; }
