/*
 * Implements the renderer interface with plain counters, so a caller can run frames without a
 * drawing surface and then read the totals.
 */
#pragma once

#include "eng/Renderer.h"

namespace eng {

// Draws nothing; counts what it was given (tests and headless runs).
class NullRenderer : public Renderer {
public:
    void beginFrame() override;
    void drawQuad(const QuadCommand& quad) override;
    void drawText(const TextCommand& text) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void endFrame() override;

    std::size_t framesDrawn() const { return frames_; }
    // Returns lastQuads_, a separate field from quads_.
    std::size_t quadsLastFrame() const { return lastQuads_; }
    std::size_t textsLastFrame() const { return lastTexts_; }

private:
    std::size_t frames_ = 0, quads_ = 0, texts_ = 0, lastQuads_ = 0, lastTexts_ = 0;
    // Clips nest, so this holds a depth; no rectangle is stored.
    int clipDepth_ = 0;
};

}  // namespace eng
