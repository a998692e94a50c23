#pragma once
// How a drawing window cuts a layer's entities for its display lists:
// pieces of entities that lie close together, each with the box that holds
// them, so that a view draws (and compiles) only the pieces it can see; and
// the level of detail at which a view draws curves.
#include <cstddef>

class TLayer;
struct TLayerPiece;
class TViewport;

// Cuts the layer's entities into pieces of about pieceSize entities by
// where they lie, replacing the layer's pieces (whose lists the caller has
// freed). A layer of up to pieceSize entities, an empty one too, is one
// piece; every entity is in exactly one piece, in the layer's order.
void CutIntoPieces(TLayer& layer, std::size_t pieceSize);

// Whether anything of the piece can show in the viewport (a piece that may
// show counts as shown).
bool PieceInView(const TLayerPiece& piece, const TViewport& view);

// Level of detail L lets a curve's chords stray 2^(L/2) drawing units from it.
// A viewport asks for the coarsest level under a quarter of its pixel: that
// close to the curve, the chords light the same pixels the curve would.
// FullDetail for a viewport without pixels.
constexpr int FullDetail = -2147483647 - 1;
int DetailLevel(const TViewport* view);
// How far a curve's chords may stray at a level (0 at full detail).
double DetailTolerance(int detail);

// The vertices the piece's list holds at a tolerance (what compiling it
// costs), counted no further than limit.
std::size_t OutlineVertices(const TLayerPiece& piece, double tolerance, std::size_t limit);
// Of the levels the piece keeps lists of (it keeps one at least), the index
// of the one nearest to detail, the finer of two as near.
std::size_t NearestKeptLevel(const TLayerPiece& piece, int detail);
