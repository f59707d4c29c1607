// The scene renderer's frame: its shaders, cameras in order, meshes, particles and canvases.
#include <platform/animation/animator.h>
#include <platform/camera/camera.h>
#include <platform/core/component_kind.h>
#include <platform/core/game_object.h>
#include <platform/particles/particle_system.h>
#include <platform/render/animated_pose.h>
#include <platform/render/camera_matrices.h>
#include <platform/render/canvas_painter.h>
#include <platform/render/frame_target.h>
#include <platform/render/gl_context.h>
#include <platform/render/gl_mesh.h>
#include <platform/render/gl_program.h>
#include <platform/render/mesh_renderer.h>
#include <platform/render/particle_quads.h>
#include <platform/render/primitive_meshes.h>
#include <platform/render/scene_renderer.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <vector>

namespace tp {

namespace {

constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// After the version line of the two variants: a textured one, and a plain one that samples
// nothing and discards nothing, so the driver can test depth before shading it.
constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform int uUnlit;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 surface = uColor;
#ifdef TEXTURED
    // The picture's rows are stored from the top; v runs up.
    surface *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    // Cut-out pictures: their clear parts show what is behind.
    if (surface.a < 0.5)
        discard;
    surface.a = uColor.a;
#endif
    vec3 colour = surface.rgb;
    if (uUnlit == 0) {
        float facing = max(dot(normalize(vNormal), uToLight), 0.0);
        colour *= uAmbient + uLightColor * facing;
    }
    fragColor = vec4(colour, surface.a);
}
)";

constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

constexpr const char* kMeshNames[] = {"box", "sphere", "capsule", "cylinder", "plane", "quad"};

Vec3 rgb(Color c) {
    return {c.r, c.g, c.b};
}

// The drawn placement: the object's, moved by the pose of the nearest animator above it (or
// on it) in that animator's axes.
Mat4 drawnModel(const GameObject& object) {
    const Mat4 model = object.transform().localToWorld();
    for (const GameObject* o = &object; o; o = o->parent()) {
        const Animator* animator = o->getComponent<Animator>();
        if (!animator)
            continue;
        if (!animator->isActiveAndEnabled() || animator->currentStateName().empty())
            return model;
        const Mat4 anchor = o->transform().localToWorld();
        if (std::abs(glm::determinant(anchor)) < 1e-12f)
            return model;
        const PoseOffset pose =
            animatedPose(animator->currentStateName(), animator->normalizedTime());
        return anchor * pose.matrix() * glm::inverse(anchor) * model;
    }
    return model;
}

} // namespace

// What one frame draws, gathered from the live scene tree in scene order. Kept by the renderer
// so its lists keep their room from frame to frame.
struct SceneRenderer::Scene {
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> meshes;
    std::vector<ParticleSystem*> particleSystems;
    const Light* light = nullptr;
    // A pass's sorting room.
    std::vector<const MeshRenderer*> opaque;
    std::vector<const MeshRenderer*> translucent;
    std::vector<ParticleView> particleViews;

    void clear() {
        cameras.clear();
        meshes.clear();
        particleSystems.clear();
        light = nullptr;
    }

    void gather(const GameObject& object) {
        if (!object.isAlive() || !object.activeSelf())
            return;
        for (const auto& component : object.components()) {
            if (!component->isAlive() || !component->enabled())
                continue;
            Component* c = component.get();
            if (detail::isA<Camera>(*c))
                cameras.push_back(static_cast<Camera*>(c));
            else if (detail::isA<MeshRenderer>(*c))
                meshes.push_back(static_cast<MeshRenderer*>(c));
            else if (detail::isA<ParticleSystem>(*c))
                particleSystems.push_back(static_cast<ParticleSystem*>(c));
            else if (!light && detail::isA<Light>(*c))
                light = static_cast<const Light*>(c);
        }
        for (const auto& child : object.children())
            gather(*child);
    }
};

// Drawing through one camera.
class SceneRenderer::Pass {
public:
    Pass(SceneRenderer& renderer, Scene& scene, const Camera& camera, float aspect)
        : r_(renderer), scene_(scene), camera_(camera), view_(cameraViewMatrix(camera)),
          viewProjection_(cameraProjectionMatrix(camera, aspect) * view_) {}

