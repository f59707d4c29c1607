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
#include <platform/render/screen_bounds.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <optional>
#include <utility>
#include <vector>

namespace tp {

namespace {

// Turns the live scene into a flat record of draws, compares it with the record behind the kept
// frame, and redraws only when something differs. Scene gathers the components, a Pass for each
// camera appends its meshes and particle quads, changedArea finds the rectangle that differs, and
// Drawing replays the record cut to it. Passes hold only counts into the shared mesh list and quad
// buffer, so recording and replaying must walk both in the same order. After a drawing the two
// records swap, so drawn_ keeps describing what the frame target holds.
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

// Corners arrive in world space, already turned to the camera when the quads were added, so there
// is no model matrix and no lighting here.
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

// The keys of the renderer's mesh map. The constructor dereferences primitiveMesh for each without
// a check, so a name added here must be one that function knows.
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
        // The nearest animator decides alone: when it is disabled or has no state, the object
        // stays where its transform puts it, and animators further up are not asked.
        if (!animator->isActiveAndEnabled() || animator->currentStateName().empty())
            return model;
        const Mat4 anchor = o->transform().localToWorld();
        // A placement with a zero scale has no inverse, and the product below would fill with
        // infinities.
        if (std::abs(glm::determinant(anchor)) < 1e-12f)
            return model;
        const PoseOffset pose =
            animatedPose(animator->currentStateName(), animator->normalizedTime());
        // Read from the right: the object goes to the world, into the animator's axes, through the
        // pose, and back out. With the animator at x = 5 and the object at x = 7, a pose that
        // doubles sizes sees the object at 2, moves it to 4, and it is drawn at x = 9.
        return anchor * pose.matrix() * glm::inverse(anchor) * model;
    }
    return model;
}

} // namespace

// What one frame draws, gathered from the live scene tree in scene order. Kept by the renderer
// so its lists keep their room from frame to frame.
struct SceneRenderer::Scene {
    // Borrowed pointers, good only within the drawFrame that gathered them; the next one clears
    // and refills the lists before reading them.
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> meshes;
    std::vector<ParticleSystem*> particleSystems;
    const Light* light = nullptr;
    // A pass's sorting room.
    std::vector<const MeshRenderer*> opaque;
    std::vector<const MeshRenderer*> translucent;
    std::vector<ParticleView> particleViews;

    // The sorting lists are left alone here, because Pass::record empties them itself for each
    // camera.
    void clear() {
        cameras.clear();
        meshes.clear();
        particleSystems.clear();
        light = nullptr;
    }

    // Walks the tree depth first, an object's own components before its children, which gives the
    // scene order that ties and the choice of light rest on. Returning at an inactive object also
    // leaves out everything below it; that is how a parent's inactive state reaches its children,
    // as only activeSelf is tested.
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

// What a frame sends to GL, worked out before any of it is sent: a frame that would send what
// the last one sent is not drawn again.
struct SceneRenderer::Record {
    // Everything that decides how a mesh looks must be a field here. The defaulted comparison is
    // how a change is noticed, so a value sent to GL but not recorded could change without a
    // redraw. Floats compare exactly, so the smallest move counts.
    struct MeshDraw {
        const GlMesh* mesh;
        Mat4 model;
        Vec4 colour;
        uint32_t texture; // 0: none
        int32_t unlit;
        bool mirrored; // a mirroring scale turns the winding over
        bool translucent;

        friend bool operator==(const MeshDraw&, const MeshDraw&) = default;
    };
    // One camera's: its meshes, opaque first then translucent far to near, then its particles.
    struct PassDraw {
        Mat4 viewProjection;
        Vec3 toLight;
        Vec3 lightColour;
        Vec3 ambient;
        // How many entries of the shared mesh list belong to this pass; where they start follows
        // from the passes before. With counts 3 and 2, the second pass owns entries 3 and 4.
        // particleQuads works the same way on the quad buffer.
        int32_t meshCount;
        int32_t particleQuads;

        friend bool operator==(const PassDraw&, const PassDraw&) = default;
    };

    int32_t width = 0;
    int32_t height = 0;
    Color clear;
    std::vector<PassDraw> passes;
    std::vector<MeshDraw> meshes;
    std::optional<Mat4> canvasViewProjection; // world canvases' camera; none: not drawn

    // Leaves the size and clear colour as they were; drawFrame sets them straight after. After a
    // swap this object still holds an older frame's draws, which must go before recording.
    void clearAll() {
        passes.clear();
        meshes.clear();
        canvasViewProjection.reset();
    }
    friend bool operator==(const Record&, const Record&) = default;
};

// Works out what is drawn through one camera.
class SceneRenderer::Pass {
public:
    Pass(SceneRenderer& renderer, Scene& scene, const Camera& camera, float aspect)
        : r_(renderer), scene_(scene), camera_(camera), view_(cameraViewMatrix(camera)),
          viewProjection_(cameraProjectionMatrix(camera, aspect) * view_) {}

