// The program's entry: the command line, with the framework's and both games' types registered.
#include <app/twinplay_main.h>
#include <battle/screens/register_battle_screens.h>
#include <framework/services/framework_services.h>
#include <framework/utilities/utilities.h>
#include <jumping/services/register_jumping_services.h>
#include <jumping/shops/register_jumping_shops.h>

int main(int argc, char** argv) {
    return tp::runTwinplay(argc, argv, [] {
        framework::registerFrameworkUtilities();
        framework::registerFrameworkServices();
        jumping::registerJumpingServices(); // registers the rest of the jumping game first
        jumping::registerJumpingShops();
        battle::registerBattleScreens(); // registers the rest of the battle game first
    });
}
