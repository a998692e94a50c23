// The DXF reader on any bytes: it reads a drawing or refuses the file, and
// a refused file leaves the drawing empty.
#include "FuzzFile.h"

#include "drawfiles/DxfParser.h"
#include "drawing/DrawDocument.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzfile::Write("input.dxf", data, size);
    TDrawDocument drawing;
    std::string error;
    if (!ReadDxf(path, drawing, {}, error)) {
        if (error.empty() || drawing.EntityCount() != 0 || !drawing.Meshes.empty()) std::abort();
    }
    return 0;
}