    void record(Record& record) {
        std::vector<const MeshRenderer*>& opaque = scene_.opaque;
        std::vector<const MeshRenderer*>& translucent = scene_.translucent;
        opaque.clear();
        translucent.clear();
        for (const MeshRenderer* mesh : scene_.meshes) {
            if (!camera_.cullingMask.contains(mesh->gameObject().layer()))
                continue;
            (mesh->shownColor().a < 1 ? translucent : opaque).push_back(mesh);
        }
        // Depth along the camera's view axis, taken at the object's origin. It grows away from the
        // camera, so the larger value is drawn first.
        auto depth = [&](const MeshRenderer* m) {
            return (view_ * Vec4(m->transform().position(), 1)).z;
        };
        // Blending depends on order, so far ones must come first; the stable sort leaves equal
        // depths in scene order.
        std::stable_sort(translucent.begin(), translucent.end(),
                         [&](auto* a, auto* b) { return depth(a) > depth(b); });

        // The values for a scene without a light: ambient 1 plus light 0 times any facing is 1, so
        // meshes show their own colour unshaded.
        Record::PassDraw pass{viewProjection_, {0, 1, 0}, {0, 0, 0}, {1, 1, 1}, 0, 0};
        if (scene_.light) {
            const Light& light = *scene_.light;
            // The light's forward is the way it shines, while the shader's dot product wants the
            // direction towards the light, hence the minus.
            pass.toLight = -glm::normalize(light.transform().forward());
            pass.lightColour = rgb(light.color) * light.intensity;
            pass.ambient = rgb(light.ambientColor);
        }
        // The count is taken as a difference, not from the two lists' sizes, because recordMesh
        // may leave a mesh out.
        const size_t before = record.meshes.size();
        for (const MeshRenderer* mesh : opaque)
            recordMesh(*mesh, false, record);
        for (const MeshRenderer* mesh : translucent)
            recordMesh(*mesh, true, record);
        pass.meshCount = static_cast<int32_t>(record.meshes.size() - before);
        pass.particleQuads = recordParticles();
        record.passes.push_back(pass);
    }

private:
    void recordMesh(const MeshRenderer& renderer, bool translucent, Record& record) {
        const auto found = r_.meshes_.find(renderer.mesh);
        if (found == r_.meshes_.end())
            return;
        const Mat4 model = drawnModel(renderer.gameObject());
        // The sign and size of the scale in one number. A scale of (1, 1, 0) gives 0 and is
        // skipped, which also keeps drawMesh from inverting a singular matrix; (-1, 1, 1) gives -1
        // and marks the draw as mirrored.
        const float determinant = glm::determinant(glm::mat3(model));
        if (std::abs(determinant) < 1e-12f)
            return; // flattened to nothing
        const Color c = renderer.shownColor();
        // glTextureOf may upload a picture at this point, so the context must be current while
        // recording, not just while drawing.
        record.meshes.push_back({found->second.get(), model, Vec4(c.r, c.g, c.b, c.a),
                                 r_.glTextureOf(renderer.shownTexture()), renderer.unlit() ? 1 : 0,
                                 determinant < 0, translucent});
    }

    // Each camera adds its own quads for the same particles, since they are built from that
    // camera's right and up. The return value is how many this pass added to the shared buffer.
    int32_t recordParticles() {
        ParticleQuads& quads = *r_.particleQuads_;
        const int32_t before = quads.count();
        const Vec3 right = camera_.transform().right();
        const Vec3 up = camera_.transform().up();
        for (const ParticleSystem* system : scene_.particleSystems) {
            if (!camera_.cullingMask.contains(system->gameObject().layer()))
                continue;
            system->particles(scene_.particleViews);
            for (const ParticleView& particle : scene_.particleViews)
                quads.add(particle, right, up);
        }
        return quads.count() - before;
    }

    SceneRenderer& r_;
    Scene& scene_;
    const Camera& camera_;
    // Must stay declared before viewProjection_: members are initialised in declaration order, and
    // the product reads view_.
    Mat4 view_;
    Mat4 viewProjection_;
};

// Sends a record to GL, for the whole frame or one part of it.
class SceneRenderer::Drawing {
public:
    Drawing(SceneRenderer& renderer, const Record& record, const std::optional<PixelRect>& part)
        : r_(renderer), width_(record.width), height_(record.height), part_(part) {}

