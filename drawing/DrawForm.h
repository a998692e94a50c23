#pragma once
// The drawing window: an MDI child (Tag 1) holding one drawing document and
// the OpenGL view control that shows it, with the view's pop-up menu. It
// opens drawing files through the readers, asks before a modified drawing is
// closed, keeps the main window's status bar, task list and Entity Inspector
// in step while it is active, and turns what the mouse does in the view into
// picking, located points and the end of view actions, by its mouse mode.
#include "drawing/DrawDocument.h"
#include "drawing/DrawingPainter.h"
#include "drawing/ViewTypes.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GLUquadric;
class QMenu;
class TLangDefFile;
class TDrawingShell;
class TDrawFormContourProps;
class TTask;
class TGLBox;
class TViewport;
struct TLayerPiece;
struct TTransform;
struct TSplineProperties;
struct TDrawingColors;

class TDrawForm : public QWidget, public TDrawingHost {
    Q_OBJECT
public:
    static constexpr int kTag = 1;

    // Made without owner; the main window places it in its MDI area, and it
    // frees itself when closed. The shell is the main window, or null.
    explicit TDrawForm(TDrawingShell* shell = nullptr, QWidget* owner = nullptr);
    ~TDrawForm() override;

    // --- The drawing --------------------------------------------------------------
    // The empty new drawing "Drawing<number>.qrx", untitled.
    void NewDrawing(int number);
    // Reads a ".dxf" or ".qrx" file (by its extension, any case); any other
    // extension reads nothing. False, after saying why, when it cannot.
    bool OpenDrawing(const std::string& fileName);
    // Saves through the shell; false when the drawing was not saved.
    bool SaveDrawing();
    // "Drawing - " and the drawing's file name.
    void SetCaption();
    // Opens the drawing's program window: with create false only when the
    // drawing names a program file.
    void ShowProgram(bool create);
    // Sets the modified mark (the status bar shows it while active).
    void SetModified(bool modified) { Document.SetModified(modified); }

    // --- Status bar and activation -------------------------------------------------
    // Panel 0 empty, panel 2 the modified mark, panel 3 the mouse mode.
    void UpdateStatusBar();
    // While active (as the main window's active child) the window keeps the
    // status bar, the task list and the Entity Inspector.
    void FormActivate();
    void FormDeactivate();

    // --- Contour commands -------------------------------------------------------------
    // Starts a new contour, from the selection when the user wants that and
    // the selection is an open chain (entities of it that are no longer shown
    // leave the selection first); its name and description come from the
    // new contour dialog (a cancelled dialog still uses up a number). Picking
    // then adds to it (mouse mode 5).
    void NewContour();
    // Makes the contour being formed a task: the first tool of the tools
    // database (a default one is offered when there is none: cancelling it
    // leaves the contour being formed), the automatic approach and escape, its
    // entities registered, into the task list below the selected row, and the
    // task properties command.
    void FinishContour();
    // Drops the contour being formed.
    void CancelContour();
    // Transformed copies of the contour selected in the task list, else of
    // the selection's shown entities (as for every command on the
    // selection), as the transformation dialog asks (its settings are
    // the run's, kept by the caller): they join the drawing and optionally
    // form a new contour task below the selected row; optionally the
    // originals go.
    void TransformContour(TTransform& settings);
    // Round or bevel the first corner of two lines of the contour selected in
    // the task list (else of the selection) that no other contour uses; the
    // radius or distance is the run's shared value, which the dialog edits.
    void InsertFillet(double& radius);
    // Replaces the connected chain of the contour selected in the task list
    // (else of the selection) by line entities along a smooth curve, as the
    // spline dialog asks (its settings are the run's).
    void BuildSpline(TSplineProperties& settings);
    void InsertChamfer(double& distance);
    // Add the entity connected to the end of the contour being formed (else
    // of the selection); the second until no further one is found.
    void SelectNext();
    void SelectAllContour();
    // Takes the last entity off the contour being formed (else the selection).
    void UnselectPrev();

    // --- Display ----------------------------------------------------------------------
    // Hands the number of views and each view's settings to the view control.
    void ApplyViewSettings();
    // The background, axes and grid take the drawing options' colours; repaints.
    void ApplyDrawingColors();
    // Rebuilds the display lists of every layer (all) or of the dirty ones,
    // at the level of detail of the first viewport. Without an OpenGL context
    // yet the layers stay dirty and are built when the view first paints.
    // A large drawing takes a while: progress gets 0 to 99 as the lists are
    // made, then 100.
    void RebuildDisplayLists(bool all, const std::function<void(int)>& progress = {});
    // Rebuilds one layer's list, leaving its dirty mark alone.
    void RebuildLayerList(TLayer* layer);
    // A view shows a kept level of detail in place of its own while the
    // lists of its own are being made; it paints again when they are.
    bool FinerDetailPending() const { return FinerDetailQueued_; }
    // The main window's drawing colours (the defaults without a shell).
    const TDrawingColors& Colors() const;