    void draw() {
        std::vector<const MeshRenderer*>& opaque = scene_.opaque;
        std::vector<const MeshRenderer*>& translucent = scene_.translucent;
        opaque.clear();
        translucent.clear();
        for (const MeshRenderer* mesh : scene_.meshes) {
            if (!camera_.cullingMask.contains(mesh->gameObject().layer()))
                continue;
            (mesh->shownColor().a < 1 ? translucent : opaque).push_back(mesh);
        }
        auto depth = [&](const MeshRenderer* m) {
            return (view_ * Vec4(m->transform().position(), 1)).z;
        };
        std::stable_sort(translucent.begin(), translucent.end(),
                         [&](auto* a, auto* b) { return depth(a) > depth(b); });

        setPassUniforms(*r_.plainProgram_);
        setPassUniforms(*r_.texturedProgram_);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        for (const MeshRenderer* mesh : opaque)
            drawMesh(*mesh);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const MeshRenderer* mesh : translucent)
            drawMesh(*mesh);
        drawParticles();
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

private:
    void setPassUniforms(const GlProgram& p) {
        p.use();
        p.set("uViewProjection", viewProjection_);
        if (scene_.light) {
            const Light& light = *scene_.light;
            p.set("uToLight", -glm::normalize(light.transform().forward()));
            p.set("uLightColor", rgb(light.color) * light.intensity);
            p.set("uAmbient", rgb(light.ambientColor));
        } else {
            p.set("uToLight", Vec3(0, 1, 0));
            p.set("uLightColor", Vec3(0, 0, 0));
            p.set("uAmbient", Vec3(1, 1, 1));
        }
        p.set("uTexture", 0);
        inUse_ = &p;
    }

    const GlProgram& useProgramFor(uint32_t texture) {
        const GlProgram& p = texture != 0 ? *r_.texturedProgram_ : *r_.plainProgram_;
        if (inUse_ != &p) {
            p.use();
            inUse_ = &p;
        }
        return p;
    }

    void drawMesh(const MeshRenderer& renderer) {
        const auto found = r_.meshes_.find(renderer.mesh);
        if (found == r_.meshes_.end())
            return;
        const Mat4 model = drawnModel(renderer.gameObject());
        const float determinant = glm::determinant(Mat3(model));
        if (std::abs(determinant) < 1e-12f)
            return; // flattened to nothing
        const uint32_t texture = r_.glTextureOf(renderer.shownTexture());
        const GlProgram& p = useProgramFor(texture);
        p.set("uModel", model);
        p.set("uNormalMatrix", Mat4(glm::transpose(glm::inverse(Mat3(model)))));
        const Color c = renderer.shownColor();
        p.set("uColor", Vec4(c.r, c.g, c.b, c.a));
        p.set("uUnlit", static_cast<int32_t>(renderer.unlit() ? 1 : 0));
        if (texture != 0) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        // A mirroring scale turns the winding over.
        glFrontFace(determinant < 0 ? GL_CCW : GL_CW);
        found->second->draw();
        glFrontFace(GL_CW);
        ++r_.stats_.meshes;
    }

    void drawParticles() {
        ParticleQuads& quads = *r_.particleQuads_;
        quads.clear();
        const Vec3 right = camera_.transform().right();
        const Vec3 up = camera_.transform().up();
        for (const ParticleSystem* system : scene_.particleSystems) {
            if (!camera_.cullingMask.contains(system->gameObject().layer()))
                continue;
            system->particles(scene_.particleViews);
            for (const ParticleView& particle : scene_.particleViews)
                quads.add(particle, right, up);
        }
        if (quads.count() == 0)
            return;
        r_.particleProgram_->use();
        inUse_ = r_.particleProgram_.get();
        r_.particleProgram_->set("uViewProjection", viewProjection_);
        glDisable(GL_CULL_FACE);
        quads.draw();
        glEnable(GL_CULL_FACE);
        r_.stats_.particles += quads.count();
    }

    using Mat3 = glm::mat3;

    SceneRenderer& r_;
    Scene& scene_;
    const Camera& camera_;
    Mat4 view_;
    Mat4 viewProjection_;
    const GlProgram* inUse_ = nullptr;
};

