#include <app/twinplay_main.h>

#include <tests/scenarios/fixtures/register_fixtures.h>

// twinplay with the fixture components instead of the games, for scenario tests.
int main(int argc, char** argv) {
    return tp::runTwinplay(argc, argv, tp::testbed::registerFixtures);
}
