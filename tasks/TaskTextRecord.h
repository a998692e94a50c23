#pragma once
// What a drawing's program records of the drawing that wrote each task text.
// Drawings may name one program file, and a task's text is tied to its task
// by the name in its markers alone: two drawings' texts of one name read
// alike, and a text that repeats a task's lines may be the other drawing's.
// So the program records, one remark for every text the workbench wrote:
//     remark begin + "^Written by " + the drawing's file name + "^" + its
//     identity + ": " + the text's name + "^" + a print of its lines + "^"
//     + the task's identity + "^" + remark end
// e.g. (^Written by Plate.qrx^3F09A6C2D41E7B58: Square^9E0C4D2B7A61F385^2^).
// The identity (TDrawDocument::Identity) tells the drawing, whatever its file
// is called now and wherever it lies; the file name is there for the user,
// whom messages tell which drawing wrote a text. The task's identity
// (TTask::identity) tells which of its tasks the text is of, whatever task
// goes by its name now. Records written before tasks had identities leave
// the task's out, and those written before drawings had identities name
// the drawing by its file name alone, and are read so: a drawing of that
// file name (in any letters) wrote the text. The print (of the lines between
// its markers as a control reads them: block numbers, letter case and
// trailing blanks aside) finds a text again that a hand renamed; every byte
// of the lines counts in it. Older records carry a print of 8 digits, read
// as the low half of the 16 a print has now.
//
// A drawing saved under another name goes on with the texts the program
// recorded as the drawing it was, as they stood then (their prints), until
// it writes under its own identity; its first task command then records
// them as its own (TDrawDocument::Continues). A copy of a drawing file goes
// on with the texts of the drawing it was copied from in a program that
// drawing does not name, or in any where its file is gone (one moved is
// looked for, DrawingFileIdentity.h): they are the copy's as they are, and its first translation there
// records them as its own (TakeOverCopiedTexts).
//
// The records stand among the lines above the first task's text, wherever
// the user's lines put them (a record line the editor numbered too); lines
// after it are not read as records. Each task command brings them up to date
// (RecordTaskTexts) where they stand, and renames carry them along. A program
// without records (written before them, or by hand) knows no writer of its
// texts.
#include "tasks/TaskNames.h"

#include <optional>
#include <string>
#include <vector>

class TDrawDocument;
namespace ProgEdit {
class TProgramEditModel;
}

struct TTextRecord {
    std::string drawing;   // the drawing's file name, program text, as the record holds it
    std::string identity;  // the drawing's; "" in a record that names it by its file name alone
    std::string name;      // the text's name (model text)
    std::string print;     // hexadecimal digits
    std::string task;      // the task's identity, decimal digits; "" in a record written before tasks had one
};

// Whose a text of the program is, for the drawing the editor works for
// (WorkForDrawing).
enum class TTextWriter {
    Unknown,  // no record (or no drawing)
    This,     // recorded as written by the drawing
    Another,  // recorded as written by another drawing
};

// The editor works for the drawing's tasks from now on (null: for none):
// its records say which texts are the drawing's. open: the drawings open in
// the workbench; one a copy was made from writes, while open, into the
// program its window names, whatever its file says.
void WorkForDrawing(ProgEdit::TProgramEditModel& editor, const TDrawDocument* drawing,
                    const std::vector<const TDrawDocument*>& open = {});

// The drawing's name as records hold it: the file's name without its
// folder, as program text, with '?' for what would break the record
// ("^", ":", the remark's marks, control characters).
std::string RecordedDrawingName(const ProgEdit::TProgramEditModel& editor, const std::string& drawingFileName);

// The record line of one text, in the editor's remark form.
std::string TextRecordLine(const ProgEdit::TProgramEditModel& editor, const TTextRecord& record);
// The record a line holds (past a block number); none when it holds none.
std::optional<TTextRecord> ReadTextRecordLine(const ProgEdit::TProgramEditModel& editor, const std::string& line);

// The program's records, in their order.
std::vector<TTextRecord> TextRecords(const ProgEdit::TProgramEditModel& editor);
// The program's records, each under the name of the text it follows now: a
// record a case command changed follows the text it names in other letters,
// one whose text a hand renamed follows it (found by its print); records
// whose texts are gone are left out, and of two of one name the first
// stands.
std::vector<TTextRecord> FollowedTextRecords(const ProgEdit::TProgramEditModel& editor);
// The texts no record follows that records of other drawings than the one
// the editor works for, whose texts are gone, may be following: texts that
// read alike, which a hand renamed, so that the records cannot tell which
// is whose. Whichever is whose, they are those drawings' texts (a record
// whose text is gone stays for them while they stand).
std::vector<std::string> OtherDrawingsTextsInDoubt(const ProgEdit::TProgramEditModel& editor);
// The record of the text under the name; null when none.
const TTextRecord* RecordOfText(const std::vector<TTextRecord>& records, const std::string& name);

// The print of the lines between the markers at start and end.
std::string TextPrint(const ProgEdit::TProgramEditModel& editor, unsigned start, unsigned end);

// Whose the text under the name is; the drawing that wrote it (program
// text) in writer when it is recorded.
TTextWriter WriterOfText(const ProgEdit::TProgramEditModel& editor, const std::string& name,
                         std::string* writer = nullptr);
// The same, looked up in records read before.
TTextWriter WriterOfText(const ProgEdit::TProgramEditModel& editor, const std::vector<TTextRecord>& records,
                         const std::string& name, std::string* writer = nullptr);
// Whose the text of the record is.
TTextWriter WriterOfRecord(const ProgEdit::TProgramEditModel& editor, const TTextRecord& record);

// Whether the record says its text is one the drawing the editor works for
// wrote for a task it no longer has: a task that took the gone task's name
// claims no text of that task's.
bool RecordedForGoneTask(const ProgEdit::TProgramEditModel& editor, const TTextRecord& record,
                         const TTaskArray& tasks);

// Brings the records up to date for the drawing the editor works for and its
// tasks: a record whose text a hand renamed follows it (found by its print),
// every text a task of the drawing claims is recorded as the drawing's and
// that task's, under its file name as it is now, the texts of a drawing it
// goes on with become its own, and a record whose text is gone is dropped
// (but another drawing's that texts in doubt may be following, see
// OtherDrawingsTextsInDoubt, whose name no task of the drawing claims).
// Nothing without a drawing, nor in a program that cannot be changed.
void RecordTaskTexts(ProgEdit::TProgramEditModel& editor, const TTaskArray& tasks);

// A text renamed from oldName to newName keeps its record.
void RecordRenamedText(ProgEdit::TProgramEditModel& editor, const std::string& oldName, const std::string& newName);

// The texts of the drawings whose files the drawing the editor works for
// was copied from (WorkForDrawing says in which programs) are recorded as
// its own: the paths those drawings were saved at, each once; none where
// the program held none of their texts.
std::vector<std::string> TakeOverCopiedTexts(ProgEdit::TProgramEditModel& editor);

// The texts under the names become the drawing's the editor works for.
void RecordTextsAsThisDrawings(ProgEdit::TProgramEditModel& editor, const std::vector<std::string>& names);

// The prints of the texts that the drawing the editor works for holds as its
// own: those its tasks claim and those the program records as its, in
// every form a record may carry them.
std::vector<std::string> PrintsOfOwnTexts(const ProgEdit::TProgramEditModel& editor, const TTaskArray& tasks);

// The drawing saved under another file name (its file name before in
// oldFileName): its texts' records name its file as it is called now.
void RenameRecordedDrawing(ProgEdit::TProgramEditModel& editor, const std::string& oldFileName,
                           const TDrawDocument& drawing);
