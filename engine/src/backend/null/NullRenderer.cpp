/*
 * Draws nothing and counts instead: quads and texts are tallied from beginFrame() on, and
 * endFrame() copies them to the last-frame totals, which stay readable while the next frame is
 * counted.
 */
#include "eng/NullRenderer.h"

#include "eng/Log.h"

namespace eng {

void NullRenderer::beginFrame() {
    quads_ = 0;
    texts_ = 0;
}

void NullRenderer::drawQuad(const QuadCommand&) {
    ++quads_;
}

void NullRenderer::drawText(const TextCommand&) {
    ++texts_;
}

void NullRenderer::pushClip(const Rect&) {
    ++clipDepth_;
}

void NullRenderer::popClip() {
    if (clipDepth_ == 0) {
        log("NullRenderer: popClip without pushClip");
        return;
    }
    --clipDepth_;
}

void NullRenderer::endFrame() {
    if (clipDepth_ != 0) {
        log("NullRenderer: %d clip rectangles still pushed at the end of the frame", clipDepth_);
        // Keeps a missing popClip from carrying over into the next frame.
        clipDepth_ = 0;
    }
    lastQuads_ = quads_;
    lastTexts_ = texts_;
    ++frames_;
}

}  // namespace eng
