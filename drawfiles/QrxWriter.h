#pragma once
// The drawing writer: a drawing document as a native drawing file. Each line
// holds one element or one tag, indented two blanks a level, and ends with
// CR LF; the limits are written as "#####0.000", every other real number in
// the general form with up to 15 significant digits, with '.' always. Texts
// are escaped and UTF-8, so every file written reads back.
#include <string>

class TDrawDocument;

// The whole file: header, limits (the drawing's own, also while the view
// shows a task's range), show switches, views, workpiece, line types,
// layers, entities, meshes and tasks.
std::string FormatQrxDrawing(const TDrawDocument& drawing);

// Writes the drawing to its file name, keeping the file it replaces under
// the backup name (extension ".~" + the extension without its last
// character: .qrx gives .~qr) and never leaving a half-written file behind;
// clears the drawing's modified mark. False, with the reason in error and
// the drawing still modified, when the file cannot be written (a read-only
// file, a missing folder, a full disk).
bool SaveQrxDrawing(TDrawDocument& drawing, std::string& error);

// How a drawing file names its program: relative to the drawing's folder
// (a bare name for a program beside the drawing); empty for no program.
std::string QrxProgramName(const std::string& drawingFile, const std::string& programFile);

// How a drawing file names where it lies: the absolute path.
std::string QrxDrawingPath(const std::string& drawingFile);
