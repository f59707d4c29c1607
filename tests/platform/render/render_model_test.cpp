// The renderer's plain data under test: meshes, camera matrices, materials, content and poses.
#include <platform/camera/camera.h>
#include <platform/content/content_error.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/prefs/preference_store.h>
#include <platform/render/animated_pose.h>
#include <platform/render/camera_matrices.h>
#include <platform/render/material.h>
#include <platform/render/mesh_renderer.h>
#include <platform/render/png_file.h>
#include <platform/render/primitive_meshes.h>
#include <platform/render/render.h>

#include <gtest/gtest.h>
#include <tests/support/empty_scenes.h>
#include <tests/support/log_watch.h>
#include <tests/support/temp_content_folder.h>

#include <glm/geometric.hpp>
#include <limits>
#include <string>
#include <vector>

namespace tp {
namespace {

// --- primitive meshes

struct MeshCase {
    // Serves both as the name passed to primitiveMesh and as the trace label.
    const char* name;
    // The exact bounds expected on each axis, not just limits to stay within.
    Vec3 min, max;
    bool closed; // every normal points away from the centre
};

TEST(PrimitiveMeshes, MatchTheColliderSizesAndWindFrontFacesClockwise) {
    const std::vector<MeshCase> cases = {
        {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {"plane", {-5, 0, -5}, {5, 0, 5}, false},
        {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = primitiveMesh(c.name);
        ASSERT_TRUE(mesh);
        ASSERT_FALSE(mesh->indices.empty());
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        // Starts low at the largest float and high at the most negative one, so the first vertex
        // replaces both.
        Vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
        for (const MeshVertex& v : mesh->vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
            if (c.closed) {
                // On a shape centred at the origin, a normal that points outwards never has a
                // negative dot product with its position. The small margin allows for rounding.
                EXPECT_GE(glm::dot(v.position, v.normal), -1e-5f);
            }
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(low[i], c.min[i], 1e-4f) << "axis " << i;
            EXPECT_NEAR(high[i], c.max[i], 1e-4f) << "axis " << i;
        }
        size_t backward = 0;
        for (size_t i = 0; i < mesh->indices.size(); i += 3) {
            const MeshVertex& a = mesh->vertices[mesh->indices[i]];
            const MeshVertex& b = mesh->vertices[mesh->indices[i + 1]];
            const MeshVertex& d = mesh->vertices[mesh->indices[i + 2]];
            // For a clockwise front face in this left-handed space the cross product points out of
            // the face. With a = (0,0,0), b = (0,1,0) and d = (1,0,0) it is (0,0,-1), towards a
            // viewer on the -z side, who sees the corners run clockwise.
            const Vec3 facing = glm::cross(b.position - a.position, d.position - a.position);
            // Compared with the sum of the three vertex normals, which works for curved shapes
            // too. Zero counts as backward, so a triangle without area also fails.
            if (glm::dot(facing, a.normal + b.normal + d.normal) <= 0)
                ++backward;
        }
        EXPECT_EQ(backward, 0u);
    }
    // An unknown name gives a null mesh and no exception; the box answers to "box" only.
    EXPECT_FALSE(primitiveMesh("cube"));
    EXPECT_FALSE(isPrimitiveMeshName("cube"));
}

// --- camera matrices against the camera's own projection

class CameraMatricesTest : public testing::Test {
protected:
    CameraMatricesTest() { registerCamera(); }

    PreferenceStore prefs = PreferenceStore::inMemory();
    test_support::EmptyScenes scenes;
    // Declared after prefs and scenes because it is built from both, and destroyed before them.
    Engine engine{prefs, &scenes};
};

TEST_F(CameraMatricesTest, ClipSpaceLandsWhereWorldToScreenPointSays) {
    struct Case {
        const char* name;
        Projection projection;
        Vec3 position, euler;
        int32_t width, height;
    };
    const std::vector<Case> cases = {
        {"perspective, straight", Projection::Perspective, {0, 0, -10}, {0, 0, 0}, 540, 960},
        {"perspective, pitched and yawed",
         Projection::Perspective,
         {3, 6, -4},
         {35, -20, 0},
         960,
         540},
        {"perspective, rolled", Projection::Perspective, {0, 1, -6}, {0, 0, 30}, 300, 300},
        {"orthographic, straight", Projection::Orthographic, {0, 0, -10}, {0, 0, 0}, 540, 960},
        {"orthographic, turned", Projection::Orthographic, {5, 5, 5}, {40, 225, 0}, 800, 600},
    };
    const std::vector<Vec3> points = {{0, 0, 0}, {1, 2, 3}, {-2, 0.5f, 1}, {0.3f, -1, -0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // worldToScreenPoint answers in pixels and takes the screen size from the engine, while
        // the matrix is given only the aspect ratio. Both must come from the same width and
        // height.
        engine.input().setScreenSize(c.width, c.height);
        GameObject& object = engine.createObject(c.name);
        object.transform().setPosition(c.position);
        object.transform().setEulerAngles(c.euler);
        Camera& camera = object.addComponent<Camera>();
        camera.projection = c.projection;
        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        // Matrices apply from right to left: the view matrix first brings a world point into
        // camera space, then the projection takes it to clip space.
        const Mat4 viewProjection =
            cameraProjectionMatrix(camera, aspect) * cameraViewMatrix(camera);
        for (const Vec3& p : points) {
            const Vec3 expected = camera.worldToScreenPoint(p);
            // Makes sure that the chosen point lies in front of the near plane; the comparison
            // means nothing for a point that isn't visible.
            ASSERT_GT(expected.z, camera.nearClip);
            const Vec4 clip = viewProjection * Vec4(p, 1);
            // Guards the division on the next line and rules out points behind the camera.
            ASSERT_GT(clip.w, 0);
            const Vec3 ndc = Vec3(clip) / clip.w;
            // Maps -1..1 to 0..width in pixels. The origin seen straight on from (0, 0, -10) has x
            // = 0 and y = 0, so on a 540 by 960 screen it lands at (270, 480).
            EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * static_cast<float>(c.width), expected.x, 0.01f);
            EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * static_cast<float>(c.height), expected.y, 0.01f);
            EXPECT_GT(ndc.z, -1);
            EXPECT_LT(ndc.z, 1);
        }
    }
}

TEST_F(CameraMatricesTest, ClipPlanesBoundTheDepthRange) {
    GameObject& object = engine.createObject("Camera");
    Camera& camera = object.addComponent<Camera>();
    camera.nearClip = 0.5f;
    camera.farClip = 50;
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        camera.projection = projection;
        const Mat4 m = cameraProjectionMatrix(camera, 1);
        // The projection is used without a view matrix, so these points are in camera space, where
        // forward is +z. The near plane at 0.5 must land on depth -1 and the far plane at 50 on
        // depth 1.
        const Vec4 nearPoint = m * Vec4(0, 0, 0.5f, 1);
        const Vec4 farPoint = m * Vec4(0, 0, 50, 1);
        // The division by w matters for the perspective case; without it the depth would be scaled
        // by the distance.
        EXPECT_NEAR(nearPoint.z / nearPoint.w, -1, 1e-4f);
        EXPECT_NEAR(farPoint.z / farPoint.w, 1, 1e-4f);
    }
}

// --- materials

TEST(Materials, ReadColourAndUnlit) {
    const Material m =
        parseMaterial(Json::parse(R"({"color": "#FF000080", "unlit": true})"), "materials/a.json");
    EXPECT_FLOAT_EQ(m.color.r, 1);
    EXPECT_FLOAT_EQ(m.color.g, 0);
    // The last two hex digits are the alpha: 80 is 128, so 128 / 255, about 0.502. A colour with
    // only six digits is used further down.
    EXPECT_NEAR(m.color.a, 128.0f / 255, 1e-6f);
    EXPECT_TRUE(m.unlit);
    // An empty object is a valid material, and every field left out takes its default.
    const Material plain = parseMaterial(Json::object(), "materials/b.json");
    EXPECT_EQ(plain.color, Color{});
    EXPECT_FALSE(plain.unlit);
}

TEST(Materials, BrokenOnesNameTheFileAndField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The field is empty when the document as a whole has the wrong shape. The misspelt "colour"
    // must be refused under its own name, as ignoring it would leave the default colour without a
    // word.
    const std::vector<Case> cases = {
        {R"([1, 0, 0])", ""},
        {R"({"color": "red"})", "color"},
        {R"({"color": [1, 0]})", "color"},
        {R"({"unlit": 1})", "unlit"},
        {R"({"colour": [1, 0, 0]})", "colour"},
        {R"({"texture": 3})", "texture"},
        {R"({"texture": "nowhere"})", "texture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            parseMaterial(Json::parse(c.json), "materials/bad.json");
            // Reached only when nothing was thrown. An exception of another type isn't caught
            // below and fails the test by itself.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "materials/bad.json");
            EXPECT_EQ(e.field(), c.field);
        }
    }
}

class RenderContentTest : public testing::Test {
protected:
    RenderContentTest() { registerRender(); }

    // Writes the scene, builds the library over the folder, then starts an engine on it and loads
    // scene 0. Materials and textures that the scene names have to be written before the call. The
    // engine gets a plain pointer to the library, and a second call replaces that library, so an
    // engine from an earlier call must not be used after it.
    std::unique_ptr<Engine> load(const std::string& objects) {
        folder.writeScene(objects);
        library = std::make_unique<ContentLibrary>(folder.root());
        auto engine = std::make_unique<Engine>(prefs, library.get());
        engine->loadSceneNow(0);
        return engine;
    }

    test_support::TempContentFolder folder;
    PreferenceStore prefs = PreferenceStore::inMemory();
    // Kept in the fixture so that it outlives the engine, which is a local of the test.
    std::unique_ptr<ContentLibrary> library;
};

TEST_F(RenderContentTest, MeshRenderersTakeMaterialsAndColourOverrides) {
    folder.write("materials/red.json", R"({"color": [1, 0, 0, 1]})");
    folder.write("materials/glow.json", R"({"color": "#00FF00", "unlit": true})");
    // A takes its colour from the material, B overrides the same material with its own colour, and
    // C names no material and is switched off.
    auto engine = load(R"(
        {"name": "A", "components": [{"type": "MeshRenderer", "mesh": "sphere",
                                      "material": "red"}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "material": "red",
                                      "color": [0, 0, 1, 1]}]},
        {"name": "C", "components": [{"type": "MeshRenderer", "enabled": false}]},
        {"name": "L", "components": [{"type": "Light", "intensity": 0.5}]})");
    auto* a = engine->find("A")->getComponent<MeshRenderer>();
    auto* b = engine->find("B")->getComponent<MeshRenderer>();
    auto* c = engine->find("C")->getComponent<MeshRenderer>();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->mesh, "sphere");
    EXPECT_EQ(a->shownColor(), (Color{1, 0, 0, 1}));
    // The renderer's own blue wins over the red of its material.
    EXPECT_EQ(b->shownColor(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(c->shownColor(), Color{});
    EXPECT_FALSE(c->enabled());
    EXPECT_FLOAT_EQ(engine->find("L")->getComponent<Light>()->intensity, 0.5f);

    EXPECT_TRUE(a->setMaterial("glow"));
    // A has no colour of its own, so what it shows follows the new material at once.
    EXPECT_EQ(a->shownColor(), (Color{0, 1, 0, 1}));
    EXPECT_TRUE(a->unlit());
    {
        test_support::CapturedLog logged;
        // A name that isn't found returns false and logs one error, and the material set before it
        // stays in place, as the check on "glow" confirms.
        EXPECT_FALSE(a->setMaterial("missing"));
        EXPECT_EQ(logged.errors(), std::vector<std::string>{"no material named \"missing\""});
    }
    EXPECT_EQ(a->material.name, "glow");
    a->setColor({1, 1, 0, 1});
    EXPECT_EQ(a->shownColor(), (Color{1, 1, 0, 1}));
    // Dropping the override brings back the colour of the current material, the green of "glow",
    // and not the red that the scene started with.
    a->clearColor();
    EXPECT_EQ(a->shownColor(), (Color{0, 1, 0, 1}));
}

// A face: its material's picture, swapped for another by the renderer and back.
TEST_F(RenderContentTest, TexturesComeFromTheMaterialUnlessTheRendererSwapsThem) {
    // One white pixel is enough, since the test looks only at texture names and the width.
    const RgbaImage pixel{1, 1, {255, 255, 255, 255}};
    std::filesystem::create_directories(folder.root() / "textures");
    for (const char* name : {"face_preset", "face_cry"})
        ASSERT_TRUE(writePng(folder.root() / "textures" / (std::string(name) + ".png"), pixel));
    folder.write("materials/face.json", R"({"color": "#E6C79C", "texture": "face_preset"})");
    auto engine = load(R"({"name": "Face", "components": [{"type": "MeshRenderer",
                                                           "material": "face"}]})");
    auto* face = engine->find("Face")->getComponent<MeshRenderer>();
    ASSERT_TRUE(face->shownTexture());
    EXPECT_EQ(face->shownTextureName(), "face_preset");
    EXPECT_EQ(face->shownTexture()->image.width, 1);
    ASSERT_TRUE(face->setTexture("face_cry"));
    EXPECT_EQ(face->shownTextureName(), "face_cry");
    {
        test_support::CapturedLog logged;
        // A failed swap must leave the earlier one standing: the face still shows "face_cry", not
        // the material's picture.
        EXPECT_FALSE(face->setTexture("face_none"));
        EXPECT_EQ(logged.errors(), std::vector<std::string>{"no texture named \"face_none\""});
    }
    EXPECT_EQ(face->shownTextureName(), "face_cry");
    // The empty name is no lookup: it removes the swap, and the material's own texture shows
    // again.
    ASSERT_TRUE(face->setTexture(""));
    EXPECT_EQ(face->shownTextureName(), "face_preset");
}

TEST_F(RenderContentTest, BrokenRendererContentStopsTheLoad) {
    struct Case {
        const char* name;
        const char* material; // written as materials/m.json when set
        const char* component;
        const char* mentions;
    };
    const std::vector<Case> cases = {
        {"unknown mesh", nullptr, R"({"type": "MeshRenderer", "mesh": "cube"})", "cube"},
        {"missing material", nullptr, R"({"type": "MeshRenderer", "material": "none"})", "none"},
        {"broken material", R"({"color": 3})", R"({"type": "MeshRenderer", "material": "m"})",
         "materials/m.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A file written here stays in the folder for the cases that follow; the only case that
        // writes one is the last.
        if (c.material)
            folder.write("materials/m.json", c.material);
        try {
            load(std::string(R"({"name": "A", "components": [)") + c.component + "]}");
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& e) {
            // The type of the exception is left open; what counts is that its text names the mesh,
            // the material or the file at fault.
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

// --- procedural motion

TEST(AnimatedPose, StatesReadAtAGlance) {
    struct Case {
        const char* state;
        float time;
        Vec3 translation, euler;
    };
    // Read in pairs, the rows give the rules. "Run" and "run" are the same state, raised by 0.1 at
    // 0.25 and back down at 0.5. An attack is furthest forward halfway and back at 1. Falling dead
    // is at 45 degrees at 0.5 and stays at 90 long after. An unknown or empty state gives no
    // offset.
    const std::vector<Case> cases = {
        {"Run", 0.25f, {0, 0.1f, 0}, {8, 0, 0}},   {"run", 0.5f, {0, 0, 0}, {8, 0, 0}},
        {"Attack", 0.5f, {0, 0, 0.3f}, {0, 0, 0}}, {"Attack", 1.0f, {0, 0, 0}, {0, 0, 0}},
        {"Jump", 0.5f, {0, 0.5f, 0}, {0, 0, 0}},   {"Dead", 0.5f, {0, 0, 0}, {-45, 0, 0}},
        {"Die", 3.0f, {0, 0, 0}, {-90, 0, 0}},     {"Fall", 2.0f, {0, -0.5f, 0}, {0, 0, 0}},
        {"Block", 0.3f, {0, 0, 0}, {-15, 0, 0}},   {"Hit", 0.5f, {0, 0, -0.15f}, {0, 0, 0}},
        {"Celebrate", 0.5f, {0, 0, 0}, {0, 0, 0}}, {"", 0.5f, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.time));
        const PoseOffset pose = animatedPose(c.state, c.time);
        for (int i = 0; i < 3; ++i) {
            // Positions get a tighter margin than angles, whose values in degrees are far larger.
            EXPECT_NEAR(pose.translation[i], c.translation[i], 1e-4f) << "axis " << i;
            EXPECT_NEAR(pose.eulerDegrees[i], c.euler[i], 1e-3f) << "axis " << i;
        }
    }
}

TEST(AnimatedPose, TippingOverBackwardsTurnsTheTopTowardsMinusZ) {
    // At time 1 the turn is the full -90 degrees about x, which takes the point (0, 1, 0) to (0,
    // 0, -1). A matrix with the opposite sign of rotation would pass the angle checks above but
    // put the point at z = +1 here.
    const Vec4 top = animatedPose("dead", 1).matrix() * Vec4(0, 1, 0, 1);
    EXPECT_NEAR(top.y, 0, 1e-4f);
    EXPECT_NEAR(top.z, -1, 1e-4f);
}

} // namespace
} // namespace tp
