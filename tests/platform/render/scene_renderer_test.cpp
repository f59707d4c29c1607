// The scene renderer under test, read back from its frame: boxes, depth, textures, light, cameras.
#include <platform/animation/animation_system.h>
#include <platform/animation/animator.h>
#include <platform/camera/camera.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/particles/particle_system.h>
#include <platform/particles/particles.h>
#include <platform/prefs/preference_store.h>
#include <platform/render/canvas_painter.h>
#include <platform/render/gl_context.h>
#include <platform/render/mesh_renderer.h>
#include <platform/render/png_file.h>
#include <platform/render/render.h>
#include <platform/render/scene_renderer.h>
#include <platform/render/texture.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <tests/support/empty_scenes.h>
#include <tests/support/temp_content_folder.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tp {
namespace {

// The tests rely on these numbers: half of them is a whole pixel, (80, 120), and the canvas
// painter test expects the literal text "screen 160x240".
constexpr int32_t kWidth = 160;
constexpr int32_t kHeight = 240;

struct Rgb {
    int32_t r, g, b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Screen pixels: origin bottom left, as the camera gives them.
Rgb pixelAt(const RgbaImage& image, Vec2 screen) {
    // A point off the screen is clamped to the nearest edge pixel, so it yields an edge colour and
    // not a read outside the buffer. Tests that care check the range first. The image must not be
    // empty, as std::clamp needs its upper bound to be no less than its lower.
    const int32_t x = std::clamp(static_cast<int32_t>(screen.x), 0, image.width - 1);
    const int32_t y = std::clamp(static_cast<int32_t>(screen.y), 0, image.height - 1);
    // Rows are stored top first while screen y counts from the bottom, hence the flip. In a
    // 160x240 image, screen (80, 120) is row 119, so the byte index is (119 * 160 + 80) * 4 =
    // 76480.
    const size_t at =
        (static_cast<size_t>(image.height - 1 - y) * static_cast<size_t>(image.width) +
         static_cast<size_t>(x)) *
        4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

// The colour checks leave a wide band because light dims a surface: a shaded red of (120, 0, 0)
// still counts. Red, green and yellow exclude one another, since a channel cannot be both under 60
// and over 90.
bool isRed(Rgb c) {
    return c.r > 90 && c.g < 60 && c.b < 60;
}
bool isGreen(Rgb c) {
    return c.g > 90 && c.r < 60 && c.b < 60;
}
bool isYellow(Rgb c) {
    return c.r > 90 && c.g > 90 && c.b < 60;
}
// Much tighter than the other checks, because the background is a clear colour that no light dims.
bool isBackground(Rgb c) {
    return c.r < 10 && c.g < 10 && c.b > 245;
}

// SDL video on the offscreen driver, started before any test so the tests need no display, and
// kept up with its GL driver to the end, so Mesa is still loaded when LeakSanitizer looks at exit
// (its suppressions name Mesa's libraries).
class OffscreenVideo final : public testing::Environment {
public:
    void SetUp() override {
        // Must come before SDL_InitSubSystem, which reads the variable to pick its driver. The
        // last argument lets it replace a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Held, so closing a test's window does not unload the GL driver.
        ASSERT_EQ(SDL_GL_LoadLibrary(nullptr), 0) << SDL_GetError();
    }
};

// The variable exists for its initialiser, which registers the environment before main runs the
// tests. GoogleTest takes ownership of the object, so nothing here may delete it.
[[maybe_unused]] const testing::Environment* const offscreenVideo =
    testing::AddGlobalTestEnvironment(new OffscreenVideo);

// GoogleTest builds a new fixture for each test, so each one starts with its own GL context,
// preferences, engine and renderer. Tests add objects through the helpers, call frame() and judge
// the pixels it returns. References from the helpers belong to the current engine and must not be
// used after startEngine.
class SceneRendererTest : public testing::Test {
protected:
    SceneRendererTest() {
        // This constructor runs once per test in the same process, so the register functions are
        // called repeatedly and have to bear it.
        registerRender();
        registerCamera();
        registerParticles();
        registerAnimation();
        startEngine(&scenes);
    }

    // One engine at a time: a new one replaces the last.
    void startEngine(SceneSource* source) {
        // Cleared first, so the pointer does not outlive the engine it was installed on while the
        // next one is being built.
        renderer = nullptr;
        // Without this reset the assignment below would build the new engine while the old one was
        // still alive, as make_unique runs before the old object is released.
        engine_.reset();
        engine_ = std::make_unique<Engine>(prefs, source);
        // The same size as the GL surface, so the camera's screen points and the frame's pixels
        // use the same coordinates.
        engine_->input().setScreenSize(kWidth, kHeight);
        renderer = &installSceneRenderer(*engine_, gl.context());
    }
    Engine& engine() { return *engine_; }

    // Tags the object MainCamera, which the tests rely on when they ask for Camera::main(). Angles
    // are in degrees: zero looks along +z, and 180 about y looks back along -z.
    Camera& addCamera(Vec3 position, Vec3 euler, Projection projection = Projection::Perspective) {
        GameObject& object = engine().createObject("Main Camera");
        object.setTag("MainCamera");
        object.transform().setPosition(position);
        object.transform().setEulerAngles(euler);
        Camera& camera = object.addComponent<Camera>();
        camera.projection = projection;
        // Pure opaque blue, the one colour isBackground accepts. A test that changes it has to
        // check for its new colour some other way.
        camera.backgroundColor = {0, 0, 1, 1};
        return camera;
    }

    // Only the rotation is set, as the light is used for its direction. Zero shines along +z, 90
    // about y along +x, and a positive x angle tips it downwards.
    Light& addLight(Vec3 euler) {
        GameObject& object = engine().createObject("Light");
        object.transform().setEulerAngles(euler);
        return object.addComponent<Light>();
    }

    // The mesh name also becomes the object's name. The position is local, so it is a world
    // position only when there is no parent or the parent sits untransformed at the origin.
    MeshRenderer& addMesh(const std::string& mesh, Vec3 position, Color color,
                          GameObject* parent = nullptr) {
        GameObject& object = engine().createObject(mesh, parent);
        object.transform().setLocalPosition(position);
        MeshRenderer& drawn = object.addComponent<MeshRenderer>();
        drawn.mesh = mesh;
        drawn.color = color;
        return drawn;
    }

    // The default test scene: a camera 5 in front of the origin looking +z, a light from above
    // the camera's left shoulder.
    void standardScene() {
        addCamera({0, 0, -5}, {0, 0, 0});
        addLight({40, 30, 0});
    }

    // Steps the whole engine by a sixtieth of a second, so animation and particles move on as well
    // as the picture. Two calls in a row are two different moments.
    RgbaImage frame() {
        engine().runFrame(1.0f / 60);
        return renderer->lastFrame();
    }

    // Projects through the main camera as it is now, not as it was when the image was drawn, so
    // the camera must not move between the two. There has to be a main camera.
    Rgb at(const RgbaImage& image, Vec3 world) {
        const Vec3 screen = Camera::main()->worldToScreenPoint(world);
        return pixelAt(image, {screen.x, screen.y});
    }

    // Kept under the test's working folder for a look.
    static std::filesystem::path outputFile(const std::string& name) {
        // Does nothing when the folder is already there, so tests can call this in any order.
        std::filesystem::create_directories("render_test_output");
        return std::filesystem::path("render_test_output") / (name + ".png");
    }

    // Members are destroyed in reverse order, so the engine goes first, while the scenes,
    // preferences and GL context it was given still exist. Keep engine_ declared after those
    // three.
    OffscreenGl gl{kWidth, kHeight};
    PreferenceStore prefs = PreferenceStore::inMemory();
    test_support::EmptyScenes scenes;
    std::unique_ptr<Engine> engine_;
    SceneRenderer* renderer = nullptr;
};

const Color kRed{1, 0, 0, 1};

TEST_F(SceneRendererTest, ARedBoxInFrontOfTheBackground) {
    standardScene();
    addMesh("box", {0, 0, 0}, kRed);
    // Nothing has been drawn yet, so there is no picture to save and the call must report failure.
    EXPECT_FALSE(renderer->savePng(outputFile("before-any-frame")));
    const RgbaImage image = frame();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    EXPECT_TRUE(isRed(pixelAt(image, {kWidth / 2, kHeight / 2}))) << pixelAt(image, {80, 120});
    for (Vec2 corner : {Vec2(1, 1), Vec2(kWidth - 2, kHeight - 2)})
        EXPECT_TRUE(isBackground(pixelAt(image, corner))) << pixelAt(image, corner);
    EXPECT_EQ(renderer->lastFrameStats().meshes, 1);

    // The saved picture is the frame.
    const auto file = outputFile("red-box");
    ASSERT_TRUE(renderer->savePng(file));
    const RgbaImage saved = readPng(file);
    EXPECT_EQ(saved.width, kWidth);
    // PNG is lossless, so the bytes must match exactly after the round trip. This also catches a
    // file written upside down.
    EXPECT_EQ(saved.pixels, image.pixels);
}

TEST_F(SceneRendererTest, BoxesLandWhereTheCameraProjectsThem) {
    struct Case {
        const char* name;
        Projection projection;
        Vec3 cameraPosition, cameraEuler, box;
    };
    const std::vector<Case> cases = {
        {"perspective, off centre", Projection::Perspective, {0, 0, -5}, {0, 0, 0}, {1, 1.5f, 0}},
        {"perspective, looking down", Projection::Perspective, {0, 8, -6}, {45, 10, 0}, {-1, 0, 2}},
        {"orthographic, off centre", Projection::Orthographic, {0, 0, -10}, {0, 0, 0}, {-2, -3, 4}},
        {"orthographic, turned", Projection::Orthographic, {6, 6, -6}, {35, -45, 0}, {1, 0, 1}},
    };
    // One light serves all the cases; the camera and box are made anew for each and destroyed at
    // its end.
    addLight({40, 30, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& camera = addCamera(c.cameraPosition, c.cameraEuler, c.projection);
        MeshRenderer& box = addMesh("box", c.box, kRed);
        const RgbaImage image = frame();
        const Vec3 screen = camera.worldToScreenPoint(c.box);
        // pixelAt clamps, so a box projected off the screen would be judged by an edge pixel.
        // These checks stop the test before that can happen.
        ASSERT_GT(screen.x, 0);
        ASSERT_LT(screen.x, kWidth);
        ASSERT_GT(screen.y, 0);
        ASSERT_LT(screen.y, kHeight);
        EXPECT_TRUE(isRed(pixelAt(image, {screen.x, screen.y})))
            << pixelAt(image, {screen.x, screen.y});
        // Mirrored through the screen's centre there is nothing but background.
        const Vec2 mirrored{kWidth - screen.x, kHeight - screen.y};
        // A box at screen (100, 150) has its mirror at (60, 90). Finding background there shows
        // that the box was not drawn flipped about both axes and that it does not simply fill the
        // screen.
        EXPECT_TRUE(isBackground(pixelAt(image, mirrored))) << pixelAt(image, mirrored);
        // Both orthographic cases write the same file, so the later one is what remains to look
        // at.
        if (c.projection == Projection::Orthographic)
            renderer->savePng(outputFile("orthographic"));
        engine().destroy(&camera.gameObject());
        engine().destroy(&box.gameObject());
    }
}

TEST_F(SceneRendererTest, HiddenRenderersDrawNothing) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // the box as its argument.
        void (*hide)(MeshRenderer&);
    };
    const std::vector<Case> cases = {
        {"disabled renderer", [](MeshRenderer& r) { r.setEnabled(false); }},
        {"inactive object", [](MeshRenderer& r) { r.gameObject().setActive(false); }},
        {"inactive parent", [](MeshRenderer& r) { r.gameObject().parent()->setActive(false); }},
        {"layer outside the mask", [](MeshRenderer& r) { r.gameObject().setLayer(5); }},
    };
    standardScene();
    // Every bit but the fifth is set, so the camera draws the box on its usual layer and loses it
    // only when the last case moves it to layer 5.
    Camera::main()->cullingMask.bits = ~(1u << 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = engine().createObject("Parent");
        MeshRenderer& box = addMesh("box", {0, 0, 0}, kRed, &parent);
        // Shows the box is visible before it is hidden, so the background seen afterwards must
        // come from the hiding.
        ASSERT_TRUE(isRed(pixelAt(frame(), {kWidth / 2, kHeight / 2})));
        c.hide(box);
        const RgbaImage image = frame();
        EXPECT_TRUE(isBackground(pixelAt(image, {kWidth / 2, kHeight / 2})));
        // The count is checked besides the pixel: a hidden mesh must be left out of the drawing,
        // not just fail to show at the centre.
        EXPECT_EQ(renderer->lastFrameStats().meshes, 0);
        engine().destroy(&parent);
    }
}

TEST_F(SceneRendererTest, MaterialAndColourChangesShowAtOnce) {
    test_support::TempContentFolder folder;
    folder.write("materials/red.json", R"({"color": [1, 0, 0, 1]})");
    folder.write("materials/green.json", R"({"color": "#00FF00", "unlit": true})");
    folder.writeScene(R"(
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -5]},
         "components": [{"type": "Camera", "backgroundColor": [0, 0, 1, 1]}]},
        {"name": "Light", "transform": {"rotation": [40, 30, 0]},
         "components": [{"type": "Light"}]},
        {"name": "Box", "components": [{"type": "MeshRenderer", "material": "red"}]})");
    ContentLibrary library(folder.root());
    startEngine(&library);
    engine().loadSceneNow(0);

