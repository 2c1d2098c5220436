#pragma once

#include "engine/core/Event.h"

namespace ZandorTools::Core::Events {

// A list of callbacks with one typed argument that a scene wires up where it builds its objects
// (the stand-in for a list bound in an editor). Each use gets a named class of its own, so a
// field's type says what it carries. Not part of the event bus.
template <class T>
class EventList : public Engine::Event<T> {};

}  // namespace ZandorTools::Core::Events