    // The mesh and quad positions run on across the passes, matching the order in which Pass
    // recorded them.
    void draw(const Record& record) {
        int32_t mesh = 0;
        int32_t quad = 0;
        for (size_t i = 0; i < record.passes.size(); ++i) {
            if (i > 0)
                glClear(GL_DEPTH_BUFFER_BIT);
            const Record::PassDraw& pass = record.passes[i];
            // Uniforms belong to a program, and either one may draw the pass's meshes, so both get
            // the camera and light.
            setPassUniforms(*r_.plainProgram_, pass);
            setPassUniforms(*r_.texturedProgram_, pass);
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            bool blending = false;
            for (int32_t end = mesh + pass.meshCount; mesh < end; ++mesh) {
                const Record::MeshDraw& draw = record.meshes[static_cast<size_t>(mesh)];
                // Translucent draws come last in a pass, so the state switches at most once. With
                // depth writes off they are still hidden by opaque meshes but do not hide what is
                // blended after them.
                if (draw.translucent && !blending) {
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    glDepthMask(GL_FALSE);
                    blending = true;
                }
                // A mesh that is not shown still uses up its place in the list, so the next pass
                // starts at the right entry.
                if (shows(pass, draw))
                    drawMesh(draw);
            }
            // Particles need the same blending state, which the loop has not set when the pass had
            // no translucent mesh.
            if (!blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            drawParticles(pass, quad);
            quad += pass.particleQuads;
            // glClear obeys the depth mask: left off, the next pass's depth clear would do
            // nothing.
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
    }

private:
    // A mesh wholly outside the part drawn would leave nothing there; the driver need not shade
    // its vertices to find that out.
    bool shows(const Record::PassDraw& pass, const Record::MeshDraw& draw) const {
        return !part_ ||
               !isEmpty(overlap(*part_, screenBounds(pass.viewProjection * draw.model,
                                                     draw.mesh->boundsMin(), draw.mesh->boundsMax(),
                                                     width_, height_)));
    }

    void setPassUniforms(const GlProgram& p, const Record::PassDraw& pass) {
        p.use();
        p.set("uViewProjection", pass.viewProjection);
        p.set("uToLight", pass.toLight);
        p.set("uLightColor", pass.lightColour);
        p.set("uAmbient", pass.ambient);
        p.set("uTexture", 0);
        inUse_ = &p;
    }

    void drawMesh(const Record::MeshDraw& draw) {
        const GlProgram& p = draw.texture != 0 ? *r_.texturedProgram_ : *r_.plainProgram_;
        if (inUse_ != &p) {
            p.use();
            inUse_ = &p;
        }
        p.set("uModel", draw.model);
        // The inverse transpose keeps normals square to stretched surfaces. Under a scale of (2,
        // 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0) before the shader makes it unit length
        // again.
        p.set("uNormalMatrix", Mat4(glm::transpose(glm::inverse(glm::mat3(draw.model)))));
        p.set("uColor", draw.colour);
        p.set("uUnlit", draw.unlit);
        if (draw.texture != 0) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, draw.texture);
        }
        // A mirrored model turns clockwise triangles anticlockwise on screen, and culling would
        // remove the outside faces. The usual winding is put back for the next draw.
        glFrontFace(draw.mirrored ? GL_CCW : GL_CW);
        draw.mesh->draw();
        glFrontFace(GL_CW);
    }

    void drawParticles(const Record::PassDraw& pass, int32_t firstQuad) {
        if (pass.particleQuads == 0)
            return;
        r_.particleProgram_->use();
        inUse_ = r_.particleProgram_.get();
        r_.particleProgram_->set("uViewProjection", pass.viewProjection);
        // Without culling a quad shows whichever way its corners wind.
        glDisable(GL_CULL_FACE);
        r_.particleQuads_->draw(firstQuad, pass.particleQuads);
        glEnable(GL_CULL_FACE);
    }

    SceneRenderer& r_;
    int32_t width_;
    int32_t height_;
    std::optional<PixelRect> part_;
    const GlProgram* inUse_ = nullptr;
};

SceneRenderer::SceneRenderer(Engine& engine, GlContext& gl) : engine_(engine), gl_(gl) {
    gl_.makeCurrent();
    // GLSL wants the version line before anything else, so the define that picks the textured
    // variant goes between it and the shared source.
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
    record_ = std::make_unique<Record>();
    drawn_ = std::make_unique<Record>();
}

SceneRenderer::~SceneRenderer() {
    // Every GL object goes while its context is current.
    gl_.makeCurrent();
    // These are bare GL names with no owning object, so they must be deleted by hand.
    for (const auto& [texture, cached] : textures_)
        glDeleteTextures(1, &cached.name);
    frame_.reset();
    particleQuads_.reset();
    meshes_.clear();
    particleProgram_.reset();
    texturedProgram_.reset();
    plainProgram_.reset();
}

// The cache goes by the texture's address, so pixels changed after the first use are not uploaded
// again. A missing or empty picture gives 0, which makes drawMesh take the plain program.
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
    // Clamping stops linear filtering at u or v near 0 and 1 from mixing in the opposite edge of
    // the picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_.emplace(texture, CachedTexture{name});
    return name;
}

