#pragma once
// The mesh task: machines one mesh of the drawing along its surface path
// (a ball-end cutter's zig-zag passes over the mesh's point grid). The path
// is built on first need and kept until the drawing's initial point or
// safety level change; then it is built again when next shown or translated.
#include "tasks/BuiltSettings.h"
#include "tasks/Task.h"

#include <string>

class TDrawDocument;
class TMesh;
enum class TMeshPathResult;

class TMeshTask : public TTask {
public:
    // The mesh belongs to the drawing, which outlives the task; the
    // drawing also gives the safety level the path's rapids run at.
    TMeshTask(std::string name, std::string description, TMesh* mesh, TDrawDocument* drawing = nullptr,
              const TLangDefFile* langDef = nullptr);
    ~TMeshTask() override;

    // Start marker, a Z-only rapid to the path's clear level, the path, an
    // empty line, the end marker. No tool, spindle or feed block: the task
    // has no tool of its own.
    void Translate(TNcOutput& out, int& done, int total) override;
    int GetToolNumber() const override { return -1; }
    // Builds the path when it is not built from the drawing's settings as
    // they are now.
    void PrepareTranslation(const TLangDefFile& lang) override;
    // A task whose mesh gives no path is refused at every translation,
    // with a message naming it; its program text stays as it is.
    bool CheckTranslation() override;
    // Selecting the task shows its path: built silently.
    void PrepareDisplay(const TLangDefFile& lang) override;

    // The mesh's surface path in place of any path built before, its rapids
    // at the drawing's safety level as it is now; path-built set.
    void BuildPath();
    // Whether the path is built, and from the drawing's settings as they are.
    bool PathBuilt() const { return pathBuilt_ && builtFrom_.Current(drawing); }
    // The task's fields and the same mesh; the copy builds its own path.
    void Assign(const TMeshTask& source, bool copyName);

    TMesh* mesh;
    TDrawDocument* drawing;

private:
    bool pathBuilt_ = false;
    TMeshPathResult result_;
    double level_ = 0.0;  // where the path's rapids run
    TBuiltSettings builtFrom_;  // of the drawing, when the path was last built
};
