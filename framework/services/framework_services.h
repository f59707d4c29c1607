// The registration of the framework services' component types.
#pragma once

namespace framework {

// Registers the component types of the framework's services and how their statics reset on a
// new run of the application; safe to call again.
void registerFrameworkServices();

} // namespace framework
