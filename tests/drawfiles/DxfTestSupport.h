#pragma once
// Helpers of the DXF reader tests: DXF text from code and value pairs,
// reading a file or a text into a drawing, picking the drawing's entities
// by kind, and a current folder of its own for the trace files.
#include "drawfiles/DxfParser.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/FaceEntity.h"
#include "geometry/LineEntity.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace dxftest {

using Groups = std::vector<std::pair<int, std::string>>;

// The pairs as DXF lines with the given line end.
inline std::string DxfText(const Groups& groups, const std::string& lineEnd = "\r\n")
{
    std::string text;
    for (const auto& [code, value] : groups) text += std::to_string(code) + lineEnd + value + lineEnd;
    return text;
}

// An ENTITIES section holding the given groups, and the end of file.
inline std::string EntitiesDxf(const Groups& entities, const std::string& lineEnd = "\r\n")
{
    Groups all = {{0, "SECTION"}, {2, "ENTITIES"}};
    all.insert(all.end(), entities.begin(), entities.end());
    all.push_back({0, "ENDSEC"});
    all.push_back({0, "EOF"});
    return DxfText(all, lineEnd);
}

inline std::string DataFile(const std::string& name) { return std::string(TORVANE_TEST_DATA_DIR) + "/" + name; }

// Reads a file; the error text when it fails.
inline bool Read(const std::string& path, TDrawDocument& drawing, std::string* error = nullptr)
{
    std::string message;
    const bool read = ReadDxf(path, drawing, {}, message);
    if (error) *error = message;
    return read;
}

// The test runs in a fresh current folder, where the mesh trace files go.
class InTempFolder {
public:
    InTempFolder() : old_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.Path()); }
    ~InTempFolder() { std::filesystem::current_path(old_); }
    std::string File(const std::string& name) const { return dir_.File(name); }
    std::string Write(const std::string& name, const std::string& text) const { return dir_.Write(name, text); }

private:
    testsupport::TempDir dir_;
    std::filesystem::path old_;
};

template <class Entity>
std::vector<const Entity*> All(const TDrawDocument& drawing)
{
    std::vector<const Entity*> found;
    for (const auto& entity : drawing.Entities())
        if (const auto* typed = dynamic_cast<const Entity*>(entity.get())) found.push_back(typed);
    return found;
}

inline void ExpectPoint(const TPointEx& p, double x, double y, double z = 0)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

} // namespace dxftest
