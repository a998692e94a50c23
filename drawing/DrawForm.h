#pragma once
// The drawing window: an MDI child (Tag 1) that is also the drawing document.
// For now it holds the state that the main window's commands look at; the
// entities, layers, readers and the view join as the drawing grows.
#include "drawing/DisplaySettings.h"

#include <QWidget>

#include <cstdint>
#include <string>

class TContour;
class TTask;

class TDrawForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTag = 1;

    // Made without owner; the main window places it in its MDI area, and it
    // frees itself when closed.
    explicit TDrawForm(QWidget* owner = nullptr);
    ~TDrawForm() override;

    // Opens a ".dxf" or ".qrx" file; false (after saying why) when it cannot.
    bool OpenDrawing(const std::string& path);

    std::uint8_t GetMouseMode() const { return MouseMode_; }
    void SetMouseMode(std::uint8_t mode);

    std::string FileName;
    bool Untitled = false;
    TDisplaySettings DisplaySettings;
    // The contour being built, null when none.
    TContour* Contour = nullptr;
    // Number of selected entities.
    int SelectionCount = 0;
    // The task selected in the task list, by kind; at most one is set.
    TContour* CurrentContour = nullptr;
    TTask* CurrentProcedure = nullptr;
    TTask* CurrentPocket = nullptr;
    TTask* CurrentCodeBlock = nullptr;
    TTask* CurrentMeshTask = nullptr;

signals:
    // The mouse mode changed: the commands that depend on it are recomputed.
    void MouseModeChanged();

private:
    std::uint8_t MouseMode_ = 0;
};
