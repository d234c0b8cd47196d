#pragma once

// The library's native entry points. A JVM shell reaches them through the JNI bridge; the
// desktop shell calls them directly. Coordinates are device pixels, origin top-left.
extern "C" {

// Where the asset pack is and where the save store lives; call before the first init.
void rabbitrun_set_paths(const char* assetRoot, const char* saveDir);
// The language of texts and pictures ("zh", "en"), after the paths and before the first init.
void rabbitrun_set_language(const char* code);
// Every time the shell's renderer creates its drawing surface. The first call starts the
// application; later calls only restore graphics state.
void rabbitrun_renderer_init(int width, int height);
void rabbitrun_frame(float dt);
void rabbitrun_touch_began(int id, float x, float y);
void rabbitrun_touch_moved(int id, float x, float y);
void rabbitrun_touch_ended(int id, float x, float y);
void rabbitrun_touch_cancelled(int id, float x, float y);
void rabbitrun_key_back();
void rabbitrun_key_menu();
void rabbitrun_enter_background();
void rabbitrun_enter_foreground();
// 1 once the game asked to end (the back key).
int rabbitrun_has_ended();
// A one-line description of the library's state, for shells' diagnostics and tests.
const char* rabbitrun_state_report();
}
