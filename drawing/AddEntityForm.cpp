#include "drawing/AddEntityForm.h"

TAddEntityForm* AddEntityForm = nullptr;

TAddEntityForm::TAddEntityForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle("Add New Entity");
}

void TAddEntityForm::FillLayerList(TDrawForm*) {}

void TAddEntityForm::SetPickedPoint(double, double) {}
