// The one live component of a type in the loaded scenes, found on first use and kept until it
// is destroyed.
#pragma once

#include <platform/core/component.h>
#include <platform/core/component_registry.h>
#include <platform/core/engine.h>
#include <platform/core/handle.h>
#include <platform/core/log.h>

namespace framework {

template <class T>
class Singleton : public tp::Component {
public:
    // The cached instance while it lives; else the first active, enabled T found (cached), or
    // nullptr with a line in the log.
    static T* Instance() {
        if (T* live = cache_.get())
            return live;
        cache_ = nullptr;
        if (tp::Engine* engine = tp::Engine::currentOrNull())
            cache_ = engine->findComponent<T>();
        if (!cache_)
            tp::logInfo("An instance of " + tp::ComponentRegistry::instance().typeOf<T>().name +
                        " is needed in the scene, but there is none.");
        return cache_.get();
    }

private:
    static inline tp::Handle<T> cache_;
};

} // namespace framework
