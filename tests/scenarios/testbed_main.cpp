// twinplay with the testbed components instead of the games, for scenario tests.
#include <app/twinplay_main.h>

#include <tests/scenarios/testbed/register_testbed_components.h>

int main(int argc, char** argv) {
    return tp::runTwinplay(argc, argv, tp::testbed::registerTestbedComponents);
}