    // Belongs to the engine started above, so it is valid only until startEngine is called again
    // at the end.
    MeshRenderer* box = engine().find("Box")->getComponent<MeshRenderer>();
    const Vec2 centre{kWidth / 2, kHeight / 2};
    EXPECT_TRUE(isRed(pixelAt(frame(), centre)));
    ASSERT_TRUE(box->setMaterial("green"));
    const Rgb green = pixelAt(frame(), centre);
    EXPECT_TRUE(isGreen(green)) << green;
    // The exact value matters: #00FF00 has green 255, and any shading by the scene's light would
    // bring it lower.
    EXPECT_EQ(green.g, 255) << "unlit shows the colour as it is";
    // A colour set on the renderer wins over the material's. Clearing it below brings back the
    // material in use now, which is green, not the red one the scene was loaded with.
    box->setColor({1, 1, 0, 1});
    EXPECT_TRUE(isYellow(pixelAt(frame(), centre)));
    box->clearColor();
    EXPECT_TRUE(isGreen(pixelAt(frame(), centre)));
    // The library is a local and dies with this function, but engine_ lives until the fixture goes
    // and was given a pointer to it.
    startEngine(&scenes); // before the library goes
}

TEST_F(SceneRendererTest, ParticlesShowAsCameraFacingQuads) {
    standardScene();
    GameObject& effect = engine().createObject("Sparks");
    effect.transform().setPosition({0.8f, -1, 0});
    ParticleSystem& system = effect.addComponent<ParticleSystem>();
    // With the system stopped and emission off, the one particle made by emit(1) is the only one,
    // which the counts below depend on.
    system.stopAndClear();
    system.emission.enabled = false;
    system.startSpeed = FloatRange(0);
    system.startSize = FloatRange(1);
    system.startColor = ColorRange(Color{1, 1, 0, 1});
    // No radius and no speed: the particle starts at the emitter's position and stays there, so
    // the place read before the frame still holds once it is drawn.
    system.shape.radius = 0;
    system.simulationSpace = ParticleSimulationSpace::World;
    system.emit(1);
    ASSERT_EQ(system.particleCount(), 1);
    const Vec3 where = system.particles().front().position;

    const RgbaImage image = frame();
    EXPECT_TRUE(isYellow(at(image, where))) << at(image, where);
    // A quad of size 1 reaches 0.5 to the side and about 0.71 at its corners, so 0.8 from its
    // centre is outside it however it is turned.
    EXPECT_TRUE(isBackground(at(image, where + Vec3(0.8f, 0, 0))));
    EXPECT_EQ(renderer->lastFrameStats().particles, 1);
    writePng(outputFile("particles"), image);

    system.clear();
    EXPECT_TRUE(isBackground(at(frame(), where)));
}

