#pragma once
// What a drawing's program records of the drawing that wrote each task text.
// Drawings may name one program file, and a task's text is tied to its task
// by the name in its markers alone: two drawings' texts of one name read
// alike, and a text that repeats a task's lines may be the other drawing's.
// So the program's head holds a remark for every text the workbench wrote:
//     remark begin + "^Written by " + the drawing's file name + ": " +
//     the text's name + "^" + a print of its lines + "^" + remark end
// e.g. (^Written by Plate.qrx: Square^5D41402A^). The print (of the lines
// between its markers as a control reads them: block numbers, letter case
// and trailing blanks aside) finds a text again that a hand renamed.
//
// The records stand together in the program's head, among the remarks
// before its program start and its first part (tools list, initial
// settings, a task's text); lines elsewhere are not read as records. Each
// task command brings them up to date (RecordTaskTexts) and renames carry
// them along. A program without records (written before them, or by hand)
// knows no writer of its texts.
#include "tasks/TaskNames.h"

#include <optional>
#include <string>
#include <vector>

class TDrawDocument;
namespace ProgEdit {
class TProgramEditModel;
}

struct TTextRecord {
    std::string drawing;  // program text, as the record holds it
    std::string name;     // the text's name (model text)
    std::string print;    // hexadecimal digits
};

// Whose a text of the program is, for the drawing of editor.DrawingName.
enum class TTextWriter {
    Unknown,  // no record (or no drawing named)
    This,     // recorded as written by the drawing
    Another,  // recorded as written by another drawing
};

// The drawing as editor.DrawingName names it: its file; "" while it has no
// file of its own (untitled, or read from another format and to be saved
// as a drawing file): its texts are then recorded as no drawing's, and a
// later command records them under the file it is saved as.
std::string DrawingNameForTexts(const TDrawDocument& drawing);

// The drawing's name as records hold it: the file's name without its
// folder, as program text, with '?' for what would break the record
// ("^", ":", the remark's marks, control characters).
std::string RecordedDrawingName(const ProgEdit::TProgramEditModel& editor, const std::string& drawingFileName);

// The record line of one text, in the editor's remark form.
std::string TextRecordLine(const ProgEdit::TProgramEditModel& editor, const TTextRecord& record);
// The record a line holds (past a block number); none when it holds none.
std::optional<TTextRecord> ReadTextRecordLine(const ProgEdit::TProgramEditModel& editor, const std::string& line);

// The records of the program's head, in their order.
std::vector<TTextRecord> TextRecords(const ProgEdit::TProgramEditModel& editor);

// The print of the lines between the markers at start and end.
std::string TextPrint(const ProgEdit::TProgramEditModel& editor, unsigned start, unsigned end);

// Whose the text under the name is; the drawing that wrote it (program
// text) in writer when it is recorded.
TTextWriter WriterOfText(const ProgEdit::TProgramEditModel& editor, const std::string& name,
                         std::string* writer = nullptr);
// The same, looked up in records read before.
TTextWriter WriterOfText(const ProgEdit::TProgramEditModel& editor, const std::vector<TTextRecord>& records,
                         const std::string& name, std::string* writer = nullptr);

// Brings the records up to date for the drawing of editor.DrawingName and
// its tasks: a record whose text a hand renamed follows it (found by its
// print), every text a task of the drawing claims is recorded as the
// drawing's, and a record whose text is gone is dropped. Nothing without a
// drawing named, nor in a program that cannot be changed.
void RecordTaskTexts(ProgEdit::TProgramEditModel& editor, const TTaskArray& tasks);

// A text renamed from oldName to newName keeps its record.
void RecordRenamedText(ProgEdit::TProgramEditModel& editor, const std::string& oldName, const std::string& newName);

// The texts under the names become the drawing's (editor.DrawingName).
void RecordTextsAsThisDrawings(ProgEdit::TProgramEditModel& editor, const std::vector<std::string>& names);

// A drawing saved under another file name: its texts are recorded under the
// new name (file names, as RecordedDrawingName takes them).
void RenameRecordedDrawing(ProgEdit::TProgramEditModel& editor, const std::string& oldFileName,
                           const std::string& newFileName);
