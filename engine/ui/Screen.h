#pragma once
// Size of the screen the canvases fill, in pixels. The window or the headless player
// sets it; tests set what they need. A portrait 1080 x 1920 until told otherwise.
namespace eng {

struct Screen {
    static int width();
    static int height();
    // Dots per inch of the display (0 when unknown).
    static float dpi();
    // Canvases of the current world follow at once.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace eng
