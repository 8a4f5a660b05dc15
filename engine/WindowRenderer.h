#pragma once
// Which of SDL's renderers draws a desktop window. A real graphics card draws
// with the accelerated renderer. Where the only OpenGL is one drawn by the
// processor (Mesa's llvmpipe or softpipe: a server, a virtual machine, a
// display without direct rendering), SDL's software renderer drawing straight
// into the window is several times faster and takes far less memory than the
// same pixels pushed through that OpenGL. SDL_RENDER_DRIVER, when set, still
// decides.

#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// Whether an OpenGL's GL_RENDERER names one that runs on the processor.
bool isSoftwareOpenGl(std::string_view glRenderer);

// How the renderer is found.
enum class RendererPlan {
    AsSdlChooses,            // SDL_RENDER_DRIVER is set, or the page's canvas
    Software,                // no graphics device at all: no OpenGL but a software one
    AcceleratedUnlessSoftGl, // try the accelerated one, and look at what it runs on
};
RendererPlan planRenderer(bool driverNamedByUser, bool graphicsDevicePresent, bool browser);

// Makes the window's renderer by the plan for this machine; null (with SDL's
// error set) when none can be made. `name` gets SDL's name for it, and the
// OpenGL's when it looked at one.
SDL_Renderer* createWindowRenderer(SDL_Window* window, std::string& name);
// Whether the renderer is SDL's software one drawing into the window's own
// pixels (SDL_GetWindowSurface), which the window can then show in part.
bool drawsStraightIntoTheWindow(SDL_Renderer* renderer);

} // namespace engine
