#pragma once
// The small view controls of the display and view settings dialogs: they
// show a view's direction by short silver axes and their letters, never the
// drawing.
class TGLBox;
struct TViewSettings;

// Range -1..1 on every axis, scale 1 without shift, short silver axes, no
// legend, no grid, black background, no selection.
void SetUpPreviewView(TGLBox& box, int view);
// The view type and rotation of the record.
void ShowPreviewDirection(TGLBox& box, int view, const TViewSettings& settings);