    // --- Mouse modes, picking and selection -----------------------------------------
    std::uint8_t GetMouseMode() const { return MouseMode_; }
    // Stores the mode, sets the view's cursor and the status text, and asks
    // the main window to recompute its commands.
    void SetMouseMode(std::uint8_t mode);
    // Picks the entities within width × height pixels around (x, y) (client
    // pixels of the view, y down) in the given viewport: in mode 0 they
    // change the selection (add: keep it and toggle the picked ones), in
    // mode 5 they join the contour being formed.
    void PickEntities(int view, int x, int y, int width, int height, bool add);
    // Deletes the entities of the set (null: the selection, of which only
    // what is shown counts) that no named contour uses, asking first unless
    // quiet; empties the set.
    void DeleteSelectedEntities(TContour* set, bool quiet);
    // Selects every entity that is shown (IsEntityShown), in drawing order.
    void SelectAllEntities();
    // Scale 1 and no shift in all four views.
    void ZoomAll();
    // The view under the last pointer position looks from the given side.
    void SetViewDirection(TViewType type);
    // The drawing point under a client pixel of the view, as the status bar
    // shows it; false where no view is.
    bool LocatedPoint(int x, int y, double& pointX, double& pointY) const;

    // Opens the task's properties dialog; true when it closed with OK.
    bool EditTaskProperties(TTask& task);
    TDrawingShell* Shell() const { return Shell_; }
    // The close has begun (the window is freed soon): nothing may take up
    // this drawing again.
    bool IsClosed() const { return Closed_; }

    TDrawDocument Document;
    TGLBox* GLBox;
    QMenu* PopupMenu;
    // The program window that receives this drawing's translations; not owned.
    QPointer<QWidget> ProgramWindow;

signals:
    // The mouse mode changed: the commands that depend on it are recomputed.
    void MouseModeChanged();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void BuildPopupMenu();
    // False when the window must stay open.
    bool FormCloseQuery();
    void FormClose();
    void SubWindowStateChanged(Qt::WindowStates before, Qt::WindowStates now);
    void SetStatusText(int panel, const QString& text);
    // With the context current: picks for each piece of the layer the list
    // that the viewport draws (none for pieces outside it), compiling the
    // lists of its level of detail not kept from before; the piece's list of
    // a level; drops every list of a layer, and of every layer.
    // pieceDone is told of each piece as it is done. With waiting, a piece
    // that keeps lists of other levels only goes there instead, its list
    // not yet chosen.
    struct TWaitingPiece {
        TLayer* layer;
        TLayerPiece* piece;
    };
    void ShowLayer(TLayer& layer, const TViewport* view, const std::function<void()>& pieceDone = {},
                   std::vector<TWaitingPiece>* waiting = nullptr);
    // Every visible layer as the viewport shows it. Lists of its level that
    // would take long to compile are made later (MakeFinerDetail); the
    // nearest kept level stands in for them meanwhile.
    void ShowLayers(const TViewport* view);
    void QueueFinerDetail();
    // Compiles, for a slice of time, the lists of their own level that the
    // pieces in the views lack, then asks for the next slice or, when all
    // are made, a repaint.
    void MakeFinerDetail();
    unsigned PieceList(TLayer& layer, TLayerPiece& piece, int detail);
    void DropLayerLists(TLayer& layer);
    void FreeDisplayLists();

    // View control events.
    void GLBoxPaint(int view);
    void GLBoxSelectFinished(TShiftState shift, int view, TRect rect);
    void GLBoxMouseActionFinished(int view);
    void GLBoxMouseDown(TShiftState shift, int x, int y);
    void GLBoxMousePosChange(double x, double y, double z);
    void GLBoxContextReset();

    // TDrawingHost
    void ModifiedChanged(bool modified) override;
    void ShowEntity(TGeomEntity* entity) override;
    // The next-entity dialog, its candidate highlighted in the view.
    int ChooseNextEntity(const std::vector<TGeomEntity*>& candidates) override;
    int EditProcedure(Plenwork::TProcedure& procedure) override;
    // The contour being formed, else the selection.
    TContour& ContourTarget();
    void InsertCorner(bool fillet, double& value);
    const TLangDefFile* LangDef() const;

    TDrawingShell* Shell_;
    std::unique_ptr<TDrawFormContourProps> ContourProps_;
    GLUquadric* Quadric_ = nullptr;
    std::uint8_t MouseMode_ = 0;
    bool Picking_ = false;
    // Lists are being made with the progress bar moving; a paint that the
    // bar's own paint brings about waits for them.
    bool BuildingLists_ = false;
    bool FinerDetailQueued_ = false;
    // While picking: the plane rectangle the pick region can reach.
    std::optional<TPickBounds> PickBounds_;
    bool Active_ = false;
    bool Closed_ = false;
};
