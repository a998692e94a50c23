/*
 * Opens a drawing window against a shell that records its calls, and turns drawing coordinates
 * into pixels so that a test can click on what it placed. SetUp builds and shows the window and
 * TearDown deletes it; in between, changes to the view records reach the view through
 * ApplyViewSettings. Input goes from Pixel through Click or Drag to SendMouse, and results come
 * back through Selected, Grab and the shell's fields. A derived SetUp has to call the base one
 * first and stop if it skipped.
 */
#pragma once
// A drawing window on a real (Xvfb) display with a recording stand-in for
// the main window, and helpers to place entities, find their pixels in any
// viewport and send mouse events straight to the view (several test
// processes share one X server, so nothing may depend on the real pointer).
#include "contour/Contour.h"
#include "drawing/DrawForm.h"
#include "drawing/DrawingSettings.h"
#include "drawing/DrawingShell.h"
#include "drawing/GLBox.h"
#include "geometry/LineEntity.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace drawformtest {

// Records what the drawing window asks of the main window.
class RecordingShell : public TDrawingShell {
public:
    const TDrawingSettings& DrawingSettings() const override { return settings; }
    void SetStatusText(int panel, const QString& text) override { panels[panel] = text; }
    void UpdateAssistantState() override { ++assistantUpdates; }
    // A null is recorded too and stands for a cleared inspector. The pointers are for comparing,
    // as an entity may be deleted after it was recorded.
    void FillEntityInspector(TGeomEntity* entity) override { inspected.push_back(entity); }
    void SetTasks(TTaskArray* tasks, int selected) override { taskLists.push_back({tasks, selected}); }
    QAction* CommandAction(std::string_view name) const override
    {
        // The map fills on first request although the method is const, hence the mutable field.
        // Later requests for a name get the same action, so a test can see the window release a
        // check mark. It has to be checkable, or setChecked(true) would do nothing.
        auto& action = actions[std::string(name)];
        if (!action) {
            action = std::make_unique<QAction>(QString::fromUtf8(name.data(), int(name.size())));
            action->setObjectName(action->text());
            action->setCheckable(true);
        }
        return action.get();
    }
    void ShowProgram(TDrawForm&, bool create) override { programRequests.push_back(create); }
    bool SaveDrawing(TDrawForm& drawing) override
    {
        ++saves;
        if (saveSucceeds) drawing.SetModified(false);
        return saveSucceeds;
    }
    TDrawingReaders* DrawingReaders() override { return readers; }

    TDrawingSettings settings;
    std::map<int, QString> panels;
    int assistantUpdates = 0;
    std::vector<TGeomEntity*> inspected;
    std::vector<std::pair<TTaskArray*, int>> taskLists;
    mutable std::map<std::string, std::unique_ptr<QAction>> actions;
    std::vector<bool> programRequests;
    bool saveSucceeds = false;
    int saves = 0;
    TDrawingReaders* readers = nullptr;
};

// Drawing colours hold red in the lowest byte: 0x00FFFF has red and green at 255 and blue at 0, so
// it becomes yellow.
inline QRgb Rgb(std::uint32_t colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// Pixels of the colour within radius pixels of a point.
inline int CountNear(const QImage& image, QPoint at, std::uint32_t colour, int radius = 2)
{
    int count = 0;
    // The area is a square: radius 2 looks at 5 by 5 = 25 pixels. Those beyond the image edge are
    // skipped, and alpha is left out of the comparison.
    for (int y = at.y() - radius; y <= at.y() + radius; ++y)
        for (int x = at.x() - radius; x <= at.x() + radius; ++x)
            if (image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (Rgb(colour) & 0xFFFFFF)) ++count;
    return count;
}

inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::KeyboardModifiers keys = {})
{
    // Qt gives a move no button of its own, just the held ones, and a release no longer counts its
    // button as held. A move sent here has the left button down even without a press before it.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, held, keys);
    QApplication::sendEvent(widget, &event);
}

