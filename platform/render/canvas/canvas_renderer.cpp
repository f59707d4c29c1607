// Painting canvases with GL: images, cached label textures, clipping and canvas order.
#include <platform/core/component_kind.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/core/transform.h>
#include <platform/render/canvas/canvas_renderer.h>
#include <platform/render/canvas/font_file.h>
#include <platform/render/canvas/gl_texture.h>
#include <platform/render/canvas/image_geometry.h>
#include <platform/render/canvas/render_canvas.h>
#include <platform/render/canvas/sprite_asset.h>
#include <platform/render/canvas/text_spans.h>
#include <platform/render/canvas/ui_quad_drawer.h>
#include <platform/ui/ui_layout.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>

namespace tp {

namespace {

// Labels not drawn for this many paints lose their texture (a changing score would pile up).
constexpr uint64_t kLabelFrames = 120;
// World-space canvas units are usually tiny; labels there are drawn at least this many pixels
// high so they stay readable when the camera comes close.
constexpr float kWorldLabelPixels = 32;

std::filesystem::path chosenFont(const CanvasRendererOptions& options) {
    return options.fontFile.empty() ? findUiFont() : options.fontFile;
}

// Walks all the way up and lets later finds replace earlier ones, so the result is the topmost
// enabled canvas. Disabled ancestors are passed over, and with no enabled ancestor the canvas
// itself is returned.
const Canvas* rootCanvasOf(const Canvas* canvas) {
    const Canvas* root = canvas;
    for (GameObject* p = canvas->gameObject().parent(); p; p = p->parent())
        p->eachComponent<Canvas>([&](const Canvas& c) {
            if (c.enabled())
                root = &c;
        });
    return root;
}

// Whether a mask or viewport clips the item; the draw list gives the item's own rectangle
// as its clip otherwise.
bool isClipped(const UiDrawItem& item) {
    return !(item.clip == item.screenRect);
}

// The scissor box for a clip rectangle; none when nothing of it is left.
std::optional<PixelRect> scissorFor(Rect clip, Vec2 targetScale) {
    clip.min *= targetScale;
    clip.max *= targetScale;
    // Edges are rounded, not the size, so two clips that share an edge still meet: 10.4 to 20.6
    // becomes 10 to 21, a width of 11. Only the lower edges are clamped, since a scissor box may
    // reach past the target but a clip starting at -10 must lose those 10 pixels from its width.
    const auto x0 = static_cast<int32_t>(std::max(0.0f, std::round(clip.min.x)));
    const auto y0 = static_cast<int32_t>(std::max(0.0f, std::round(clip.min.y)));
    const auto x1 = static_cast<int32_t>(std::round(clip.max.x));
    const auto y1 = static_cast<int32_t>(std::round(clip.max.y));
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

LineJustify justifyOf(TextAlignment alignment) {
    // The alignments run in rows of three, so the remainder is the column and rowOf's quotient the
    // row: value 5 is column 2, row 1. Both enums must keep their order for the cast to hold.
    return static_cast<LineJustify>(static_cast<int32_t>(alignment) % 3);
}

// 0 upper, 1 middle, 2 lower.
int32_t rowOf(TextAlignment alignment) {
    return static_cast<int32_t>(alignment) / 3;
}

// What, besides the text, decides a label's pixels and so its cache entry. The drawn colour's
// alpha is left out because addText applies it when drawing, so a fading label keeps one texture.
// Colours are kept as whole thousandths, so differences too small to see do not make new textures.
CanvasRenderer::LabelLook lookOf(const Text& text, Color drawn, const TextRequest& request) {
    const auto thousandths = [](float v) { return static_cast<int32_t>(std::lround(v * 1000)); };
    const Color& o = request.outlineColor;
    return {request.pixelSize,
            request.wrapWidth,
            static_cast<int32_t>(request.justify),
            request.outline,
            text.richText(),
            {thousandths(drawn.r), thousandths(drawn.g), thousandths(drawn.b), thousandths(o.r),
             thousandths(o.g), thousandths(o.b), thousandths(o.a)}};
}

} // namespace

CanvasRenderer::CanvasRenderer(Engine& engine, CanvasRendererOptions options)
    : engine_(engine), text_(chosenFont(options)) {
    registerRenderCanvas();
}

CanvasRenderer::~CanvasRenderer() = default;

// Looks are compared first, and the text only when they tie. Working on views lets addText search
// the cache without copying the label's string.
bool CanvasRenderer::LabelOrder::operator()(const LabelKeyView& a, const LabelKeyView& b) const {
    if (a.look != b.look)
        return a.look < b.look;
    return a.text < b.text;
}

CanvasPaintStats CanvasRenderer::stats() const {
    // Draw and vertex upload counts live in the drawer, the texture and label counts here; until a
    // drawer exists its two counts are whatever stats_ holds.
    CanvasPaintStats shown = stats_;
    if (drawer_) {
        shown.draws = drawer_->counts().draws;
        shown.vertexUploads = drawer_->counts().vertexUploads;
    }
    return shown;
}

UiQuadDrawer& CanvasRenderer::drawer() {
    // Made on first use, not in the constructor, so a renderer can exist before anything is
    // gathered.
    if (!drawer_)
        drawer_ = std::make_unique<UiQuadDrawer>();
    return *drawer_;
}

void CanvasRenderer::gatherScreen(int32_t width, int32_t height) {
    // The clock for label ages. It moves once per screen gather, so a check by unchanged followed
    // by a paint of the same size counts as one.
    ++frame_;
    // Layout placed the elements on the engine's screen; a target of another size (a high-DPI
    // drawable) shows the same picture stretched.
    Vec2 layoutScreen{static_cast<float>(engine_.input().screenWidth()),
                      static_cast<float>(engine_.input().screenHeight())};
    // Without a screen size from the engine the target's own size is used, which gives a scale of
    // 1 and avoids dividing by zero.
    if (layoutScreen.x <= 0 || layoutScreen.y <= 0)
        layoutScreen = {static_cast<float>(width), static_cast<float>(height)};
    // A 1600 by 1200 target over an 800 by 600 layout gives a scale of 2 in both directions.
    targetScale_ = Vec2(static_cast<float>(width), static_cast<float>(height)) / layoutScreen;
    // Screen canvases ignore their elements' depth.
    Mat4 flatten(1.0f);
    // Zeroing z keeps elements placed far forward or back from being cut by the -1 to 1 depth
    // range of the projection.
    flatten[2][2] = 0;
    gather(false, glm::ortho(0.0f, layoutScreen.x, 0.0f, layoutScreen.y, -1.0f, 1.0f) * flatten);
    // The stretch applies only while screen canvases are gathered; world canvases are gathered at
    // a scale of 1.
    targetScale_ = {1, 1};
    screenGatheredAt_ = std::pair{width, height};
}

// Gathers without drawing and leaves the result for the paint calls to reuse. Neither gather is
// skipped when the first differs, so both lists are ready. Nothing on the canvases should change
// between this call and the paints, or they would draw the older picture.
bool CanvasRenderer::unchanged(const Mat4* worldViewProjection, int32_t width, int32_t height) {
    bool same = true;
    if (worldViewProjection) {
        gather(true, *worldViewProjection);
        worldGatheredFor_ = *worldViewProjection;
        same = drawer().sameAsDrawn(UiQuadDrawer::Paint::World);
    }
    gatherScreen(width, height);
    return same && drawer().sameAsDrawn(UiQuadDrawer::Paint::Screen);
}

void CanvasRenderer::paintScreenSpace(int32_t width, int32_t height) {
    // An empty screenGatheredAt_ differs from any size, so a paint with no matching gather before
    // it makes its own.
    if (screenGatheredAt_ != std::pair{width, height})
        gatherScreen(width, height);
    // A gather serves one paint; without this the next paint at the same size would show the old
    // list.
    screenGatheredAt_.reset();
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    drawer().draw(UiQuadDrawer::Paint::Screen, limit_ ? &*limit_ : nullptr);
    // A label last used at frame 10 survives through frame 130 and is dropped at 131.
    std::erase_if(labels_,
                  [&](const auto& entry) { return entry.second.lastUsed + kLabelFrames < frame_; });
}

void CanvasRenderer::paintWorldSpace(const Mat4& viewProjection) {
    // The gathered vertices depend on the matrix, so the list is reused only when it is exactly
    // the same.
    if (worldGatheredFor_ != viewProjection)
        gather(true, viewProjection);
    worldGatheredFor_.reset();
    glEnable(GL_DEPTH_TEST);
    // Equal depths must pass, or later elements on the same plane would be rejected.
    glDepthFunc(GL_LEQUAL);
    // Elements of one canvas share a plane; draw order, not depth, stacks them.
    glDepthMask(GL_FALSE);
    drawer().draw(UiQuadDrawer::Paint::World, limit_ ? &*limit_ : nullptr);
    // Depth writes must come back on: glClear obeys the mask too, so the next depth clear would
    // otherwise do nothing.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void CanvasRenderer::gather(bool worldSpace, const Mat4& projection) {
    // The list is begun before the layout is looked up, so it is started even when there is no
    // layout to fill it.
    drawer().begin(worldSpace ? UiQuadDrawer::Paint::World : UiQuadDrawer::Paint::Screen);
    const auto* layout = engine_.system<UiLayoutSystem>();
    if (!layout)
        return;
    for (const UiDrawItem& item : layout->drawList()) {
        const Graphic* graphic = item.graphic.get();
        if (!graphic || !item.rect || !item.canvas)
            continue;
        // The root canvas decides for everything nested in it, whatever render mode an inner
        // canvas has.
        const bool onWorldCanvas =
            rootCanvasOf(item.canvas)->renderMode() == RenderMode::WorldSpace;
        if (onWorldCanvas != worldSpace)
            continue;
        std::optional<PixelRect> scissor;
        if (isClipped(item)) {
            // A clip with nothing left skips the item here, before a sprite is loaded or a label
            // rasterised for it.
            scissor = scissorFor(item.clip, targetScale_);
            if (!scissor)
                continue;
        }
        const PixelRect* cut = scissor ? &*scissor : nullptr;
        const Mat4 world = item.rect->transform().localToWorld();
        if (detail::isA<Image>(*graphic))
            addImage(static_cast<const Image&>(*graphic), item, projection * world, cut);
        else if (detail::isA<Text>(*graphic))
            addText(static_cast<const Text&>(*graphic), item, world, projection, worldSpace, cut);
    }
}

void CanvasRenderer::addImage(const Image& image, const UiDrawItem& item, const Mat4& transform,
                              const PixelRect* scissor) {
    Color tint = image.shownColor();
    tint.a *= item.alpha;
    // Checked before the sprite lookup, so a fully transparent image does not load its sprite.
    if (tint.a <= 0)
        return;
    const SpriteTexture* s = image.sprite.empty() ? nullptr : &sprite(image.sprite);
    // A sprite that failed to load keeps a cache entry without a texture; treating it as no sprite
    // gives plain colour and also avoids its zero width and height below.
    if (s && !s->texture)
        s = nullptr;
    Rect rect = item.rect->rect();
    if (s && image.preserveAspect)
        rect = fitAspect(rect, static_cast<float>(s->width) / static_cast<float>(s->height));

    std::vector<UiVertex>& vertices = drawer().shape();
    if (image.imageType == ImageType::Filled) {
        addFilledTriangles(
            vertices, rect,
            {image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount()});
    } else if (image.imageType == ImageType::Sliced && s &&
               s->border != std::array<int32_t, 4>{0, 0, 0, 0}) {
        // One sprite pixel is one canvas unit.
        const auto& b = s->border;
        const auto w = static_cast<float>(s->width);
        const auto h = static_cast<float>(s->height);
        // The border is given twice, as canvas units and as fractions of the sprite: 8 pixels of a
        // 32-pixel width are 8 units and 0.25. Entries 0 and 2 go by the width, 1 and 3 by the
        // height.
        SliceBorder border{static_cast<float>(b[0]), static_cast<float>(b[1]),
                           static_cast<float>(b[2]), static_cast<float>(b[3]),
                           Vec4(static_cast<float>(b[0]) / w, static_cast<float>(b[1]) / h,
                                static_cast<float>(b[2]) / w, static_cast<float>(b[3]) / h)};
        addSlicedTriangles(vertices, rect, border);
    } else {
        addSimpleQuad(vertices, rect);
    }
    drawer().add(s ? s->texture.get() : nullptr, tint, transform, scissor);
}

void CanvasRenderer::addText(const Text& text, const UiDrawItem& item, const Mat4& world,
                             const Mat4& projection, bool worldSpace, const PixelRect* scissor) {
    const Color drawn = text.drawnColor();
    const float alpha = drawn.a * item.alpha;
    // The font size must be above zero here because the world-space scale below divides by it.
    if (alpha <= 0 || text.text().empty() || text.fontSize() <= 0)
        return;
    // Pixels per canvas unit: the root canvas's scale factor on screen.
    float scale = 1;
    if (worldSpace) {
        // A font of 0.5 units gets a scale of 64 and is rasterised at 32 pixels; one of 40 units
        // keeps scale 1 and 40 pixels.
        scale = std::max(1.0f, kWorldLabelPixels / text.fontSize());
    } else {
        // With a canvas scale of 1.5 on a target twice as fine, a 16-unit font is rasterised at 48
        // pixels.
        const float canvasScale = rootCanvasOf(item.canvas)->transform().localScale().x;
        // Drawn at the target's resolution, which a high-DPI drawable makes finer than layout's.
        scale = (canvasScale > 0 ? canvasScale : 1.0f) * targetScale_.y;
    }
    const Rect& rect = item.rect->rect();

    TextRequest request;
    request.pixelSize = std::max(1, static_cast<int32_t>(std::lround(text.fontSize() * scale)));
    // Rounded down so that lines are not wrapped wider than the rectangle.
    request.wrapWidth = std::max(0, static_cast<int32_t>(std::floor(rect.size().x * scale)));
    request.justify = justifyOf(text.alignment());
    if (text.outlineEnabled && text.outlineColor.a > 0)
        request.outline = std::max(1, static_cast<int32_t>(std::lround(text.outlineWidth * scale)));
    request.outlineColor = text.outlineColor;
    const LabelKeyView key{lookOf(text, drawn, request), text.text()};
    const LabelTexture* found = nullptr;
    if (auto it = labels_.find(key); it != labels_.end()) {
        found = &it->second;
        it->second.lastUsed = frame_;
    } else {
        // Spans are split only on a cache miss; the key already holds the text, colour and rich
        // text flag they come from. The base colour is opaque because alpha is applied at the
        // draw.
        request.spans =
            splitTextSpans(text.text(), {drawn.r, drawn.g, drawn.b, 1}, text.richText());
        found = &label(key, request);
    }
    if (!found->texture)
        return;

    // Back from raster pixels to canvas units, so a finer raster sharpens the label without
    // enlarging it.
    const Vec2 size = Vec2(found->texture->width(), found->texture->height()) / scale;
    const float pad = static_cast<float>(found->padding) / scale;
    Vec2 at;
    switch (request.justify) {
    case LineJustify::Left:
        // The padding hangs outside the rectangle so that the text, not the texture's margin,
        // meets the edge: with an edge at 100, 4 pixels of padding and scale 2, the quad starts at
        // 98. Centred text needs no such shift.
        at.x = rect.min.x - pad;
        break;
    case LineJustify::Center:
        at.x = rect.center().x - size.x * 0.5f;
        break;
    case LineJustify::Right:
        at.x = rect.max.x - size.x + pad;
        break;
    }
    switch (rowOf(text.alignment())) {
    case 0:
        at.y = rect.max.y - size.y + pad;
        break;
    case 1:
        at.y = rect.center().y - size.y * 0.5f;
        break;
    default:
        at.y = rect.min.y - pad;
        break;
    }
    // Glyphs stay crisp when texels meet pixels: snap an unrotated label to whole pixels.
    const bool axisAligned = std::abs(world[0][1]) < 1e-6f && std::abs(world[1][0]) < 1e-6f &&
                             world[0][0] > 0 && world[1][1] > 0;
    if (!worldSpace && axisAligned) {
        // The corner is taken to target pixels, rounded there, and the difference taken back
        // through both scales. For 10.3 at target scale 2 and world scale 1.5 the shift is -0.3 /
        // 2 / 1.5 = -0.1 units. The axisAligned test has ruled out a zero world scale.
        const Vec4 p = world * Vec4(at, 0, 1);
        const Vec2 target = Vec2(p) * targetScale_;
        at.x += (std::round(target.x) - target.x) / targetScale_.x / world[0][0];
        at.y += (std::round(target.y) - target.y) / targetScale_.y / world[1][1];
    }
    addSimpleQuad(drawer().shape(), {at, at + size});
    // The text and outline colours are already in the texture, so the tint is white and carries
    // only the alpha.
    drawer().add(found->texture.get(), {1, 1, 1, alpha}, projection * world, scissor);
}

const CanvasRenderer::SpriteTexture& CanvasRenderer::sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end())
        return it->second;
    // The entry is made before loading, so a failed name stays cached without a texture and is not
    // asked for again.
    SpriteTexture& made = sprites_[name];
    std::shared_ptr<const SpriteImage> image;
    try {
        // The engine logs a missing sprite; it is asked once, so it logs once.
        image = engine_.loadAsset<SpriteImage>(name);
    } catch (const std::exception& error) {
        logError("sprite \"" + name + "\" is drawn as plain colour: " + error.what());
    }
    if (image) {
        made.texture = std::make_unique<GlTexture>(premultiplied(image->image));
        ++stats_.textureUploads;
        made.width = image->image.width;
        made.height = image->image.height;
        made.border = image->border;
    }
    return made;
}

const CanvasRenderer::LabelTexture& CanvasRenderer::label(const LabelKeyView& key,
                                                          const TextRequest& request) {
    // The string is copied only here, because the key view points into the Text's own string and
    // the cache entry must outlive it.
    LabelTexture& made =
        labels_.try_emplace(LabelKey{key.look, std::string(key.text)}).first->second;
    made.lastUsed = frame_;
    const RasterText raster = text_.render(request);
    ++stats_.labelsRasterised;
    // A raster with no area gets no texture, but its entry stays, so addText finds it next time
    // and skips it without rasterising again.
    if (raster.image.width > 0 && raster.image.height > 0) {
        made.texture = std::make_unique<GlTexture>(raster.image);
        ++stats_.textureUploads;
    }
    made.padding = raster.padding;
    return made;
}

} // namespace tp
