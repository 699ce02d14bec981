// vorlane-artwork: draws the launcher's artwork and writes it as a C++ source of resource
// bytes (generated_resources.cpp) plus a PNG of every picture (artwork/) into one folder.
#include <exception>
#include <filesystem>
#include <iostream>

#include "res/generator/artwork_set.h"
#include "res/generator/families.h"
#include "res/generator/source_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vorlane-artwork OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path output = argv[1];
        std::filesystem::create_directories(output);

        artwork::ArtworkSet set;
        artwork::AddBackground(set);
        artwork::AddIcon(set);
        artwork::AddLoginButtons(set);
        artwork::AddTitleButtons(set);
        artwork::AddPortalButtons(set);
        artwork::AddFrame(set);
        artwork::AddChat(set);
        artwork::AddPreviews(set);

        artwork::WriteResourceSource(set.Resources(), output / "generated_resources.cpp");
        set.WritePictures(output / "artwork");
    } catch (const std::exception& error) {
        std::cerr << "vorlane-artwork: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
