// The drawing window's display lists by level of detail: each piece of a
// layer keeps lists of the levels its views asked for. A paint that finds a
// piece without a list of its level compiles it at once when that is little
// work; else the piece shows the kept list nearest to that level, and the
// exact lists are made a slice at a time in later turns of the event loop,
// after which the views paint again with them.
#include "drawing/DrawForm.h"

#include "drawing/GLBox.h"
#include "drawing/GLStyle.h"
#include "drawing/LayerPieces.h"
#include "geometry/LineEntity.h"

#include <GL/gl.h>

#include <QElapsedTimer>

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace {

// Lists a piece keeps for levels other than the one in use.
constexpr std::size_t kKeptDetails = 4;
// Lists of this many vertices in all take about a millisecond to compile:
// a paint that needs no more compiles them itself.
constexpr std::size_t kCompiledInPaint = 8192;
// The finer lists are made in slices of about this many milliseconds, so
// that the window answers the mouse and the keyboard between them.
constexpr qint64 kDetailSliceMs = 20;

bool KeepsLevel(const TLayerPiece& piece, int detail)
{
    return std::any_of(piece.lists.begin(), piece.lists.end(), [&](const auto& item) { return item.first == detail; });
}

// The layer's first list is that of its first piece last used.
void NoteFirstList(TLayer& layer)
{
    const auto& first = layer.pieces.front().lists;
    layer.displayList = first.empty() ? 0 : first.front().second;
}

} // namespace

unsigned TDrawForm::PieceList(TLayer& layer, TLayerPiece& piece, int detail)
{
    auto& kept = piece.lists;
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& item) { return item.first == detail; });
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
        return kept.front().second;
    }
    const unsigned list = GLBox->StartList(false);
    if (!list) return 0;
    ApplyLayerStyle(layer);
    // The lines first, all in one primitive, then the rest: a layer has one
    // colour and one stipple (which starts anew at every line), so the order
    // changes no pixel.
    glBegin(GL_LINES);
    for (const TGeomEntity* entity : piece.entities)
        if (entity->drawable && typeid(*entity) == typeid(TLineEntity))
            static_cast<const TLineEntity*>(entity)->EmitVertices(0);
    glEnd();
    const double tolerance = DetailTolerance(detail);
    for (TGeomEntity* entity : piece.entities)
        if (entity->drawable && typeid(*entity) != typeid(TLineEntity)) entity->DrawOutline(Quadric_, tolerance);
    GLBox->EndList();
    kept.insert(kept.begin(), {detail, list});
    while (kept.size() > kKeptDetails + 1) {
        GLBox->DeleteList(kept.back().second);
        kept.pop_back();
    }
    return list;
}

void TDrawForm::ShowLayer(TLayer& layer, const TViewport* view, const std::function<void()>& pieceDone,
                          std::vector<TWaitingPiece>* waiting)
{
    if (layer.pieces.empty()) {
        layer.displayList = 0;
        return;
    }
    const int detail = DetailLevel(view);
    for (TLayerPiece& piece : layer.pieces) {
        if (view && !PieceInView(piece, *view)) {
            piece.shown = 0;
        } else if (waiting && !piece.lists.empty() && !KeepsLevel(piece, detail)) {
            piece.shown = 0;
            waiting->push_back({&layer, &piece});
        } else {
            piece.shown = PieceList(layer, piece, detail);
        }
        if (pieceDone) pieceDone();
    }
    NoteFirstList(layer);
}

void TDrawForm::ShowLayers(const TViewport* view)
{
    std::vector<TWaitingPiece> waiting;
    for (const auto& layer : Document.Layers)
        if (layer->visible) ShowLayer(*layer, view, {}, &waiting);
    if (waiting.empty()) return;

    const int detail = DetailLevel(view);
    const double tolerance = DetailTolerance(detail);
    std::size_t vertices = 0;
    for (const TWaitingPiece& w : waiting) {
        vertices += OutlineVertices(*w.piece, tolerance, kCompiledInPaint + 1 - vertices);
        if (vertices > kCompiledInPaint) break;
    }
    const bool inPaint = vertices <= kCompiledInPaint;
    for (const TWaitingPiece& w : waiting) {
        if (inPaint) {
            w.piece->shown = PieceList(*w.layer, *w.piece, detail);
        } else {
            // The nearest level stands in, as the one last used.
            auto& kept = w.piece->lists;
            const auto nearest = kept.begin() + std::ptrdiff_t(NearestKeptLevel(*w.piece, detail));
            std::rotate(kept.begin(), nearest, nearest + 1);
            w.piece->shown = kept.front().second;
        }
        NoteFirstList(*w.layer);
    }
    if (!inPaint) QueueFinerDetail();
}

void TDrawForm::QueueFinerDetail()
{
    if (FinerDetailQueued_) return;
    FinerDetailQueued_ = true;
    // Dropped with the window, should it close first.
    QMetaObject::invokeMethod(this, &TDrawForm::MakeFinerDetail, Qt::QueuedConnection);
}

void TDrawForm::MakeFinerDetail()
{
    FinerDetailQueued_ = false;
    // A paint that comes first asks again for what it still lacks; a new
    // context drops every list, and its first paint builds them anew.
    if (BuildingLists_ || !GLBox->MakeCurrent()) return;
    QElapsedTimer clock;
    clock.start();
    bool made = false, more = false, failed = false;
    for (int i = 0; i < GLBox->ViewportCount() && !more && !failed; ++i) {
        const TViewport* view = GLBox->Viewport(i);
        if (!view->CanPrepare()) continue;
        const int detail = DetailLevel(view);
        for (const auto& layer : Document.Layers) {
            // A dirty layer is cut and compiled anew by the next paint.
            if (!layer->visible || layer->dirty) continue;
            for (TLayerPiece& piece : layer->pieces) {
                if (piece.lists.empty() || KeepsLevel(piece, detail) || !PieceInView(piece, *view)) continue;
                if (made && clock.elapsed() >= kDetailSliceMs) {
                    more = true;
                    break;
                }
                failed = !PieceList(*layer, piece, detail);
                if (failed) break;
                made = true;
            }
            if (more || failed) break;
        }
    }
    GLBox->MakeUncurrent();
    if (more)
        QueueFinerDetail();
    else if (made)
        GLBox->Redraw();
}
