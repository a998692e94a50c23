/*
 * Refills a combo box from the drawing's layers, noting the preselected index on the way.
 */
#include "drawing/LayerBox.h"

#include "drawing/DrawDocument.h"

#include <QComboBox>

#include <algorithm>

void FillLayerBox(QComboBox* box, const TDrawDocument& drawing, const std::string& preselect)
{
    box->clear();
    int preselected = -1;
    for (const auto& layer : drawing.Layers) {
        // The count before adding is the index this layer's entry is about to get.
        if (preselected < 0 && layer->name == preselect) preselected = box->count();
        box->addItem(QString::fromStdString(layer->name));
    }
    box->setCurrentIndex(box->count() > 0 ? std::max(preselected, 0) : -1);
}
