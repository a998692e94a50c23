#pragma once
// The add-entity window: a tool window that stays on top, made once at
// start-up and shown and hidden by its command. Its entity pages join as the
// drawing commands grow.
#include <QWidget>

class TDrawForm;

class TAddEntityForm : public QWidget {
    Q_OBJECT
public:
    explicit TAddEntityForm(QWidget* owner = nullptr);

    // Refills the layer list from the drawing (none: an empty list).
    void FillLayerList(TDrawForm* drawing);
    // A point the user clicked in a drawing for one of the window's select
    // buttons (drawing coordinates).
    void SetPickedPoint(double x, double y);
};

extern TAddEntityForm* AddEntityForm;
