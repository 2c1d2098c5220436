#pragma once

namespace ZandorTools::Core::DesignPatterns {

// Whether singletons may still be created and registered in the running application.
//
// They may not once the application has begun to quit (Application::Quit), nor while an
// Application is being destroyed: its teardown destroys every object, and a destruction hook
// that reads a singleton which is already gone must not build a new one into a dying world.
// The teardown is noticed through an engine system that Watch() installs; the notice lasts until
// that Application is gone.
class SingletonLifetime {
public:
    // False without a running Application, once it quits, and while it is torn down.
    static bool CreationAllowed();

    // Makes sure the running Application reports its teardown. Cheap after the first call of
    // each Application; called by every registration.
    static void Watch();
};

}  // namespace ZandorTools::Core::DesignPatterns
