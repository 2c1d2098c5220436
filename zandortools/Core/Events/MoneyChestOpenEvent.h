#pragma once

#include "zandortools/Core/Events/EventList.h"

namespace ZandorTools::Core::Events {

// Raised when a chest of coins opens, with the coins it held.
class MoneyChestOpenEvent : public EventList<int> {};

}  // namespace ZandorTools::Core::Events
