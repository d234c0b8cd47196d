#include "eng/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "SdlFontLibrary.h"
#include "SdlTextCache.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/Texture2D.h"

namespace eng {
namespace {

constexpr float kDesignWidth = 960.f;
constexpr float kDesignHeight = 640.f;
constexpr std::size_t kTextCacheEntries = 256;
constexpr int kMaxFontPixels = 512;

struct TextureHandle;
void releaseTextureHandle(void* handle);

}  // namespace

struct SdlRenderer::Impl {
    SDL_Window* window = nullptr;    // not owned
    SDL_Surface* surface = nullptr;  // offscreen output
    SDL_Renderer* sdl = nullptr;
    SDL_Texture* frame = nullptr;  // window: every frame is drawn here, then shown
    int width = 0, height = 0;
    float scaleX = 1.f, scaleY = 1.f;  // output pixels per design pixel
    int maxTextureSize = 0;            // 0: no limit
    bool software = false;
    bool inFrame = false;

    SDL_Texture* batchTexture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    std::vector<Rect> clips;  // design space, each already intersected with the one below
    bool clippedOut = false;  // the current clip is empty: nothing is drawn

    std::unordered_set<TextureHandle*> handles;  // every picture uploaded by this renderer
    std::vector<std::uint8_t> upload;            // pixels being converted for an upload
    SdlFontLibrary fonts;
    SdlTextCache texts{fonts, kTextCacheEntries};

    ~Impl();
    bool attach(SDL_Renderer* renderer, int outputWidth, int outputHeight);
    bool makeFrameTarget();
    void releaseDeviceObjects();
    SDL_Texture* textureFor(Texture2D& texture);
    void flush();
    void applyClip();
    SDL_FPoint toOutput(const Vec2& design) const {
        return {design.x * scaleX, (kDesignHeight - design.y) * scaleY};
    }
    void addQuad(SDL_Texture* texture, const Vec2 (&design)[4], const SDL_FPoint (&uv)[4],
                 SDL_Color color);
    void addSoftwareQuad(const SDL_FPoint (&out)[4], const SDL_FPoint (&uv)[4], SDL_Color color,
                         SDL_FPoint texels, int depth);
    void addOutputQuad(const SDL_FPoint (&out)[4], const SDL_FPoint (&uv)[4], SDL_Color color);
};

namespace {

// What a Texture2D's backendHandle points at when this backend uploaded it. The picture may
// outlive the renderer: the renderer then clears the Texture2D's fields itself.
struct TextureHandle {
    SdlRenderer::Impl* owner;
    Texture2D* picture;
    SDL_Texture* texture;  // null: the picture could not be uploaded (not retried)
};

void releaseTextureHandle(void* handle) {
    auto* h = static_cast<TextureHandle*>(handle);
    if (h->texture) {
        if (h->owner->batchTexture == h->texture) h->owner->flush();
        SDL_DestroyTexture(h->texture);
    }
    h->owner->handles.erase(h);
    delete h;
}

// An upright rectangle on the output whose picture runs along the other axis.
bool transposed(const SDL_FPoint (&corner)[4], const SDL_FPoint (&uv)[4]) {
    constexpr float kEps = 1e-4f;
    const float dx = corner[1].x - corner[0].x, dy = corner[1].y - corner[0].y;
    const float du = uv[1].x - uv[0].x, dv = uv[1].y - uv[0].y;
    if (std::fabs(dy) < kEps) return std::fabs(du) < kEps;
    if (std::fabs(dx) < kEps) return std::fabs(dv) < kEps;
    return false;
}

// An upright rectangle on the output whose picture runs along the same axes. SDL's software
// renderer copies such a pair of triangles as one rectangle, which its blitter's overflow cannot
// reach; splitting it would only leave seams a pixel wide where the cells meet.
bool uprightRectangle(const SDL_FPoint (&corner)[4], const SDL_FPoint (&uv)[4]) {
    constexpr float kEps = 1e-4f;
    const auto across = [&](int a, int b) {  // an edge along x on the output and in the picture
        return std::fabs(corner[a].y - corner[b].y) < kEps && std::fabs(uv[a].y - uv[b].y) < kEps;
    };
    const auto down = [&](int a, int b) {
        return std::fabs(corner[a].x - corner[b].x) < kEps && std::fabs(uv[a].x - uv[b].x) < kEps;
    };
    return (across(0, 1) && down(1, 2) && across(2, 3) && down(3, 0)) ||
           (down(0, 1) && across(1, 2) && down(2, 3) && across(3, 0));
}

// SDL's software triangle blitter works in 32-bit integers: it multiplies a texel coordinate by
// eight times the triangle's area in output pixels, and takes vertices as ints. Triangles whose
// product would not fit read outside the picture (a 1024-pixel picture turned at 3/4 size
// already does), so the software path draws such quads, and those reaching far beyond the output,
// as smaller cells. The bounds keep a factor of two from the overflow.
constexpr double kMaxTexelArea = double(1u << 27);  // texel coordinate times triangle area
constexpr float kMaxCellExtent = 8192.f;            // output pixels along either axis
constexpr int kMaxSplitDepth = 24;  // far below any picture's or output's size in halvings

float quadArea(const SDL_FPoint (&p)[4]) {  // of the parallelogram the corners span
    return std::fabs((p[1].x - p[0].x) * (p[3].y - p[0].y) - (p[1].y - p[0].y) * (p[3].x - p[0].x));
}

SDL_FPoint midpoint(const SDL_FPoint& a, const SDL_FPoint& b) {
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
}

SDL_Color tint(const Color3B& color, std::uint8_t opacity) {
    return {color.r, color.g, color.b, opacity};
}

}  // namespace

SdlRenderer::Impl::~Impl() {
    releaseDeviceObjects();
    fonts.closeAll();
    if (frame) SDL_DestroyTexture(frame);
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
}

bool SdlRenderer::Impl::attach(SDL_Renderer* renderer, int outputWidth, int outputHeight) {
    sdl = renderer;
    width = std::max(outputWidth, 1);
    height = std::max(outputHeight, 1);
    scaleX = static_cast<float>(width) / kDesignWidth;
    scaleY = static_cast<float>(height) / kDesignHeight;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) == 0) {
        maxTextureSize = std::min(info.max_texture_width, info.max_texture_height);
        software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    return !window || makeFrameTarget();
}