void SceneRenderer::render() {
    gl_.makeCurrent();
    // Without a game area drawFrame shows its frame itself; with one it only draws, and the copy
    // to the window is made here.
    if (!gameArea_) {
        drawFrame(gl_.drawableWidth(), gl_.drawableHeight());
        return;
    }
    drawFrame(gameArea_->width, gameArea_->height);
    presentLastFrame();
}

void SceneRenderer::presentLastFrame() {
    gl_.makeCurrent();
    // Before the first frame there is nothing to copy.
    if (frame_->width() <= 0)
        return;
    // Widened before multiplying, so the product is worked out in 64 bits.
    const auto pixels = [](const PixelRect& r) { return int64_t{r.width} * r.height; };
    if (!gameArea_) {
        frame_->presentToWindow();
        pixelsCopiedToWindow_ += pixels({0, 0, frame_->width(), frame_->height()});
        return;
    }
    const WindowPlacement placement{*gameArea_, gl_.drawableWidth(), gl_.drawableHeight()};
    const std::optional<PixelRect> part =
        damage_.toCopy(gl_.swaps(), gl_.backBufferAge(), placement);
    // When the kept frame is not the game area's size its pixels do not map one to one onto the
    // window, so a partial copy cannot be used and the whole area is copied.
    const bool scaled =
        gameArea_->width != frame_->width() || gameArea_->height != frame_->height();
    // No value in part means the whole area has to be copied; an empty rectangle means the back
    // buffer already has it, and neither branch runs.
    if (!part || scaled) {
        frame_->presentToWindow(*gameArea_, placement.windowWidth, placement.windowHeight);
        pixelsCopiedToWindow_ += pixels(*gameArea_);
    } else if (!isEmpty(*part)) {
        frame_->presentPartToWindow(*gameArea_, *part);
        pixelsCopiedToWindow_ += pixels(*part);
    }
}

