#pragma once

// The library's native entry points. A JVM shell reaches them through the JNI bridge; the
// desktop shell calls them directly. Touch coordinates are device pixels, origin top-left,
// except for the design touches.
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
// The same touches in design pixels (960 by 640, origin bottom-left), for a shell that has
// converted its device's points already (and records them in design pixels).
void rabbitrun_design_touch_began(int id, float x, float y);
void rabbitrun_design_touch_moved(int id, float x, float y);
void rabbitrun_design_touch_ended(int id, float x, float y);
void rabbitrun_design_touch_cancelled(int id, float x, float y);
void rabbitrun_key_back();
void rabbitrun_key_menu();
void rabbitrun_enter_background();
void rabbitrun_enter_foreground();
// 1 once the game asked to end (the back key).
int rabbitrun_has_ended();
// A one-line description of the library's state, for shells' diagnostics and tests.
const char* rabbitrun_state_report();
}
