// A drawing file opened again while a window already shows it is another
// drawing each time (TMainForm::OpenDrawingFile sets it apart from the open
// ones): however often it is opened, no two windows share an identity, so
// that none takes another's texts unasked.
#include "platform/MessageService.h"
#include "tests/support/MessageScript.h"
#include "tests/tasks/DrawingFileTexts.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using drawingfiletexts::Drawing;
using drawingfiletexts::Lines;
using testsupport::MessageScript;

namespace {

class DrawingOpenedAgain : public drawingfiletexts::DrawingFileTexts {
protected:
    // The file opened in a window of its own beside those open.
    Drawing& OpenAgain(const std::string& file)
    {
        open.push_back(Read(file));
        Drawing& drawing = *open.back();
        drawing.document.SetApartFrom([&](const std::string& identity) {
            for (const auto& other : open)
                if (other.get() != &drawing && platform::SameTextNoCase(other->document.Identity(), identity))
                    return true;
            return false;
        });
        return drawing;
    }

    std::vector<std::unique_ptr<Drawing>> open;
};

} // namespace

// Plate.qrx opened in four windows: four identities. The second window takes
// Start over from the first (Yes); the third and the fourth are asked of
// it in turn, and No (the default) leaves it the second's.
TEST_F(DrawingOpenedAgain, EachWindowOfOneFileIsADrawingOfItsOwn)
{
    SavedPlate(dir.File("Plate.qrx"));
    std::set<std::string> identities;
    for (int window = 0; window < 4; ++window) {
        const Drawing& drawing = OpenAgain(dir.File("Plate.qrx"));
        EXPECT_TRUE(identities.insert(drawing.document.Identity()).second) << "window " << window + 1;
    }
    {
        MessageScript yes({platform::IDYES});
        open[1]->Translate(0);
        EXPECT_EQ(yes.Texts(), Lines{OthersTexts({"Start"}, "Plate.qrx")});
    }
    for (std::size_t window : {2u, 3u}) {
        SCOPED_TRACE("window " + std::to_string(window + 1));
        MessageScript defaults;
        open[window]->Translate(0);
        EXPECT_EQ(defaults.Texts(), Lines{OthersTexts({"Start"}, "Plate.qrx")});
        EXPECT_EQ(Count("(^Task Start: Start^)"), 1);
    }
}
