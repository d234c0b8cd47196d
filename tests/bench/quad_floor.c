// The floor of a frame: an SDL program that draws as many textured quads a frame as the game
// does (40), from a few pictures, at 60 frames a second for the seconds given.
#include <SDL.h>
#include <stdlib.h>

// Builds its textures once, then repeats clear, copy, present for a fixed number of frames, so the
// loop's work is drawing alone. The pictures are half transparent and blended, and the copies take
// them in turn and overlap. Events are drained but not acted on, so the run ends by its frame
// count, and an argument atoi reads as 0 draws nothing.
enum { kQuads = 40, kPictures = 4, kSide = 256 };

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? atoi(argv[1]) : 10;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          960, 640, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : NULL;
    // Some machines offer no accelerated renderer; the software one lets the run go on there.
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_Texture* pictures[kPictures];
    static Uint32 pixels[kSide * kSide];
    for (int p = 0; p < kPictures; ++p) {
        // The product reaches at most 65535 * 6 = 393210, which stays below the top byte, so alpha
        // is 0x80 in every pixel.
        for (int i = 0; i < kSide * kSide; ++i) pixels[i] = 0x80000000u | (Uint32)(i * (p + 3));
        pictures[p] = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        SDL_UpdateTexture(pictures[p], NULL, pixels, kSide * 4);
        SDL_SetTextureBlendMode(pictures[p], SDL_BLENDMODE_BLEND);
    }
    // A counter of 1,000,000,000 ticks a second gives 16,666,666; the wait after the present holds
    // the pace even where vsync is absent.
    const Uint64 tick = SDL_GetPerformanceFrequency() / 60;
    for (int frame = 0; frame < seconds * 60; ++frame) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_RenderClear(renderer);
        for (int q = 0; q < kQuads; ++q) {
            const SDL_Rect to = {(q * 97 + frame * 3) % 960 - 64, (q * 53) % 640 - 64, 128 + q % 5 * 20,
                                 128};
            SDL_RenderCopy(renderer, pictures[q % kPictures], NULL, &to);
        }
        SDL_RenderPresent(renderer);
        while (SDL_GetPerformanceCounter() - start < tick) SDL_Delay(1);
    }
    for (int p = 0; p < kPictures; ++p) SDL_DestroyTexture(pictures[p]);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
