// Registering the canvas component types and installing the layout and event systems.
#include <platform/camera/camera.h>
#include <platform/core/component_registry.h>
#include <platform/ui/ui.h>

namespace tp {

// Registers the UI component types by string name, sets up an engine's layout and event systems,
// and answers pointer queries through the engine that is current at the call. The registering runs
// once per process, inside a static initialiser, so repeated calls do nothing. The two query
// functions fall back to false or nullptr when there is no current engine or it has no event
// system.
void registerUi() {
    static const bool registered = [] {
        registerCamera();
        auto& r = ComponentRegistry::instance();
        r.add<RectTransform>("RectTransform");
        r.add<Canvas>("Canvas");
        r.add<CanvasGroup>("CanvasGroup");
        r.add<RectMask>("RectMask");
        r.add<Image>("Image");
        r.add<Text>("Text");
        r.add<SdfText>("SdfText");
        r.add<Button>("Button");
        r.add<Toggle>("Toggle");
        r.add<ToggleGroup>("ToggleGroup");
        r.add<ScrollRect>("ScrollRect");
        r.add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
        r.add<VerticalLayoutGroup>("VerticalLayoutGroup");
        r.add<GridLayoutGroup>("GridLayoutGroup");
        return true;
    }();
    (void)registered;
}

void installUi(Engine& engine) {
    if (engine.system<UiEventSystem>())
        return;
    // The layout system comes first, as the event system is built with a reference to it.
    auto& layout = engine.addSystem<UiLayoutSystem>(engine);
    engine.addSystem<UiEventSystem>(engine, layout);
}

bool pointerOverUi(int32_t fingerId) {
    Engine* engine = Engine::currentOrNull();
    UiEventSystem* events = engine ? engine->system<UiEventSystem>() : nullptr;
    return events && events->pointerOverUi(fingerId);
}

GameObject* uiElementAt(Vec2 screen) {
    Engine* engine = Engine::currentOrNull();
    UiEventSystem* events = engine ? engine->system<UiEventSystem>() : nullptr;
    return events ? events->uiElementAt(screen) : nullptr;
}

} // namespace tp
