// twinplay with the fixture components instead of the games, for scenario tests.
#include <app/twinplay_main.h>

#include <tests/scenarios/fixtures/register_fixtures.h>

int main(int argc, char** argv) {
    return tp::runTwinplay(argc, argv, tp::testbed::registerFixtures);
}
