/*
 * Joins the schema, the seed script's path and the picture step into one Database object.
 */
#include "machdata/MacroLibraryFile.h"

#include "machdata/LibraryPictures.h"
#include "machdata/Schemas.h"
#include "platform/Paths.h"

namespace machdata {

std::unique_ptr<Database> OpenMacroLibrary(const std::string& filePath, const std::string& root)
{
    const std::string seed = platform::ResolvePath(platform::ResolvePath(root, kMacrosFolder), kMacrosSeed);
    // The callback holds root by reference, so it may run only during this call.
    return std::make_unique<Database>(filePath, MacrosSchema(), seed,
                                      [&root](Database& built) { AddLibraryPictures(built, root); });
}

} // namespace machdata
