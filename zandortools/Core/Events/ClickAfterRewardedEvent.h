#pragma once

#include "zandortools/Core/Events/EventList.h"

namespace ZandorTools::Core::Events {

// Raised by a rewarded button when its video's result arrives: true only for a video watched to
// the end.
class ClickAfterRewardedEvent : public EventList<bool> {};

}  // namespace ZandorTools::Core::Events