inline void SaveShot(const QImage& image, const char* name)
{
    if (const char* dir = std::getenv("TORVANE_TEST_SHOTS")) image.save(QString::fromUtf8(dir) + "/" + name + ".png");
}

class DrawFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        form = new TDrawForm(&shell);
        form->resize(400, 300);
        form->NewDrawing(1);
        form->show();
        form->FormActivate();
        // The context is tried only once the window is exposed; a display without OpenGL skips the
        // test instead of failing it.
        if (!testsupport::WaitExposed(*form) || !form->GLBox->MakeCurrent())
            GTEST_SKIP() << "no OpenGL window";
        form->GLBox->MakeUncurrent();
        // Pixel counts device pixels while mouse events use widget coordinates; the two agree at a
        // ratio of 1.
        ASSERT_DOUBLE_EQ(form->devicePixelRatioF(), 1.0);
        SetRange(-100, 100, -75, 75);
    }

    // A test may have deleted the window itself: the QPointer is null then, and deleting null does
    // nothing.
    void TearDown() override { delete form.data(); }

    TDrawDocument& Doc() { return form->Document; }
    TLayer* DefaultLayer() { return Doc().Layers.front().get(); }

    void SetRange(double minX, double maxX, double minY, double maxY)
    {
        Doc().DisplaySettings.Range = {minX, maxX, minY, maxY, -10, 10};
        form->ApplyViewSettings();
    }

    void SetViews(int count)
    {
        Doc().DisplaySettings.ViewCount = TViewportsNum(count);
        form->ApplyViewSettings();
    }

    TGeomEntity* AddLine(double x1, double y1, double x2, double y2, TLayer* layer = nullptr)
    {
        // Without a layer the line goes to the default one, so an entity that belongs to no layer
        // has to be added through the document directly.
        return Doc().AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), layer ? layer : DefaultLayer(),
                               true);
    }

    TLayer* AddLayer(const std::string& name, std::uint32_t colour, bool visible = true)
    {
        auto layer = std::make_unique<TLayer>();
        layer->name = name;
        layer->color = colour;
        layer->visible = visible;
        Doc().Layers.push_back(std::move(layer));
        return Doc().Layers.back().get();
    }

    // The client pixel (y down) of a drawing point in a top viewport.
    QPoint Pixel(int view, double x, double y) const
    {
        const TViewport* vp = form->GLBox->Viewport(view);
        const TOrthoVolume v = vp->CalcVolume();
        // The point's fraction of the visible volume becomes the same fraction of the viewport, so
        // zoom and shift are included. OpenGL counts y upwards and Qt downwards: with a height of
        // 300, winY 120.7 gives 300 - 1 - 120 = 179.
        const double winX = vp->rect.left + (x - v.left) / (v.right - v.left) * vp->PixelWidth();
        const double winY = vp->rect.bottom + (y - v.bottom) / (v.top - v.bottom) * vp->PixelHeight();
        return {int(std::floor(winX)), form->GLBox->DeviceHeight() - 1 - int(std::floor(winY))};
    }

    void Click(QPoint at, Qt::KeyboardModifiers keys = {})
    {
        SendMouse(form->GLBox, QEvent::MouseButtonPress, at, keys);
        SendMouse(form->GLBox, QEvent::MouseButtonRelease, at, keys);
    }

    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {})
    {
        SendMouse(form->GLBox, QEvent::MouseButtonPress, from, keys);
        SendMouse(form->GLBox, QEvent::MouseMove, to, keys);
        SendMouse(form->GLBox, QEvent::MouseButtonRelease, to, keys);
    }

    std::vector<TGeomEntity*> Selected() const
    {
        const auto& elements = form->Document.Selection->Elements();
        return {elements.begin(), elements.end()};
    }

    QImage Grab() { return form->GLBox->grabFramebuffer(); }

    RecordingShell shell;
    QPointer<TDrawForm> form;
};

} // namespace drawformtest