bool SdlRenderer::Impl::makeFrameTarget() {
    if (frame) SDL_DestroyTexture(frame);
    frame =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!frame) {
        log("SdlRenderer: no %dx%d frame texture (%s)", width, height, SDL_GetError());
        return false;
    }
    SDL_SetRenderTarget(sdl, frame);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_SetRenderTarget(sdl, nullptr);
    return true;
}

void SdlRenderer::Impl::releaseDeviceObjects() {
    vertices.clear();
    indices.clear();
    batchTexture = nullptr;
    for (TextureHandle* h : handles) {
        if (h->texture) SDL_DestroyTexture(h->texture);
        h->picture->backendHandle = nullptr;
        h->picture->backendRelease = nullptr;
        h->picture->backendGeneration = 0;
        delete h;
    }
    handles.clear();
    texts.clear();
}

SDL_Texture* SdlRenderer::Impl::textureFor(Texture2D& picture) {
    if (picture.backendHandle && picture.backendRelease == &releaseTextureHandle) {
        auto* h = static_cast<TextureHandle*>(picture.backendHandle);
        if (h->owner == this) return h->texture;
    }
    picture.releaseBackendHandle();  // made by another renderer

    const Image& image = picture.getImage();
    SDL_Texture* texture = nullptr;
    if (maxTextureSize > 0 && (image.width > maxTextureSize || image.height > maxTextureSize)) {
        log("SdlRenderer: %s (%dx%d) is larger than the device allows",
            picture.getSourcePath().c_str(), image.width, image.height);
    } else {
        // ARGB8888 is what every renderer takes natively; the software one blends it with its
        // fast blitters (other layouts go through a per-pixel conversion on every copy).
        const int pitch = image.width * 4;
        upload.resize(image.rgba.size());
        texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    image.width, image.height);
        if (texture &&
            (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                               pitch, SDL_PIXELFORMAT_ARGB8888, upload.data(), pitch) != 0 ||
             SDL_UpdateTexture(texture, nullptr, upload.data(), pitch) != 0)) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        if (!texture) {
            log("SdlRenderer: cannot upload %s (%s)", picture.getSourcePath().c_str(),
                SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            picture.releasePixels();  // the device has them now
        }
    }
    auto* h = new TextureHandle{this, &picture, texture};
    handles.insert(h);
    picture.backendHandle = h;
    picture.backendRelease = &releaseTextureHandle;
    return texture;
}

