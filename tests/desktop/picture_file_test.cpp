// Picture files and fonts of the asset root as a hostile or broken file would have them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>

#include "canvas.h"
#include "eng/log.h"
#include "picture_file.h"

namespace {

namespace fs = std::filesystem;

// Builds just the start of a PNG: the signature, then an IHDR chunk of 13 bytes with width and
// height in big-endian order, 8 bits per channel and colour type 6 (RGBA). No checksum or pixel
// data follows, so a huge size can be declared in a few bytes.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the zero bytes; built from the bare literal, the string would end
    // at the first one.
    s += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    return s + std::string("\x08\x06\0\0\0", 5);
}

// Gives each test a scratch directory, named after the process so that parallel runs stay apart,
// and a software renderer that draws into a 64 x 64 surface, so no window is needed.
class PictureFiles : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("picture_files_" + std::to_string(::getpid()));
    SDL_Surface* target = nullptr;
    SDL_Renderer* sdl = nullptr;

    void SetUp() override {
        fs::create_directories(dir);
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        sdl = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(sdl, nullptr);
        // The log is shared by the whole process; clearing it lets a test count only its own
        // lines.
        eng::clearLog();
    }
    // Runs even when SetUp stopped at a failed assertion, hence the null checks. The renderer goes
    // before the surface it draws into.
    void TearDown() override {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (target) SDL_FreeSurface(target);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before its path is returned.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
    std::string bmp(const std::string& name) {
        SDL_SaveBMP(target, (dir / name).string().c_str());
        return (dir / name).string();
    }
    // A real PNG of this size, written by SDL.
    std::string realPng(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
        std::string why;
        EXPECT_TRUE(desk::savePng(s, (dir / name).string(), why)) << why;
        SDL_FreeSurface(s);
        return (dir / name).string();
    }
};

TEST_F(PictureFiles, OnlyPngWithinTheBoundIsDecoded) {
    struct Case {
        std::string path;
        const char* why;  // empty: decoded
    };
    // The cases sit on both sides of the bounds. 8193 x 1 has few pixels but too long a side. 8192
    // x 4097 is one row more than 8192 x 4096 (33,554,432 pixels), which passes the size check and
    // fails only at decoding.
    const Case cases[] = {
        {realPng("small.png", 3, 2), ""},
        {bmp("bmp_named_png.png"), "is not a PNG file"},  // decoded by content once
        {write("svg.png", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"20000\"></svg>"),
         "is not a PNG file"},
        {write("empty.png", ""), "is not a PNG file"},
        {write("huge.png", pngHeader(100000, 100000)), "declares 100000 x 100000 pixels"},
        {write("wide.png", pngHeader(16000, 16000)), "declares 16000 x 16000 pixels"},
        {write("side.png", pngHeader(8193, 1)), "declares 8193 x 1 pixels"},
        {write("area.png", pngHeader(8192, 4097)), "declares 8192 x 4097 pixels"},
        {write("truncated.png", pngHeader(8192, 4096)), "cannot be decoded"},  // within the bound, no data
        {(dir / "missing.png").string(), "cannot be opened"},
    };
    for (const Case& c : cases) {
        std::string why;
        SDL_Texture* t = desk::loadPicture(sdl, c.path, why);
        if (!*c.why) {
            EXPECT_NE(t, nullptr) << c.path << ": " << why;
        } else {
            EXPECT_EQ(t, nullptr) << c.path;
            EXPECT_NE(why.find(c.why), std::string::npos) << c.path << ": " << why;
        }
        if (t) SDL_DestroyTexture(t);
    }
}

TEST_F(PictureFiles, AScreenshotToAFullDiskFails) {
    std::string why;
    EXPECT_FALSE(desk::savePng(target, "/dev/full", why));
    EXPECT_EQ(why, "No space left on device");
}

// An unreadable font once lent the fallback under its own key as well, and was closed twice.
TEST_F(PictureFiles, AnUnreadableFontIsLoggedOnceAndDrawsInTheFallback) {
    ASSERT_EQ(TTF_Init(), 0);
    const std::string bad = write("bad.ttf", "not a font");
    {
        // The canvas has its own scope so that its fonts are closed before TTF_Quit runs.
        desk::Canvas canvas(sdl);
        // Size 12 comes twice and 20 once: neither a repeated size nor a new one may log the bad
        // file again.
        for (int size : {12, 20, 12}) {
            desk::TextImage img = canvas.text(bad, size, "7");
            EXPECT_NE(img.texture, nullptr) << size;
            EXPECT_EQ(canvas.font(bad, size), canvas.font(desk::Canvas::fallbackFont(), size));
        }
    }  // every font is closed here, each once
    std::size_t warned = 0;
    for (const auto& l : eng::logLines()) warned += l.text.find("bad.ttf' cannot be read") != std::string::npos;
    EXPECT_EQ(warned, 1u);
    TTF_Quit();
}

}  // namespace
