// twinplay with the framework's component types only, for the navigation scenarios.
#include <app/twinplay_main.h>
#include <framework/services/framework_services.h>
#include <framework/utilities/utilities.h>

int main(int argc, char** argv) {
    return tp::runTwinplay(argc, argv, [] {
        framework::registerFrameworkUtilities();
        framework::registerFrameworkServices();
    });
}
