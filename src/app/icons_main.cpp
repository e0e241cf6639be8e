// beetle-icons: paints the app's home-screen icons (content/art/app_icon.h) into a folder,
//   beetle-icons web/
// which is how the PNGs in web/ are made; a test holds those files to what it paints.
#include <cstdio>
#include <string>

#include "content/art/app_icon.h"
#include "platform/render/png_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: beetle-icons FOLDER (the page's web/)\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const auto& file : beetle::art::AppIconFiles) {
        const std::string path = folder + "/" + std::string(file.name);
        if (!engine::WritePng(beetle::art::PaintAppIcon(file.side, file.shape), path)) {
            std::fprintf(stderr, "beetle-icons: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s %dx%d\n", path.c_str(), file.side, file.side);
    }
    return 0;
}
