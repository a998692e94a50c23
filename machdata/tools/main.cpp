// Builds the databases of the installed tree from their SQL text:
//   make_sample_databases <data folder> <output folder>
// reads <data>/Params/params.sql and <data>/Macros/macros.sql and writes
// <output>/Params/params.db and <output>/Macros/macros.db, through the same
// code that builds a missing database when the program starts.
#include "machdata/Schemas.h"
#include "machdata/db/Database.h"

#include <QCoreApplication>

#include <exception>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: make_sample_databases <data folder> <output folder>\n";
        return 2;
    }
    const fs::path data(argv[1]), out(argv[2]);
    try {
        struct Item {
            const char* folder;
            const char* file;
            const char* seed;
            const std::vector<machdata::TableDef>& schema;
        };
        const Item items[] = {
            {machdata::kParamsFolder, machdata::kParamsFile, machdata::kParamsSeed, machdata::ParamsSchema()},
            {machdata::kMacrosFolder, machdata::kMacrosFile, machdata::kMacrosSeed, machdata::MacrosSchema()},
        };
        for (const auto& item : items) {
            const fs::path target = out / item.folder / item.file;
            fs::remove(target);
            machdata::Database db(target.string(), item.schema, (data / item.folder / item.seed).string());
        }
    } catch (const std::exception& e) {
        std::cerr << "make_sample_databases: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
