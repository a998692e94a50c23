#pragma once
// The DXF reader: reads a drawing exchange file (text form) into a drawing
// document, adding line types, layers, entities (lines, arcs, circles,
// faces, polylines, inserted blocks), texts and meshes, and taking the
// drawing limits from the file's extents. The file is streamed; progress
// is reported while it is read. A file that cannot be read whole changes
// nothing in the drawing and says why.
#include "drawfiles/DxfGroupReader.h"
#include "drawfiles/DxfPassedOver.h"

#include <string>

class TDrawDocument;

class TDxfParser {
public:
    TDxfParser(TDrawDocument& drawing, std::string fileName);
    ~TDxfParser();
    TDxfParser(const TDxfParser&) = delete;
    TDxfParser& operator=(const TDxfParser&) = delete;

    // Called with 0 ... 99 while reading, whenever the percentage changes,
    // and with 100 at the end (also after a failure).
    void SetProgress(TDxfProgress progress) { progress_ = std::move(progress); }

    // 0 when the file was read into the drawing; 1 when it was not, with
    // the drawing unchanged: CannotOpen says whether the file could not be
    // opened at all ("Cannot open file", caption "File Error"), otherwise
    // ErrorText says what is wrong with it and ErrorLine where.
    int ReadFile();

    bool CannotOpen() const { return cannotOpen_; }
    // The entities of part geometry that the drawing lacks, after a read.
    const TDxfPassedOver& PassedOver() const { return passedOver_; }
    const std::string& ErrorText() const { return errorText_; }
    int ErrorLine() const { return errorLine_; }

private:
    TDrawDocument& drawing_;
    std::string fileName_;
    TDxfProgress progress_;
    bool cannotOpen_ = false;
    std::string errorText_;
    int errorLine_ = 0;
    TDxfPassedOver passedOver_;
};

// The whole road for a caller: reads the file into the drawing. False with
// the message to show ("Cannot open file", or "Invalid file format." and
// what is wrong where) when the drawing was left unchanged. passedOver,
// when given, receives what the drawing lacks.
bool ReadDxf(const std::string& path, TDrawDocument& drawing, const TDxfProgress& progress, std::string& error,
             TDxfPassedOver* passedOver = nullptr);
