// The first kept object wins; a later copy destroys its own object at once.
#include <framework/utilities/dont_destroy.h>
#include <platform/core/engine.h>

namespace framework {

tp::Handle<DontDestroy> DontDestroy::Instance;

void DontDestroy::awake() {
    if (Instance) {
        engine().destroy(&gameObject());
        return;
    }
    Instance = this;
    engine().dontDestroyOnLoad(gameObject());
}

} // namespace framework
