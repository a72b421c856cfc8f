// Rasterises SVG sprites exactly as the game does (SDL_image's sized SVG loader) and saves PNGs,
// so the art can be checked on a contact sheet without starting the game.
//
// Build by hand (not part of the CMake build):
//   g++ -std=c++20 -O2 tools/svg_preview.cpp -o /tmp/svg_preview $(pkg-config --cflags --libs sdl2
//   SDL2_image)
// Use:
//   /tmp/svg_preview [-s SCALE] OUT_DIR FILE.svg...
// Each FILE is written to OUT_DIR as its path with '/' turned into '_' and ".png" appended.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    float scale = 1.0f;
    int i = 1;
    if (i + 1 < argc && std::string(argv[i]) == "-s") {
        scale = std::strtof(argv[i + 1], nullptr);
        if (!(scale > 0)) {
            std::fprintf(stderr, "svg_preview: scale must be a positive number\n");
            return 2;
        }
        i += 2;
    }
    if (argc - i < 2) {
        std::fprintf(stderr, "usage: svg_preview [-s SCALE] OUT_DIR FILE.svg...\n");
        return 2;
    }
    std::string out = argv[i++];
    if (IMG_Init(IMG_INIT_PNG) == 0) std::fprintf(stderr, "svg_preview: IMG_Init: %s\n", IMG_GetError());
    int failed = 0;
    for (; i < argc; ++i) {
        std::string file = argv[i];
        // Natural size first (the file's width and height), then the size the game would draw.
        SDL_Surface* s = IMG_Load(file.c_str());
        if (!s) {
            std::fprintf(stderr, "svg_preview: %s: %s\n", file.c_str(), IMG_GetError());
            ++failed;
            continue;
        }
        if (scale != 1.0f) {
            int w = int(s->w * scale + 0.5f), h = int(s->h * scale + 0.5f);
            SDL_FreeSurface(s);
            SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
            s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (!s) {
                std::fprintf(stderr, "svg_preview: %s: %s\n", file.c_str(), IMG_GetError());
                ++failed;
                continue;
            }
        }
        std::string name = file;
        for (char& c : name)
            if (c == '/') c = '_';
        std::string png = out + "/" + name + ".png";
        if (IMG_SavePNG(s, png.c_str()) != 0) {
            std::fprintf(stderr, "svg_preview: %s: %s\n", png.c_str(), IMG_GetError());
            ++failed;
        }
        SDL_FreeSurface(s);
    }
    IMG_Quit();
    return failed ? 1 : 0;
}
