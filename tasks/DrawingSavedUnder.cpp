#include "tasks/DrawingSavedUnder.h"

#include "drawing/DrawDocument.h"
#include "platform/FileStamp.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/TaskTextRecord.h"

#include <filesystem>
#include <system_error>

namespace {

// Whether the drawing was read from or saved into a drawing file that is
// still there: that file goes on as a drawing once this one is saved
// elsewhere.
bool HasFileOfItsOwn(const TDrawDocument& drawing)
{
    std::error_code ec;
    return !drawing.Untitled && platform::LowerCase(platform::ExtractFileExt(drawing.FileName)) == ".qrx" &&
           std::filesystem::is_regular_file(drawing.FileName, ec);
}

// The prints of the drawing's texts in the program, working for it for the
// while; none where there is no program.
std::vector<std::string> OwnPrints(const TDrawDocument& drawing, ProgEdit::TProgramEditModel* window,
                                   const TLangDefFile* lang, const std::vector<const TDrawDocument*>& open)
{
    ProgEdit::TProgramEditModel file;
    ProgEdit::TProgramEditModel* program = window;
    if (!program) {
        std::error_code ec;
        if (drawing.ProgramFileName.empty() || !std::filesystem::is_regular_file(drawing.ProgramFileName, ec))
            return {};
        file.SetLangDefFile(lang);
        if (!file.OpenFile(drawing.ProgramFileName, false, true)) return {};
        program = &file;
    }
    ProgEdit::TProgramEditModel& editor = *program;
    const std::string name = editor.DrawingName, identity = editor.DrawingId;
    const std::vector<TContinuedWriter> continues = editor.DrawingContinues;
    WorkForDrawing(editor, &drawing, open);
    std::vector<std::string> prints = PrintsOfOwnTexts(editor, drawing.Tasks);
    editor.DrawingName = name;
    editor.DrawingId = identity;
    editor.DrawingContinues = continues;
    return prints;
}

// A drawing of its own under the file name, going on with the drawing's
// texts; with the program's window open it takes them at once.
void BecomeVariantUnder(TDrawDocument& drawing, const std::string& fileName, ProgEdit::TProgramEditModel* window,
                        const TLangDefFile* lang, const std::vector<const TDrawDocument*>& open)
{
    drawing.BecomeVariant(fileName, OwnPrints(drawing, window, lang, open));
    if (!window) return;
    WorkForDrawing(*window, &drawing, open);
    RecordTaskTexts(*window, drawing.Tasks);
}

} // namespace

void SaveDrawingUnder(TDrawDocument& drawing, const std::string& fileName, ProgEdit::TProgramEditModel* window,
                      const TLangDefFile* lang, const std::vector<const TDrawDocument*>& open)
{
    const std::string old = drawing.FileName;
    if (!HasFileOfItsOwn(drawing) || platform::SameFileKey(old) == platform::SameFileKey(fileName)) {
        drawing.Rename(fileName);
        if (window) RenameRecordedDrawing(*window, old, drawing);
        return;
    }
    BecomeVariantUnder(drawing, fileName, window, lang, open);
}

void SplitOffLinkedFile(TDrawDocument& drawing, ProgEdit::TProgramEditModel* window, const TLangDefFile* lang,
                        const std::vector<const TDrawDocument*>& open)
{
    if (HasFileOfItsOwn(drawing) &&
        platform::HasOtherNames(drawing.FileName, ProgEdit::BackupFileName(drawing.FileName)))
        BecomeVariantUnder(drawing, drawing.FileName, window, lang, open);
}
