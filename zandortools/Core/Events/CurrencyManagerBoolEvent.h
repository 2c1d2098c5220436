#pragma once

#include "zandortools/Core/Events/EventList.h"

namespace ZandorTools::Core::Events {

// The currency manager's change notice (its BoolEvent): true for an earn, false for a spend.
class CurrencyManagerBoolEvent : public EventList<bool> {};

}  // namespace ZandorTools::Core::Events
