// twinplay with the jumping game's components, for its scenario scripts.
#include <app/twinplay_main.h>
#include <jumping/services/register_jumping_services.h>
#include <jumping/shops/register_jumping_shops.h>

int main(int argc, char** argv) {
    return tp::runTwinplay(argc, argv, [] {
        jumping::registerJumpingServices();
        jumping::registerJumpingShops();
    });
}
