// Saves what an X display shows as a PNG file, as the player would see it:
// the whole screen, or a rectangle of it (a window, bars and all).
//
//     screen_grab OUT.png [X Y WIDTH HEIGHT]     (the display is $DISPLAY)
//
// The display is a 24-bit true-colour one, as Xvfb's "-screen 0 WxHx24".
#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: screen_grab OUT.png [X Y WIDTH HEIGHT]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "screen_grab: no X display\n");
        return 1;
    }
    Window root = DefaultRootWindow(display);
    XWindowAttributes screen;
    XGetWindowAttributes(display, root, &screen);
    int left = 0, top = 0, width = screen.width, height = screen.height;
    if (argc == 6) {
        left = std::atoi(argv[2]);
        top = std::atoi(argv[3]);
        width = std::atoi(argv[4]);
        height = std::atoi(argv[5]);
    }
    if (width <= 0 || height <= 0 || left < 0 || top < 0 || left + width > screen.width ||
        top + height > screen.height) {
        std::fprintf(stderr, "screen_grab: the rectangle is not on the %d x %d screen\n", screen.width,
                     screen.height);
        XCloseDisplay(display);
        return 2;
    }
    XImage* image = XGetImage(display, root, left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "screen_grab: the screen cannot be read\n");
        XCloseDisplay(display);
        return 1;
    }
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; picture && y < height; ++y) {
        auto* row = static_cast<Uint8*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            row[3 * x] = static_cast<Uint8>((pixel & image->red_mask) >> 16);
            row[3 * x + 1] = static_cast<Uint8>((pixel & image->green_mask) >> 8);
            row[3 * x + 2] = static_cast<Uint8>(pixel & image->blue_mask);
        }
    }
    int status = picture && IMG_SavePNG(picture, argv[1]) == 0 ? 0 : 1;
    if (status != 0) {
        std::fprintf(stderr, "screen_grab: %s cannot be written\n", argv[1]);
    }
    SDL_FreeSurface(picture);
    XDestroyImage(image);
    XCloseDisplay(display);
    return status;
}