TEST_F(SceneRendererTest, NearerObjectsHideFartherOnes) {
    standardScene();
    // The camera is at z = -5, so this box is 7 away and the sphere 5, both on the line through
    // the centre of the screen.
    addMesh("box", {0, 0, 2}, {0, 1, 0, 1});
    addMesh("sphere", {0, 0, 0}, kRed);
    EXPECT_TRUE(isRed(pixelAt(frame(), {kWidth / 2, kHeight / 2})));
}

// A picture of four quarters (red, green / blue, clear) from the top left, as PNGs store it.
std::shared_ptr<const Texture> quarters() {
    auto texture = std::make_shared<Texture>();
    texture->image = {2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0}};
    return texture;
}

// Looser than isBackground, so a dimmed blue such as (0, 0, 180) passes here and not there.
bool isBlue(Rgb c) {
    return c.b > 150 && c.r < 60 && c.g < 60;
}

// Seen from the front, a textured quad, box face and flattened sphere all show the picture
// upright and unmirrored, and its clear part shows what is behind.
TEST_F(SceneRendererTest, TexturesShowUprightFromTheFrontWithTheirClearPartsCutOut) {
    addCamera({0, 0, -3}, {0, 0, 0});
    for (const char* mesh : {"quad", "box", "sphere"}) {
        SCOPED_TRACE(mesh);
        MeshRenderer& drawn = addMesh(mesh, {0, 0, 0}, {1, 1, 1, 1});
        // Squashed almost flat along z, so the box and sphere present nearly the same front as the
        // quad and the same four points can be checked on all three.
        drawn.gameObject().transform().setLocalScale({1.4f, 1.4f, 0.05f});
        drawn.texture = {"quarters", quarters()};
        const RgbaImage image = frame();
        const Camera& camera = *Camera::main();
        auto seen = [&](Vec3 world) {
            const Vec3 screen = camera.worldToScreenPoint(world);
            return pixelAt(image, {screen.x, screen.y});
        };
        // Near the centre of each quarter, inside the sphere's outline too.
        const float q = 0.42f;
        EXPECT_TRUE(isRed(seen({-q, q, -0.1f}))) << seen({-q, q, -0.1f}) << " top left";
        EXPECT_TRUE(isGreen(seen({q, q, -0.1f}))) << seen({q, q, -0.1f}) << " top right";
        EXPECT_TRUE(isBlue(seen({-q, -q, -0.1f}))) << seen({-q, -q, -0.1f}) << " bottom left";
        EXPECT_TRUE(isBackground(seen({q, -q, -0.1f}))) << seen({q, -q, -0.1f}) << " clear";
        // Removed before the next mesh is added, or the two would overlap at the origin and the
        // old one could answer for the new.
        engine().destroy(&drawn.gameObject());
    }
}

