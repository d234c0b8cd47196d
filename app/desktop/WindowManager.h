#pragma once

struct SDL_Window;

// True when `window` is on an X server that no window manager runs on. There nobody honours a
// full-screen request: SDL then draws for the whole display into a window that kept its size,
// and the picture comes out zoomed and cut off.
bool onBareXServer(SDL_Window* window);