void SdlRenderer::Impl::flush() {
    if (!indices.empty()) {
        SDL_RenderGeometry(sdl, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
    vertices.clear();
    indices.clear();
}

void SdlRenderer::Impl::applyClip() {
    clippedOut = false;
    if (clips.empty()) {
        SDL_RenderSetClipRect(sdl, nullptr);
        return;
    }
    const Rect& r = clips.back();
    const int x0 = static_cast<int>(std::lround(r.getMinX() * scaleX));
    const int x1 = static_cast<int>(std::lround(r.getMaxX() * scaleX));
    const int y0 = static_cast<int>(std::lround((kDesignHeight - r.getMaxY()) * scaleY));
    const int y1 = static_cast<int>(std::lround((kDesignHeight - r.getMinY()) * scaleY));
    if (x1 <= x0 || y1 <= y0) {
        clippedOut = true;
        return;
    }
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(sdl, &rect);
}

void SdlRenderer::Impl::addQuad(SDL_Texture* texture, const Vec2 (&design)[4],
                                const SDL_FPoint (&uv)[4], SDL_Color color) {
    if (texture != batchTexture) {
        flush();
        batchTexture = texture;
    }
    SDL_FPoint out[4];
    for (int i = 0; i < 4; ++i) out[i] = toOutput(design[i]);
    if (!software) {
        addOutputQuad(out, uv, color);
        return;
    }
    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    addSoftwareQuad(out, uv, color, {static_cast<float>(texW), static_cast<float>(texH)}, 0);
}

void SdlRenderer::Impl::addSoftwareQuad(const SDL_FPoint (&out)[4], const SDL_FPoint (&uv)[4],
                                        SDL_Color color, SDL_FPoint texels, int depth) {
    for (const SDL_FPoint& p : out)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;  // a degenerate transform
    float minX = out[0].x, maxX = out[0].x, minY = out[0].y, maxY = out[0].y;
    float maxTexel = 1.f;
    for (int i = 0; i < 4; ++i) {
        minX = std::min(minX, out[i].x);
        maxX = std::max(maxX, out[i].x);
        minY = std::min(minY, out[i].y);
        maxY = std::max(maxY, out[i].y);
        maxTexel =
            std::max({maxTexel, std::fabs(uv[i].x) * texels.x, std::fabs(uv[i].y) * texels.y});
    }
    const bool onOutput = maxX >= 0.f && minX <= static_cast<float>(width) && maxY >= 0.f &&
                          minY <= static_cast<float>(height);
    if (!onOutput || depth > kMaxSplitDepth) return;
    const bool fits =
        maxX - minX <= kMaxCellExtent && maxY - minY <= kMaxCellExtent &&
        (uprightRectangle(out, uv) || double(maxTexel) * quadArea(out) * 0.5 <= kMaxTexelArea);
    if (fits) {
        addOutputQuad(out, uv, color);
        return;
    }
    // Four cells meeting at the centre; the mapping is affine, so the cells' texels are the
    // midpoints of the corners' texels.
    const SDL_FPoint outMid[4] = {midpoint(out[0], out[1]), midpoint(out[1], out[2]),
                                  midpoint(out[2], out[3]), midpoint(out[3], out[0])};
    const SDL_FPoint uvMid[4] = {midpoint(uv[0], uv[1]), midpoint(uv[1], uv[2]),
                                 midpoint(uv[2], uv[3]), midpoint(uv[3], uv[0])};
    const SDL_FPoint outCentre = midpoint(out[0], out[2]), uvCentre = midpoint(uv[0], uv[2]);
    for (int i = 0; i < 4; ++i) {
        const int prev = (i + 3) % 4;
        const SDL_FPoint cell[4] = {out[i], outMid[i], outCentre, outMid[prev]};
        const SDL_FPoint cellUv[4] = {uv[i], uvMid[i], uvCentre, uvMid[prev]};
        addSoftwareQuad(cell, cellUv, color, texels, depth + 1);
    }
}

void SdlRenderer::Impl::addOutputQuad(const SDL_FPoint (&out)[4], const SDL_FPoint (&uv)[4],
                                      SDL_Color color) {
    // The corner nearest the output's top-left goes first, so that the diagonal both triangles
    // share runs from top-left to bottom-right. SDL's software renderer draws such a pair as one
    // rectangle copy; started elsewhere, it copies with a negative size, slowly and, for
    // pictures that span the whole output, reading outside them.
    int first = 0;
    for (int i = 1; i < 4; ++i)
        if (out[i].x + out[i].y < out[first].x + out[first].y) first = i;
    SDL_FPoint corner[4], texel[4];
    for (int i = 0; i < 4; ++i) {
        corner[i] = out[(first + i) % 4];
        texel[i] = uv[(first + i) % 4];
    }
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corner[i], color, texel[i]});
    if (!software || !transposed(corner, texel)) {
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        return;
    }
    // That rectangle copy cannot turn a picture a quarter either (a packed frame turned back,
    // a quarter turn on screen): four triangles around the centre are drawn as triangles.
    const SDL_FPoint centre{(corner[0].x + corner[2].x) * 0.5f, (corner[0].y + corner[2].y) * 0.5f};
    const SDL_FPoint centreUv{(texel[0].x + texel[2].x) * 0.5f, (texel[0].y + texel[2].y) * 0.5f};
    vertices.push_back({centre, color, centreUv});
    for (int i = 0; i < 4; ++i) {
        indices.push_back(base + 4);
        indices.push_back(base + i);
        indices.push_back(base + (i + 1) % 4);
    }
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
    if (!window) {
        log("SdlRenderer: no window to draw into");
        return nullptr;
    }
    constexpr Uint32 kTarget = SDL_RENDERER_TARGETTEXTURE;
    SDL_Renderer* sdl = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | kTarget);
    if (!sdl) {
        log("SdlRenderer: no accelerated renderer (%s); drawing in software", SDL_GetError());
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | kTarget);
    }
    if (!sdl) {
        log("SdlRenderer: cannot create a renderer for the window (%s)", SDL_GetError());
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) == 0)
        log("SdlRenderer: drawing %dx%d with %s", w, h, info.name);
    auto impl = std::make_unique<Impl>();
    impl->window = window;
    if (!impl->attach(sdl, w, h)) return nullptr;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("SdlRenderer: bad offscreen size %dx%d", width, height);
        return nullptr;
    }
    // No subsystem: a software renderer on a surface needs no video driver or display.
    SDL_Init(SDL_INIT_NOPARACHUTE);
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = impl->surface ? SDL_CreateSoftwareRenderer(impl->surface) : nullptr;
    if (!sdl) {
        log("SdlRenderer: cannot create an offscreen renderer (%s)", SDL_GetError());
        return nullptr;
    }
    impl->attach(sdl, width, height);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

