// artgen: writes the game's images below a resources directory, or builds contact sheets of them.
//
//   artgen --out DIR [--fonts DIR] [--scale 1|2|3]... [--threads N] [--only faces|backs|bg|ui]
//   artgen --contact-sheet --in RESOURCES --out DIR [--fonts DIR]
//   artgen --list   (prints every resource path with its 1x size)
//   artgen --icons DIR --icon-name NAME [--fonts DIR]   (the application icon at hicolor sizes)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "AppIcon.h"
#include "Catalogue.h"
#include "ContactSheet.h"
#include "Fonts.h"

namespace {

// Goes to stderr, so the resource listing that --list prints on stdout stays free of it. Callers
// choose the exit code themselves.
void Usage() {
    std::fprintf(stderr,
                 "usage: artgen --out DIR [--fonts DIR] [--scale 1|2|3]... [--threads N] "
                 "[--only faces|backs|bg|ui]\n"
                 "       artgen --contact-sheet --in RESOURCES --out DIR [--fonts DIR]\n"
                 "       artgen --list\n"
                 "       artgen --icons DIR --icon-name NAME [--fonts DIR]\n");
}

}  // namespace

// Parses the arguments, checks that they form one mode, loads the fonts, then runs that mode:
// icons, contact sheets or the image tree. Exit code 2 means a bad command line, 1 a failed step
// whose message is in error, 0 success.
int main(int argc, char** argv) {
    std::string out, in, fonts = "/usr/share/fonts/truetype/dejavu", only, icons, iconName;
    std::vector<int> scales;
    unsigned threads = std::thread::hardware_concurrency();
    bool contactSheet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Captures i by reference, so taking an operand also moves the loop past it. An option at
        // the very end of the line has no operand and ends the program with code 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--out") {
            out = value();
        } else if (arg == "--in") {
            in = value();
        } else if (arg == "--fonts") {
            fonts = value();
        } else if (arg == "--icons") {
            icons = value();
        } else if (arg == "--icon-name") {
            iconName = value();
        } else if (arg == "--only") {
            only = value();
        } else if (arg == "--threads") {
            threads = static_cast<unsigned>(std::atoi(value().c_str()));
        } else if (arg == "--scale") {
            const int s = std::atoi(value().c_str());
            // atoi yields 0 for text that is no number, so this range check turns away "x" as well
            // as 0 and 4.
            if (s < 1 || s > 3) {
                Usage();
                return 2;
            }
            scales.push_back(s);
        } else if (arg == "--list") {
            // Lists and returns from inside the parsing loop: no output directory or fonts are
            // needed, and arguments after --list are not looked at.
            for (const artgen::Asset& a : artgen::FullCatalogue()) {
                std::printf("%s %g %g %s\n", a.path.c_str(), a.width, a.height, a.scalable ? "1,2,3" : "1");
            }
            return 0;
        } else if (arg == "--contact-sheet") {
            contactSheet = true;
        } else {
            Usage();
            return 2;
        }
    }
    // Either icon option selects icon mode, which then needs both and refuses --out and
    // --contact-sheet. Otherwise --out is required, and a contact sheet needs --in too.
    if (!icons.empty() || !iconName.empty()) {
        // The icon is drawn on its own: it is no resource of the game, so it never enters the tree.
        if (icons.empty() || iconName.empty() || !out.empty() || contactSheet) {
            Usage();
            return 2;
        }
    } else if (out.empty() || (contactSheet && in.empty())) {
        Usage();
        return 2;
    }
    std::string error;
    if (!artgen::LoadFonts(fonts, error)) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }
    // Taken after the fonts are loaded, so the time printed at the end leaves that step out.
    const auto start = std::chrono::steady_clock::now();
    if (!icons.empty()) {
        if (!artgen::WriteAppIcons(icons, iconName, error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
    } else if (contactSheet) {
        if (!artgen::WriteContactSheets(in, out, error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
    } else {
        // Without --scale all three sizes are written. Given options add up instead: --scale 1
        // --scale 3 leaves {1, 3}.
        if (scales.empty()) scales = {1, 2, 3};
        std::vector<artgen::Asset> assets;
        if (only.empty()) {
            assets = artgen::FullCatalogue();
        } else if (only == "faces") {
            assets = artgen::Catalogue(artgen::Group::Faces);
        } else if (only == "backs") {
            assets = artgen::Catalogue(artgen::Group::Backs);
        } else if (only == "bg") {
            assets = artgen::Catalogue(artgen::Group::Backgrounds);
        } else if (only == "ui") {
            assets = artgen::Catalogue(artgen::Group::Interface);
        } else {
            // The --only value is checked just here, so a wrong one is reported after font
            // loading, and the icon and contact sheet modes ignore it.
            Usage();
            return 2;
        }
        if (!artgen::WriteAll(assets, scales, out, threads, error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: done in %.2f s\n", seconds);
    return 0;
}
