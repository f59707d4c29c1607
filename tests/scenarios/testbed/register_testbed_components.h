// The registration of the testbed components.
#pragma once

namespace tp::testbed {

// Adds the testbed component types to the registry; once per process.
void registerTestbedComponents();

} // namespace tp::testbed
