// Draws the program's icon at the given sizes, as the hicolor icon theme lays
// them out. Run at build time: icongen FOLDER SIZE... writes
// FOLDER/SIZExSIZE/apps/keldrun.png for each size.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/png_writer.h"
#include "platform/tools/icon.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: icongen FOLDER SIZE...\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string text = argv[i];
        int size = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (ec != std::errc{} || end != text.data() + text.size() || size < 16 || size > 1024 || size % 2 != 0) {
            std::fprintf(stderr, "icongen: %s is no even icon size from 16 to 1024\n", text.c_str());
            return 2;
        }
        const std::filesystem::path dir = folder / (text + "x" + text) / "apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        if (error) {
            std::fprintf(stderr, "icongen: cannot make %s: %s\n", dir.c_str(), error.message().c_str());
            return 1;
        }
        const std::string why = platform::WritePng((dir / "keldrun.png").string(), platform::DrawIcon(size));
        if (!why.empty()) {
            std::fprintf(stderr, "icongen: %s\n", why.c_str());
            return 1;
        }
    }
    return 0;
}
