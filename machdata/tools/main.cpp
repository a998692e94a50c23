// Builds the databases of the installed tree from their SQL text:
//   make_sample_databases <data folder> <output folder>
// reads <data>/Params/params.sql and <data>/Macros/macros.sql and writes
// <output>/Params/params.db and <output>/Macros/macros.db, through the same
// code that builds a missing database when the program starts. The macro
// library's pictures are drawn from the figures under <data>/Help; a
// standard macro-program left without one fails the build.
#include "machdata/LibraryPictures.h"
#include "machdata/MacroLibraryFile.h"
#include "machdata/Schemas.h"
#include "machdata/db/Database.h"

#include <QGuiApplication>

#include <exception>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    // Drawing the pictures needs fonts, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: make_sample_databases <data folder> <output folder>\n";
        return 2;
    }
    const fs::path data(argv[1]), out(argv[2]);
    try {
        const fs::path params = out / machdata::kParamsFolder / machdata::kParamsFile;
        fs::remove(params);
        machdata::Database(params.string(), machdata::ParamsSchema(),
                           (data / machdata::kParamsFolder / machdata::kParamsSeed).string());

        const fs::path macros = out / machdata::kMacrosFolder / machdata::kMacrosFile;
        fs::remove(macros);
        auto library = machdata::OpenMacroLibrary(macros.string(), data.string());
        const std::vector<int> without = machdata::AddLibraryPictures(*library, data.string());
        library.reset();
        if (!without.empty()) {
            fs::remove(macros);   // so that the next build tries again
            std::cerr << "make_sample_databases: no picture for macro-program";
            for (int number : without) std::cerr << " " << number;
            std::cerr << " (figure " << machdata::LibraryFigurePath(data.string(), without.front())
                      << " missing or not drawable)\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "make_sample_databases: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
