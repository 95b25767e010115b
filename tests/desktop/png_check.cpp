// Checks that a PNG is a real picture of the game: the expected size and not blank (several
// colours, and a fair share of the pixels differing from the most common colour).
//   png_check FILE WIDTH HEIGHT
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <map>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return 1;
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    int rc = 0;
    if (s->w != w || s->h != h) {
        std::fprintf(stderr, "%s is %dx%d, expected %dx%d\n", argv[1], s->w, s->h, w, h);
        rc = 1;
    }
    std::map<Uint32, long> counts;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) ++counts[row[x]];
    }
    long most = 0;
    for (auto& [c, n] : counts) most = n > most ? n : most;
    const long total = long(s->w) * s->h;
    const double other = total ? double(total - most) / total : 0;
    std::printf("%s: %zu colours, %.1f%% of the pixels differ from the most common colour\n", argv[1],
                counts.size(), other * 100);
    if (counts.size() < 4 || other < 0.02) {
        std::fprintf(stderr, "%s looks blank\n", argv[1]);
        rc = 1;
    }
    SDL_FreeSurface(s);
    return rc;
}