TEST_F(SceneRendererTest, QuadsShowOnlyTheirFrontFacingMinusZ) {
    addLight({40, 30, 0});
    addMesh("quad", {0, 0, 0}, kRed);
    struct Case {
        const char* name;
        Vec3 position, euler;
        bool seen;
    };
    const std::vector<Case> cases = {
        {"from -z, looking +z", {0, 0, -3}, {0, 0, 0}, true},
        {"from +z, looking -z", {0, 0, 3}, {0, 180, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& camera = addCamera(c.position, c.euler);
        camera.transform().setEulerAngles(c.euler);
        const Rgb centre = pixelAt(frame(), {kWidth / 2, kHeight / 2});
        // Compares two truths: a seen quad must give something other than background, an unseen
        // one exactly background. The quad's shade does not matter here.
        EXPECT_EQ(isBackground(centre), !c.seen) << centre;
        engine().destroy(&camera.gameObject());
    }
}

TEST_F(SceneRendererTest, TheLitSideFacesTheLight) {
    addCamera({0, 0, -5}, {0, 0, 0});
    Light& light = addLight({0, 90, 0}); // shining along +x: from the left
    light.ambientColor = {0.2f, 0.2f, 0.2f, 1};
    addMesh("sphere", {0, 0, 0}, kRed);
    const RgbaImage image = frame();
    // The two points mirror each other in x and so face the camera equally; a difference in
    // brightness can only come from the light's direction.
    const Rgb left = at(image, {-0.35f, 0, -0.3f});
    const Rgb right = at(image, {0.35f, 0, -0.3f});
    EXPECT_GT(left.r, right.r + 80) << left << " " << right;
    EXPECT_GT(right.r, 30) << "the ambient light reaches the dark side";
}

TEST_F(SceneRendererTest, AHighlightCameraDrawsItsLayerOverEverything) {
    standardScene();
    Camera& main = *Camera::main();
    // The two masks split the layers: this camera draws all but layer 9 and the highlight camera
    // layer 9 alone, so no mesh is drawn twice.
    main.cullingMask.bits = ~(1u << 9);
    // Built by hand because addCamera would tag it MainCamera and make it a rival for
    // Camera::main().
    GameObject& overlay = engine().createObject("Highlight Camera");
    overlay.transform().setPosition({0, 0, -5});
    Camera& highlight = overlay.addComponent<Camera>();
    highlight.depth = 1;
    highlight.cullingMask.bits = 1u << 9;
    highlight.backgroundColor = {1, 0, 1, 1}; // only the first camera clears colour

    addMesh("box", {0, 0, 0}, {0, 1, 0, 1}); // in front
    // Behind the box by 2 units, yet it must show. That works only if the highlight camera's
    // drawing is not held back by the depth the first camera left.
    MeshRenderer& hidden = addMesh("sphere", {0, 0, 2}, kRed);
    hidden.transform().setLocalScale({3, 3, 3});
    hidden.gameObject().setLayer(9);

    const RgbaImage image = frame();
    EXPECT_TRUE(isRed(pixelAt(image, {kWidth / 2, kHeight / 2})));
    // Would be magenta if the second camera had cleared the colour with its own background.
    EXPECT_TRUE(isBackground(pixelAt(image, {1, 1})));
    EXPECT_EQ(renderer->lastFrameStats().cameras, 2);
    // One mesh from each camera, added up over the frame.
    EXPECT_EQ(renderer->lastFrameStats().meshes, 2);
}

TEST_F(SceneRendererTest, AnimatorStatesMoveTheDrawnModelNotTheTransform) {
    installAnimation(engine());
    standardScene();
    GameObject& hero = engine().createObject("Hero");
    Animator& animator = hero.addComponent<Animator>();
    AssetRef<AnimatorController> controller;
    controller.name = "hero";
    // The controller gives just names, lengths and a loop flag. "Idle" comes first and is the
    // state the upright check below runs in.
    controller.asset = std::make_shared<const AnimatorController>(parseAnimatorController(
        Json::parse(R"({"states": [{"name": "Idle", "length": 1, "loop": true},
                                   {"name": "Dead", "length": 0.1}]})"),
        "animators/hero.json"));
    animator.setController(controller);
    // A pillar on a child: tipped over backwards it no longer reaches up.
    MeshRenderer& pillar = addMesh("box", {0, 0, 0}, kRed, &hero);
    pillar.transform().setLocalScale({0.3f, 3, 0.3f});
    // A point near the top of the upright pillar, which is scaled to 3 tall and centred on the
    // origin.
    const Vec3 high{0, 1.2f, 0};
    EXPECT_TRUE(isRed(at(frame(), high)));
    animator.play("Dead");
    // Twenty frames are a third of a second, well past the 0.1 that "Dead" lasts, so the picture
    // is judged after the movement has ended.
    for (int i = 0; i < 20; ++i)
        engine().runFrame(1.0f / 60);
    EXPECT_TRUE(isBackground(at(frame(), high)));
    // The picture changed but the transform must not: still the origin and the identity rotation,
    // written with w first.
    EXPECT_EQ(pillar.transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(pillar.transform().rotation(), Quat(1, 0, 0, 0));
}

TEST_F(SceneRendererTest, AScreenshotAfterTheWindowIsShownHoldsTheFrameJustDrawn) {
    // Shown in a window, each frame is copied there and swapped before a screenshot reads it;
    // the read must still wait for the frame's own drawing, whatever the machine's load.
    renderer->setGameArea(PixelRect{0, 0, kWidth, kHeight});
    Camera& camera = addCamera({0, 0, -5}, {0, 0, 0});
    addLight({40, 30, 0});
    // The colour alternates, so a screenshot holding the previous frame shows the wrong one.
    // Repeating it 40 times gives a late read many chances to appear.
    for (int32_t i = 0; i < 40; ++i) {
        const bool red = i % 2 == 0;
        camera.backgroundColor = red ? kRed : Color{0, 1, 0, 1};
        engine().runFrame(1.0f / 60);
        // Swapped before lastFrame() on purpose, since that order is what the test is about.
        gl.context().swap();
        const Rgb shown = pixelAt(renderer->lastFrame(), {kWidth / 2, kHeight / 2});
        ASSERT_TRUE(red ? isRed(shown) : isGreen(shown)) << "frame " << i << ": " << shown;
    }
}

TEST_F(SceneRendererTest, TheWindowShowsEachFrameThoughCopiedOnlyWhereItChanged) {
    // The offscreen driver's window is a pbuffer, whose back buffer keeps what was copied in.
    constexpr int32_t kBar = 8;
    // Leaves an 8 pixel bar at each side, so the area is 144 by 240 and the window has pixels
    // outside it that must stay black.
    renderer->setGameArea(PixelRect{kBar, 0, kWidth - 2 * kBar, kHeight});
    standardScene();
    MeshRenderer& box = addMesh("box", {0, 0, 0}, kRed);
    addMesh("sphere", {-1, 1, 0}, Color{0, 1, 0, 1});
    enum class Copy { None, InPart, Whole };
    struct Case {
        const char* change;
        std::function<void()> make;
        Copy copy;
    };
    // The cases build on one another and must keep their order: each changes the scene the last
    // one left, and what is copied depends on that difference.
    const std::vector<Case> cases = {
        {"first frame", [] {}, Copy::Whole},
        {"the box moved",
         [&] {
             box.transform().setPosition({0.6f, -0.4f, 0});
         },
         Copy::InPart},
        {"nothing", [] {}, Copy::None},
        {"the box's colour",
         [&] {
             box.color = Color{1, 1, 0, 1};
         },
         Copy::InPart},
        {"the background", [&] { Camera::main()->backgroundColor = kRed; }, Copy::Whole},
        {"the box moved back",
         [&] {
             box.transform().setPosition({0, 0, 0});
         },
         Copy::InPart},
        {"a narrower game area",
         [&] {
             renderer->setGameArea(PixelRect{2 * kBar, 0, kWidth - 4 * kBar, kHeight});
         },
         Copy::Whole},
        {"the box moved again",
         [&] {
             box.transform().setPosition({-0.5f, 0.5f, 0});
         },
         Copy::InPart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        // The counter runs on from frame to frame, so a case is measured by the difference across
        // its own frame.
        const int64_t copied = renderer->pixelsCopiedToWindow();
        const RgbaImage drawn = frame();
        gl.context().swap();
        const int64_t area = int64_t{drawn.width} * drawn.height;
        const int64_t now = renderer->pixelsCopiedToWindow() - copied;
        switch (c.copy) {
        case Copy::None:
            EXPECT_EQ(now, 0);
            break;
        case Copy::InPart:
            EXPECT_GT(now, 0);
            // For the first area of 144 by 240 the limit is 17280 pixels, enough for the box's old
            // and new places but not for a copy of everything.
            EXPECT_LT(now, area / 2);
            break;
        case Copy::Whole:
            EXPECT_EQ(now, area);
            break;
        }
        // Framebuffer 0 is the window's own. Without this the read would take whichever
        // framebuffer was bound last.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const RgbaImage window = readFramebuffer(kWidth, kHeight);
        // The area is centred in both layouts: (160 - 144) / 2 = 8 at first, (160 - 128) / 2 = 16
        // once it is narrowed.
        const int32_t left = (kWidth - drawn.width) / 2;
        // Compares the whole window, because a partial copy goes wrong in the places it skips: an
        // old box left behind, or a bar not blacked out after the area shrank.
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                const Rgb shown = pixelAt(window, {static_cast<float>(x), static_cast<float>(y)});
                const bool inArea = x >= left && x < left + drawn.width;
                const Rgb want =
                    inArea ? pixelAt(drawn, {static_cast<float>(x - left), static_cast<float>(y)})
                           : Rgb{0, 0, 0};
                // An assertion, so the first wrong pixel ends the test instead of reporting up to
                // 38400 of them.
                ASSERT_TRUE(shown.r == want.r && shown.g == want.g && shown.b == want.b)
                    << "at " << x << ", " << y << ": " << shown << " for " << want;
            }
    }
}

// Keeps the order of its calls and the matrix it was last given, so the test can check both after
// the frame.
class RecordingPainter final : public CanvasPainter {
public:
    void paintWorldSpace(const Mat4& viewProjection) override {
        calls.push_back("world");
        seen = viewProjection;
    }
    void paintScreenSpace(int32_t width, int32_t height) override {
        calls.push_back("screen " + std::to_string(width) + "x" + std::to_string(height));
    }
    std::vector<std::string> calls;
    Mat4 seen{0};
};

TEST_F(SceneRendererTest, TheCanvasPainterComesAfterTheWorld) {
    standardScene();
    RecordingPainter painter;
    renderer->setCanvasPainter(&painter);
    frame();
    EXPECT_EQ(painter.calls, (std::vector<std::string>{"world", "screen 160x240"}));
    // The main camera's view: the origin projects to the centre of clip space.
    const Vec4 clip = painter.seen * Vec4(0, 0, 0, 1);
    // Dividing by w turns clip space into screen proportions, where 0 is the centre. The origin
    // lies straight ahead of the standard camera.
    EXPECT_NEAR(clip.x / clip.w, 0, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w, 0, 1e-5f);
    // The renderer holds a plain pointer and outlives this local painter, so it must be detached
    // before the function returns.
    renderer->setCanvasPainter(nullptr);
}

// Says what it is told about its canvases, and counts the paints.
class StillPainter final : public CanvasPainter {
public:
    void paintWorldSpace(const Mat4&) override {}
    void paintScreenSpace(int32_t, int32_t) override { ++paints; }
    // Ignores its arguments and answers with the flag, so a test decides whether the canvas counts
    // as changed.
    bool unchanged(const Mat4*, int32_t, int32_t) override { return still; }
    bool still = true;
    int32_t paints = 0;
};

// What a frame may cost: the last picture shown again, only the changed region redrawn, or
// everything redrawn.
enum class Redraw { None, InPart, Whole };

TEST_F(SceneRendererTest, AFrameIsDrawnAgainOnlyWhereItChanged) {
    standardScene();
    MeshRenderer& box = addMesh("box", {0, 0, 0}, kRed);
    ParticleSystem& sparks = engine().createObject("Sparks").addComponent<ParticleSystem>();
    sparks.stopAndClear();
    sparks.emission.enabled = false;
    sparks.startSpeed = FloatRange(0);
    StillPainter painter;
    renderer->setCanvasPainter(&painter);
    struct Case {
        const char* change;
        std::function<void()> make;
        Redraw redraw;
    };
    // Order matters here too, as each change is made to what the earlier cases left: the box is
    // already green when it is hidden, and hidden when the background changes.
    const std::vector<Case> cases = {
        {"nothing", [] {}, Redraw::None},
        {"the box moved",
         [&] {
             box.transform().setPosition({0.5f, 0, 0});
         },
         Redraw::InPart},
        {"the box's colour",
         [&] {
             box.color = Color{0, 1, 0, 1};
         },
         Redraw::InPart},
        {"the box hidden", [&] { box.setEnabled(false); }, Redraw::Whole},
        {"the background", [&] { Camera::main()->backgroundColor = kRed; }, Redraw::Whole},
        {"a canvas", [&] { painter.still = false; }, Redraw::Whole},
        {"a particle", [&] { sparks.emit(1); }, Redraw::Whole},
    };
    // There must be a finished frame to compare with before any later one can be reused or redrawn
    // in part.
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        frame(); // settles what the last case began
        // Set only after the settling frame, to undo the canvas case. Left false, it would make
        // the following case redraw whole for the wrong reason.
        painter.still = true;
        const RgbaImage before = renderer->lastFrame();
        const int64_t whole = renderer->framesDrawn();
        const int64_t part = renderer->framesDrawnInPart();
        const int32_t paints = painter.paints;
        c.make();
        const RgbaImage after = frame();
        // The two counters are separate: a frame drawn in part does not add to framesDrawn(), so
        // at most one of them goes up per case.
        EXPECT_EQ(renderer->framesDrawn() - whole, c.redraw == Redraw::Whole ? 1 : 0);
        EXPECT_EQ(renderer->framesDrawnInPart() - part, c.redraw == Redraw::InPart ? 1 : 0);
        // The canvas is painted again even when only part of the frame is redrawn, and skipped
        // only when the old picture is reused.
        EXPECT_EQ(painter.paints - paints, c.redraw == Redraw::None ? 0 : 1);
        if (c.redraw == Redraw::None) {
            EXPECT_EQ(after.pixels, before.pixels);
        }
    }
    EXPECT_GT(renderer->framesShownAgain(), 0);
    renderer->setCanvasPainter(nullptr);
}

