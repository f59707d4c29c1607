#include <app/twinplay_main.h>
#include <jumping/round/register_jumping_round.h>

// twinplay with the jumping round's components, for the round's scenario scripts.
int main(int argc, char** argv) {
    return tp::runTwinplay(argc, argv, jumping::registerJumpingRound);
}
