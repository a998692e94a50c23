#pragma once
// A drawing saved under another file name (Save As), with the text of its
// program: the model of an open window that holds it, or none (its file is
// then read, where the drawing names one).
// - A drawing that has a drawing file of its own becomes a drawing of its own
//   beside that file, which stays the drawing it was: the two write texts of
//   their own from now on. It goes on with the texts the program holds as the
//   drawing's, as they stand now, until it writes into the program (a Save As
//   with the program closed never cuts a task twice); with the program's
//   window open it takes them at once, and their records name its new file.
// - A drawing without one (new, or read from a DXF file) stays the drawing it
//   was, under the new name; an open window's records name the new file.
// open: the drawings open in the workbench; which texts a copy takes over
// from its original goes by them as a translation's does.
#include <string>
#include <vector>

class TDrawDocument;
class TLangDefFile;
namespace ProgEdit {
class TProgramEditModel;
}

void SaveDrawingUnder(TDrawDocument& drawing, const std::string& fileName, ProgEdit::TProgramEditModel* window,
                      const TLangDefFile* lang, const std::vector<const TDrawDocument*>& open);

// Before a save into the drawing's own file, where that file has other
// names too (hard links made outside the workbench): the save puts a new
// file under the drawing's name and leaves the old one under the others,
// which stays the drawing it was. So the drawing becomes a drawing of its
// own under its name, going on with its texts as a Save As does. Nothing
// where the file has no other name.
void SplitOffLinkedFile(TDrawDocument& drawing, ProgEdit::TProgramEditModel* window, const TLangDefFile* lang,
                        const std::vector<const TDrawDocument*>& open);
