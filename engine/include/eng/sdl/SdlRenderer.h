#pragma once

#include <memory>
#include <string>

#include "eng/Renderer.h"

struct SDL_Window;

namespace eng {

// Draws through SDL2 into a window or into an offscreen 960 by 640 surface (screenshots
// without a display). The design area is stretched to the output in both directions, origin
// bottom-left. Quads are batched into SDL_RenderGeometry calls; textures are uploaded on first
// use and again after invalidateDeviceObjects(). Labels are drawn with SDL2_ttf.
class SdlRenderer : public Renderer {
public:
    // Null (and a log line) when SDL cannot make the renderer.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
    static std::unique_ptr<SdlRenderer> createOffscreen(int width = 960, int height = 640);
    ~SdlRenderer() override;

    // Font names used by the game ("Thonburi", "Impack") map to font files; unknown names
    // use the first mapping.
    void mapFont(const std::string& fontName, const std::string& fontFile);

    void beginFrame() override;
    void drawQuad(const QuadCommand& quad) override;
    void drawText(const TextCommand& text) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void endFrame() override;  // presents (window) or keeps the frame (offscreen)
    Size measureText(const std::string& text, const std::string& fontName, float fontSize) override;
    bool saveScreenshot(const std::string& path) override;
    void invalidateDeviceObjects() override;

    // The output changed size (window resized).
    void setOutputSize(int width, int height);
    // Where the game shows in the output, in output pixels from the top left: all of it
    // offscreen; in a window the largest centred rectangle of the game's shape, with bars in the
    // rest. Touches map through it and the game's device size is its size.
    Rect gameArea() const;

    struct Impl;

private:
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