void SceneRenderer::drawFrame(int32_t width, int32_t height) {
    // Leaves the kept frame and both records untouched, so a window without area costs nothing and
    // also avoids a division by zero in the aspect.
    if (width <= 0 || height <= 0) {
        stats_ = {};
        return;
    }
    Scene& scene = *scene_;
    scene.clear();
    for (const GameObject* root : engine_.roots())
        scene.gather(*root);
    std::stable_sort(scene.cameras.begin(), scene.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    Record& record = *record_;
    record.clearAll();
    record.width = width;
    record.height = height;
    record.clear =
        scene.cameras.empty() ? Color{0, 0, 0, 1} : scene.cameras.front()->backgroundColor;
    // Must come before the passes, which append to this buffer and count from its current size.
    particleQuads_->clear();
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    for (Camera* camera : scene.cameras)
        Pass(*this, scene, *camera, aspect).record(record);
    if (painter_) {
        const Camera* main = Camera::main();
        // The main camera may be missing, or not gathered because it is inactive. A null one is
        // never in the list, so the first drawn camera then stands in.
        const bool mainDrawn =
            std::find(scene.cameras.begin(), scene.cameras.end(), main) != scene.cameras.end();
        const Camera* canvasCamera =
            mainDrawn ? main : (scene.cameras.empty() ? nullptr : scene.cameras.front());
        if (canvasCamera)
            record.canvasViewProjection =
                cameraProjectionMatrix(*canvasCamera, aspect) * cameraViewMatrix(*canvasCamera);
    }

    const PixelRect changed = changedArea(record);
    if (isEmpty(changed)) {
        // No swap here: drawn_ goes on describing the last real drawing. A mesh that moved out of
        // view is thus still compared with the place it had then.
        ++framesShownAgain_; // the kept frame already shows it
    } else {
        drawRecord(record, changed);
        // Only once the frame is drawn does its record become the one to compare with; the old one
        // is reused for the next frame.
        std::swap(record_, drawn_);
        damage_.frameChanged(gl_.swaps(), changed);
    }
    if (!gameArea_)
        presentLastFrame();
}

PixelRect SceneRenderer::changedArea(const Record& now) {
    const Record& before = *drawn_;
    const PixelRect whole{0, 0, now.width, now.height};
    // Asked every frame: the painter gathers its canvases for the paints that follow.
    const bool canvasesSame =
        !painter_ ||
        painter_->unchanged(now.canvasViewProjection ? &*now.canvasViewProjection : nullptr,
                            now.width, now.height);
    // Equal passes also mean equal mesh counts, which is what lets the loop below index both mesh
    // lists with one position. At the first frame the target's size differs, so everything is
    // drawn.
    const bool sameFrame = frame_->width() == now.width && frame_->height() == now.height &&
                           now.clear == before.clear && now.passes == before.passes &&
                           now.canvasViewProjection == before.canvasViewProjection &&
                           particleQuads_->sameAsUploaded();
    if (!sameFrame || !canvasesSame)
        return whole;
    // The same draws in the same order but for some meshes' places and looks: the frame only
    // changes where those were or are.
    PixelRect changed;
    size_t at = 0;
    for (const Record::PassDraw& pass : now.passes)
        for (int32_t i = 0; i < pass.meshCount; ++i, ++at) {
            const Record::MeshDraw& was = before.meshes[at];
            const Record::MeshDraw& is = now.meshes[at];
            if (was == is)
                continue;
            // Both places need drawing: the old one to uncover what was behind, the new one to
            // show the mesh. Moving from x 10..20 to 30..40 gives one rectangle over 10..40. One
            // camera matrix serves both, as the passes are equal.
            for (const Record::MeshDraw* draw : {&was, &is})
                changed =
                    unite(changed,
                          screenBounds(pass.viewProjection * draw->model, draw->mesh->boundsMin(),
                                       draw->mesh->boundsMax(), now.width, now.height));
        }
    return changed;
}

void SceneRenderer::drawRecord(const Record& record, const PixelRect& area) {
    stats_ = {};
    stats_.cameras = static_cast<int32_t>(record.passes.size());
    // Counts recorded draws, including those that Drawing skips for lying outside the area.
    stats_.meshes = static_cast<int32_t>(record.meshes.size());
    stats_.particles = particleQuads_->count();
    stats_.area = area;
    frame_->bind(record.width, record.height);
    glViewport(0, 0, record.width, record.height);
    // Drawn only where it changed, the rest of the kept frame is as the whole drawing would leave
    // it: the same draws in the same order, cut to the area.
    const bool part = !(area == PixelRect{0, 0, record.width, record.height});
    // The scissor cuts clears as well as draws, so the clear below leaves the rest of the kept
    // frame alone.
    if (part) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.x, area.y, area.width, area.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // All the state the drawing relies on is set afresh, because the canvas painter may have
    // changed it. The colour and depth masks must be on before glClear, which obeys them.
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // left-handed: front faces wind clockwise on screen
    glClearColor(record.clear.r, record.clear.g, record.clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // Every pass's quads go up at once, before Drawing draws ranges of them. changedArea later
    // asks whether the quads still match this upload.
    particleQuads_->upload();
    Drawing(*this, record, part ? std::optional<PixelRect>(area) : std::nullopt).draw(record);
    glBindVertexArray(0);

    if (painter_) {
        // The painter gets the same limit as the meshes, then loses it again so that it does not
        // carry over to later paints.
        painter_->limitTo(part ? std::optional<PixelRect>(area) : std::nullopt);
        if (record.canvasViewProjection)
            painter_->paintWorldSpace(*record.canvasViewProjection);
        painter_->paintScreenSpace(record.width, record.height);
        painter_->limitTo(std::nullopt);
    }
    // Switched off so the cut does not reach later work on this context.
    glDisable(GL_SCISSOR_TEST);
    ++(part ? framesDrawnInPart_ : framesDrawn_);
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
    // Four bytes become three for each pixel: a 2 x 2 frame of 16 bytes needs 12.
    image.pixels.reserve(frame.pixels.size() / 4 * 3);
    for (size_t i = 0; i + 3 < frame.pixels.size(); i += 4)
        image.pixels.insert(image.pixels.end(), frame.pixels.begin() + static_cast<ptrdiff_t>(i),
                            frame.pixels.begin() + static_cast<ptrdiff_t>(i) + 3);
    return image;
}

SceneRenderer& installSceneRenderer(Engine& engine, GlContext& gl) {
    // A later call ignores its gl argument and returns the renderer made on the first context.
    if (SceneRenderer* existing = engine.system<SceneRenderer>())
        return *existing;
    return engine.addSystem<SceneRenderer>(engine, gl);
}

} // namespace tp