void SdlRenderer::mapFont(const std::string& fontName, const std::string& fontFile) {
    impl_->fonts.map(fontName, fontFile);
    impl_->texts.clear();
}

void SdlRenderer::beginFrame() {
    Impl& m = *impl_;
    if (m.inFrame) endFrame();
    m.inFrame = true;
    if (m.frame) SDL_SetRenderTarget(m.sdl, m.frame);
    m.clips.clear();
    m.applyClip();
    SDL_SetRenderDrawColor(m.sdl, 0, 0, 0, 255);
    SDL_RenderClear(m.sdl);
}

void SdlRenderer::drawQuad(const QuadCommand& quad) {
    Impl& m = *impl_;
    if (m.clippedOut || !quad.texture) return;
    SDL_Texture* texture = m.textureFor(*quad.texture);
    if (!texture) return;

    const Rect& d = quad.dest;
    const Vec2 design[4] = {
        quad.transform.apply({d.getMinX(), d.getMinY()}),
        quad.transform.apply({d.getMaxX(), d.getMinY()}),
        quad.transform.apply({d.getMaxX(), d.getMaxY()}),
        quad.transform.apply({d.getMinX(), d.getMaxY()}),
    };
    // Corners in the unpacked picture (fractions, top-left origin): bottom-left, bottom-right,
    // top-right, top-left of the destination.
    const float left = quad.flipX ? 1.f : 0.f, right = 1.f - left;
    const float top = quad.flipY ? 1.f : 0.f, bottom = 1.f - top;
    const float picture[4][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};

    const Rect& s = quad.source;
    const float texW = static_cast<float>(quad.texture->getPixelsWide());
    const float texH = static_cast<float>(quad.texture->getPixelsHigh());
    SDL_FPoint uv[4];
    for (int i = 0; i < 4; ++i) {
        const float u = picture[i][0], v = picture[i][1];
        // A packed frame was turned a quarter clockwise: picture (u, v) sits at packed
        // (1 - v, u), in an area source.height wide and source.width high.
        const float px =
            quad.rotated ? s.origin.x + (1.f - v) * s.size.height : s.origin.x + u * s.size.width;
        const float py =
            quad.rotated ? s.origin.y + u * s.size.width : s.origin.y + v * s.size.height;
        uv[i] = {px / texW, py / texH};
    }
    m.addQuad(texture, design, uv, tint(quad.color, quad.opacity));
}

