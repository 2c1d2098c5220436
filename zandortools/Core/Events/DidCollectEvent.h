#pragma once

#include "zandortools/Core/Events/EventList.h"

namespace ZandorTools::Core::Events {

// Raised with the amount after every collect and claim of coins.
class DidCollectEvent : public EventList<int> {};

}  // namespace ZandorTools::Core::Events
