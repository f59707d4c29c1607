#include <app/twinplay_main.h>

int main(int argc, char** argv) {
    // The games register their component types here as they are built.
    return tp::runTwinplay(argc, argv, [] {});
}