void SdlRenderer::drawText(const TextCommand& command) {
    Impl& m = *impl_;
    if (m.clippedOut || !command.text || command.text->empty() || command.fontSize <= 0.f) return;

    // Rendered at the output's resolution along the label's vertical axis; the quad then maps
    // that uniform raster onto the (possibly stretched) output.
    const AffineTransform& t = command.transform;
    const float pixelsPerUnit = std::hypot(t.c * m.scaleX, t.d * m.scaleY);
    if (!(pixelsPerUnit > 1e-3f)) return;  // scaled away to nothing
    const int pixelSize = std::clamp(
        static_cast<int>(std::lround(command.fontSize * pixelsPerUnit)), 1, kMaxFontPixels);
    const float rasterScale = static_cast<float>(pixelSize) / command.fontSize;
    const bool boxed = command.box.width > 0.f && command.box.height > 0.f;
    const int boxWidth =
        boxed ? std::max(1, static_cast<int>(std::lround(command.box.width * rasterScale))) : 0;
    static const std::string kNoFont;
    const RenderedText& rendered =
        m.texts.get(m.sdl, *command.text, command.fontName ? *command.fontName : kNoFont, pixelSize,
                    boxWidth, command.hAlign, m.maxTextureSize);
    if (!rendered.texture) return;

    const float w = static_cast<float>(rendered.width) / rasterScale;
    const float h = static_cast<float>(rendered.height) / rasterScale;
    // Bottom-left of the text block in the label's space. A boxed block is as wide as the box
    // (its lines are aligned inside it); one without a box fills the label's measured size.
    float y = 0.f;
    if (boxed) {
        y = command.vAlign == TextVAlignment::Top      ? command.box.height - h
            : command.vAlign == TextVAlignment::Bottom ? 0.f
                                                       : (command.box.height - h) * 0.5f;
    }
    const Vec2 design[4] = {t.apply({0.f, y}), t.apply({w, y}), t.apply({w, y + h}),
                            t.apply({0.f, y + h})};
    const SDL_FPoint uv[4] = {{0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}, {0.f, 0.f}};
    m.addQuad(rendered.texture, design, uv, tint(command.color, command.opacity));
}

