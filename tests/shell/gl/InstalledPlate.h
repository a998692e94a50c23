#pragma once
// A fresh machine's first steps: the installation folder holds the bundled
// definition, the settings nothing but where that folder is, and the user's
// saved drawing "Plate.qrx" holds contour tasks Contour1, Contour2, ... made
// from the cases with that definition.
#include "drawfiles/QrxWriter.h"
#include "langdef/LangDefFile.h"
#include "tests/shell/ContourDrawings.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace installedplate {

inline const std::string Bundled = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";

// Installs the definition under dir's "Install" and saves dir's "Plate.qrx".
inline ::testing::AssertionResult Prepare(const testsupport::TempDir& dir,
                                          const std::vector<contourdrawings::Case>& cases)
{
    std::filesystem::create_directories(dir.File("Install/LangDef"));
    std::filesystem::copy_file(Bundled, dir.File("Install/LangDef/IsoMilling.ldf"));
    TLangDefFile lang(Bundled);
    if (!lang.Load(nullptr)) return ::testing::AssertionFailure() << "the bundled definition does not load";
    TDrawDocument doc;
    doc.NewDrawing(1);
    doc.FileName = dir.File("Plate.qrx");
    doc.InitialPoint = TPointEx(-20, -10, 30);
    doc.SafetyLevel = 50;
    contourdrawings::Builder drawings(doc);
    for (const contourdrawings::Case& c : cases)
        doc.Tasks.push_back(drawings.Make(c, &lang, "Contour" + std::to_string(doc.Tasks.size() + 1)));
    doc.ContourCounter = static_cast<int>(cases.size());
    std::string error;
    if (!SaveQrxDrawing(doc, error)) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess();
}

} // namespace installedplate
