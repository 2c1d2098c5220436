#pragma once

#include "zandortools/Core/Events/EventList.h"

namespace ZandorTools::Core::Events {

// Raised when the chest room closes: whether the visit gave the top prize.
class ChestroomDidCloseEvent : public EventList<bool> {};

}  // namespace ZandorTools::Core::Events