void SdlRenderer::pushClip(const Rect& designRect) {
    Impl& m = *impl_;
    m.flush();
    Rect clip = designRect;
    if (!m.clips.empty()) {
        const Rect& outer = m.clips.back();
        const float x0 = std::max(outer.getMinX(), clip.getMinX());
        const float y0 = std::max(outer.getMinY(), clip.getMinY());
        const float x1 = std::min(outer.getMaxX(), clip.getMaxX());
        const float y1 = std::min(outer.getMaxY(), clip.getMaxY());
        clip = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    m.clips.push_back(clip);
    m.applyClip();
}

void SdlRenderer::popClip() {
    Impl& m = *impl_;
    if (m.clips.empty()) {
        log("SdlRenderer: popClip without pushClip");
        return;
    }
    m.flush();
    m.clips.pop_back();
    m.applyClip();
}

void SdlRenderer::endFrame() {
    Impl& m = *impl_;
    if (!m.inFrame) return;
    m.flush();
    m.batchTexture = nullptr;
    m.clips.clear();
    m.applyClip();
    m.inFrame = false;
    if (m.frame) {
        SDL_SetRenderTarget(m.sdl, nullptr);
        SDL_RenderCopy(m.sdl, m.frame, nullptr, nullptr);
    }
    if (m.window) {
        SDL_RenderPresent(m.sdl);
    } else {
        SDL_RenderFlush(m.sdl);
    }
}

Size SdlRenderer::measureText(const std::string& text, const std::string& fontName,
                              float fontSize) {
    if (text.empty() || fontSize <= 0.f) return {};
    // Measured at the design size; drawing at other scales keeps the proportions.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize)), 1, kMaxFontPixels);
    TTF_Font* font = impl_->fonts.font(fontName, pixelSize);
    if (!font) return Renderer::measureText(text, fontName, fontSize);
    int widest = 0, breaks = 0;
    std::string line;
    for (std::size_t begin = 0;; ++breaks) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        line.assign(text, begin, end - begin);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        if (end == text.size()) break;
        begin = end + 1;
    }
    const float scale = fontSize / static_cast<float>(pixelSize);
    const int height = TTF_FontLineSkip(font) * breaks + TTF_FontHeight(font);
    return {static_cast<float>(widest) * scale, static_cast<float>(height) * scale};
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    Impl& m = *impl_;
    if (m.inFrame) {
        log("SdlRenderer: no screenshot in the middle of a frame (%s)", path.c_str());
        return false;
    }
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, m.width, m.height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* design =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kDesignWidth),
                                       static_cast<int>(kDesignHeight), 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = shot && design;
    if (ok) {
        if (m.frame) SDL_SetRenderTarget(m.sdl, m.frame);
        ok = SDL_RenderReadPixels(m.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                  shot->pitch) == 0;
        if (m.frame) SDL_SetRenderTarget(m.sdl, nullptr);
    }
    if (ok) ok = SDL_SoftStretchLinear(shot, nullptr, design, nullptr) == 0;
    Image image;
    if (ok) {
        image.width = design->w;
        image.height = design->h;
        image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
        for (int row = 0; row < image.height; ++row) {
            const auto* src =
                static_cast<const std::uint8_t*>(design->pixels) + row * design->pitch;
            std::uint8_t* dst = image.rgba.data() + static_cast<std::size_t>(row) * image.width * 4;
            std::copy(src, src + image.width * 4, dst);
            for (int x = 0; x < image.width; ++x) dst[x * 4 + 3] = 255;  // the frame is opaque
        }
    } else {
        log("SdlRenderer: cannot read the frame back (%s)", SDL_GetError());
    }
    if (shot) SDL_FreeSurface(shot);
    if (design) SDL_FreeSurface(design);
    return ok && image.savePng(path);
}

void SdlRenderer::invalidateDeviceObjects() {
    Impl& m = *impl_;
    m.releaseDeviceObjects();
    if (m.frame) m.makeFrameTarget();
}

void SdlRenderer::setOutputSize(int width, int height) {
    Impl& m = *impl_;
    if (width <= 0 || height <= 0) {
        log("SdlRenderer: ignoring output size %dx%d", width, height);
        return;
    }
    if (width == m.width && height == m.height) return;
    if (m.inFrame) endFrame();
    if (m.window) {
        m.attach(m.sdl, width, height);
        return;
    }
    // Offscreen: a new surface needs a new software renderer, and so new textures.
    m.releaseDeviceObjects();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        log("SdlRenderer: keeping %dx%d; cannot draw at %dx%d (%s)", m.width, m.height, width,
            height, SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    SDL_DestroyRenderer(m.sdl);
    SDL_FreeSurface(m.surface);
    m.surface = surface;
    m.attach(sdl, width, height);
}

}  // namespace eng