TEST_F(SceneRendererTest, AFrameDrawnInPartIsTheFrameDrawnWhole) {
    // Builds the scene in the same order both times, so the two pictures can differ only in how
    // they were drawn.
    const auto scene = [&](Vec3 moving) {
        standardScene();
        addMesh("sphere", {-1, 0, 0}, Color{0, 1, 0, 1});
        // Half transparent, which makes it the hard case: blended over its own earlier result
        // instead of over a restored background, it would come out a different shade.
        addMesh("box", {0, 0, 1}, Color{0, 0.5f, 1, 0.5f}); // seen through
        return &addMesh("capsule", moving, kRed);
    };
    MeshRenderer* moving = scene({1, 0, 0});
    frame();
    moving->transform().setPosition({0.4f, 0.3f, 0.5f});
    moving->transform().setEulerAngles({0, 0, 30});
    const RgbaImage inPart = frame();
    // Makes sure the partial path was really taken; otherwise two whole frames would be compared
    // and the match would mean nothing.
    ASSERT_EQ(renderer->framesDrawnInPart(), 1);

    // Drops the first scene along with its renderer, so the counters start from zero. The old
    // moving pointer is dead from here until it is set again below.
    startEngine(&scenes);
    moving = scene({0.4f, 0.3f, 0.5f});
    moving->transform().setEulerAngles({0, 0, 30});
    const RgbaImage whole = frame();
    ASSERT_EQ(renderer->framesDrawn(), 1);
    // Exact equality, with no tolerance: a partial redraw has to give the same bytes as a full
    // one.
    EXPECT_EQ(inPart.pixels, whole.pixels);
}

} // namespace
} // namespace tp