SceneRenderer::SceneRenderer(Engine& engine, GlContext& gl) : engine_(engine), gl_(gl) {
    gl_.makeCurrent();
    const std::string version = "#version 330 core\n";
    plainProgram_ = std::make_unique<GlProgram>("scene mesh", kMeshVertex, version + kMeshFragment);
    texturedProgram_ = std::make_unique<GlProgram>("scene textured mesh", kMeshVertex,
                                                   version + "#define TEXTURED\n" + kMeshFragment);
    particleProgram_ =
        std::make_unique<GlProgram>("scene particles", kParticleVertex, kParticleFragment);
    for (const char* name : kMeshNames)
        meshes_.emplace(name, std::make_unique<GlMesh>(*primitiveMesh(name)));
    particleQuads_ = std::make_unique<ParticleQuads>();
    frame_ = std::make_unique<FrameTarget>();
    scene_ = std::make_unique<Scene>();
}

SceneRenderer::~SceneRenderer() {
    // Every GL object goes while its context is current.
    gl_.makeCurrent();
    for (const auto& [texture, cached] : textures_)
        glDeleteTextures(1, &cached.name);
    frame_.reset();
    particleQuads_.reset();
    meshes_.clear();
    particleProgram_.reset();
    texturedProgram_.reset();
    plainProgram_.reset();
}

uint32_t SceneRenderer::glTextureOf(const Texture* texture) {
    if (!texture || texture->image.width <= 0)
        return 0;
    if (const auto found = textures_.find(texture); found != textures_.end())
        return found->second.name;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->image.width, texture->image.height, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, texture->image.pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_.emplace(texture, CachedTexture{name});
    return name;
}

void SceneRenderer::render() {
    gl_.makeCurrent();
    if (!gameArea_) {
        drawFrame(gl_.drawableWidth(), gl_.drawableHeight());
        return;
    }
    drawFrame(gameArea_->width, gameArea_->height);
    presentLastFrame();
}

void SceneRenderer::presentLastFrame() {
    gl_.makeCurrent();
    if (frame_->width() <= 0)
        return;
    if (gameArea_)
        frame_->presentToWindow(*gameArea_, gl_.drawableWidth(), gl_.drawableHeight());
    else
        frame_->presentToWindow();
}

void SceneRenderer::drawFrame(int32_t width, int32_t height) {
    stats_ = {};
    if (width <= 0 || height <= 0)
        return;
    Scene& scene = *scene_;
    scene.clear();
    for (const GameObject* root : engine_.roots())
        scene.gather(*root);
    std::stable_sort(scene.cameras.begin(), scene.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    frame_->bind(width, height);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // left-handed: front faces wind clockwise on screen

    const Color clear =
        scene.cameras.empty() ? Color{0, 0, 0, 1} : scene.cameras.front()->backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    for (size_t i = 0; i < scene.cameras.size(); ++i) {
        if (i > 0)
            glClear(GL_DEPTH_BUFFER_BIT);
        Pass(*this, scene, *scene.cameras[i], aspect).draw();
        ++stats_.cameras;
    }
    glBindVertexArray(0);

    if (painter_) {
        const Camera* main = Camera::main();
        const bool mainDrawn =
            std::find(scene.cameras.begin(), scene.cameras.end(), main) != scene.cameras.end();
        const Camera* canvasCamera =
            mainDrawn ? main : (scene.cameras.empty() ? nullptr : scene.cameras.front());
        if (canvasCamera)
            painter_->paintWorldSpace(cameraProjectionMatrix(*canvasCamera, aspect) *
                                      cameraViewMatrix(*canvasCamera));
        painter_->paintScreenSpace(width, height);
    }
    if (!gameArea_)
        frame_->presentToWindow();
}

RgbaImage SceneRenderer::lastFrame() const {
    gl_.makeCurrent();
    return frame_->read();
}

bool SceneRenderer::savePng(const std::filesystem::path& file) {
    const RgbaImage image = lastFrame();
    return image.width > 0 && writePng(file, image);
}

RgbImage SceneRenderer::lastFrameRgb() {
    const RgbaImage frame = lastFrame();
    RgbImage image;
    image.width = frame.width;
    image.height = frame.height;
    image.pixels.reserve(frame.pixels.size() / 4 * 3);
    for (size_t i = 0; i + 3 < frame.pixels.size(); i += 4)
        image.pixels.insert(image.pixels.end(), frame.pixels.begin() + static_cast<ptrdiff_t>(i),
                            frame.pixels.begin() + static_cast<ptrdiff_t>(i) + 3);
    return image;
}

SceneRenderer& installSceneRenderer(Engine& engine, GlContext& gl) {
    if (SceneRenderer* existing = engine.system<SceneRenderer>())
        return *existing;
    return engine.addSystem<SceneRenderer>(engine, gl);
}

} // namespace tp
