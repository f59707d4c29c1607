#include <app/twinplay_main.h>
#include <jumping/services/register_jumping_services.h>

// twinplay with the jumping game's components, for its scenario scripts.
int main(int argc, char** argv) {
    return tp::runTwinplay(argc, argv, jumping::registerJumpingServices);
}
