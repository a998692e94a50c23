// The drawing's own settings in the native file: header, limits, show
// switches, views, workpiece, line types and layers. They go straight into
// the drawing, except line types and layers, which join the drawing's lists
// when their element closes.
#include "drawfiles/QrxParser.h"

#include "drawing/DisplaySettings.h"
#include "drawing/DrawDocument.h"
#include "drawing/Layer.h"
#include "drawing/LineType.h"
#include "platform/TextUtil.h"


using namespace xercesc;

// Runs when a header element opens. Elements that carry attributes are read here in full, while a
// line type or layer only gets an empty object that its child elements fill until EndHeaderElement
// hands it over. Contexts not listed need nothing at their start, as their value comes as text at
// the end.
void TQrxParser::StartHeaderElement(TQrxContext context, const Attributes& attrs)
{
    switch (context) {
    // An attribute name outside this list stops the reading, unlike in the display and view
    // elements, where unknown names are ignored.
    case cxDefTaskNum:
        ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
            if (name == "contour")
                drawing_.ContourCounter = ToInt(value);
            else if (name == "procedure")
                drawing_.ProcedureCounter = ToInt(value);
            else if (name == "pocket")
                drawing_.PocketCounter = ToInt(value);
            else if (name == "codeblock")
                drawing_.CodeBlockCounter = ToInt(value);
            else if (name == "mesh")
                drawing_.MeshTaskCounter = ToInt(value);
            else if (name == "task")
                drawing_.NextTaskIdentity = static_cast<std::uint32_t>(ToIntIn(value, 1, 0x7FFFFFFF));
            else
                Refuse();
        });
        break;
    case cxContinues: {
        // Prints left out: every text of that drawing.
        TContinuedWriter continued;
        // Stays true only when no prints attribute comes; an attribute that is present but empty
        // leaves all false with an empty list.
        continued.all = true;
        ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
            if (name == "drawing_id") {
                if (!IsDrawingIdentity(value)) Refuse();
                continued.identity = value;
            } else if (name == "file") {
                continued.fileName = value;
            } else if (name == "copied_from") {
                continued.copiedFrom = value;
            } else if (name == "prints") {
                continued.all = false;
                // Splitting at single blanks yields empty pieces where blanks repeat, so "3  7" is
                // kept as the two prints "3" and "7".
                for (const std::string& print : platform::Split(value, ' '))
                    if (!print.empty()) continued.prints.push_back(print);
            } else {
                Refuse();
            }
        });
        // The identity is the one required attribute. It is checked after the loop because
        // attributes may come in any order, and before anything joins the drawing's list.
        if (continued.identity.empty()) Refuse();
        drawing_.Continues.push_back(std::move(continued));
        break;
    }
    case cxDisplay:
        ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
            if (name == "views") drawing_.DisplaySettings.ViewCount = ToField<TViewportsNum>(value);
        });
        break;
    case cxViewData: ReadViewData(attrs); break;
    case cxLineType: lineType_ = std::make_unique<TLineTypeStruct>(); break;
    case cxLayer:
        newLayer_ = std::make_unique<TLayer>();
        // The plain pointer stays usable after the layer closes: moving the unique_ptr into the
        // drawing's list passes on ownership, not the object's address.
        currentLayer_ = newLayer_.get();
        break;
    default: break;
    }
}

// The attributes go to the view that the last id named, view 0 before any.
void TQrxParser::ReadViewData(const Attributes& attrs)
{
    // Starts again at 0 for each element, so that a view without an id does not write into the
    // view read before it.
    viewIndex_ = 0;
    ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
        if (name == "id") {
            const int id = ToInt(value);
            // The drawing has four views and no more.
            if (id < 0 || id >= int(drawing_.DisplaySettings.Views.size())) Refuse();
            viewIndex_ = id;
            return;
        }
        TViewData& view = drawing_.DisplaySettings.Views[std::size_t(viewIndex_)];
        if (name == "solid")
            view.Solid = ToFlag(value);
        else if (name == "axes")
            view.Axes = ToFlag(value);
        else if (name == "legend")
            view.Legend = ToFlag(value);
        else if (name == "grid")
            view.Grid = ToFlag(value);
        else if (name == "grid_x")
            view.GridX = ToNumber(value);
        else if (name == "grid_y")
            view.GridY = ToNumber(value);
        else if (name == "type")
            view.ViewType = ToField<std::uint8_t>(value);
        else if (name == "rot_x")
            view.RotationX = ToSingle(value);
        else if (name == "rot_y")
            view.RotationY = ToSingle(value);
        else if (name == "rot_z")
            view.RotationZ = ToSingle(value);
        else if (name == "scale")
            view.Scale = ToSingle(value);
        else if (name == "shift_x")
            view.ShiftX = ToNumber(value);
        else if (name == "shift_y")
            view.ShiftY = ToNumber(value);
    });
}

// Runs when a header element closes. The first switch finishes elements that enclose others and
// returns whether or not there was text; the second stores the value of elements that consist of
// text, which is null when none was delivered.
void TQrxParser::EndHeaderElement(TQrxContext context, const std::string* text)
{
    switch (context) {
    case cxLineType: drawing_.LineTypes.push_back(std::move(lineType_)); return;
    case cxLayer: drawing_.Layers.push_back(std::move(newLayer_)); return;
    case cxWorkpiece:
        // The defaults of a drawing are metric: an inch drawing takes its own
        // where the file has no value.
        if (!safetyLevelGiven_) drawing_.SafetyLevel = TDrawDocument::DefaultSafetyLevel(drawing_.Units);
        // Uses the default for the units, not the safety level the file may have given: with a
        // level in the file but no initial Z, the two can differ. Both lines go by the units known
        // when the workpiece closes.
        if (!initialZGiven_) drawing_.InitialPoint.z = TDrawDocument::DefaultSafetyLevel(drawing_.Units);
        return;
    default: break;
    }
    // An element without characters, such as an empty pair of tags, leaves the field at its
    // earlier value instead of failing in a number conversion.
    if (!text) return;
    TViewportRange& limits = drawing_.Limits;
    auto& views = drawing_.DisplaySettings.Views;
    switch (context) {
    case cxVersion: version_ = *text; break;
    case cxProgName: drawing_.ProgramFileName = *text; break;
    // Anything else is no identity: the file's path stands for the drawing.
    case cxDrawingId:
        // A malformed identity is ignored here, whereas the same test on a continued drawing
        // refuses the file.
        if (IsDrawingIdentity(*text)) drawing_.KeptIdentity = *text;
        break;
    case cxDrawingPath: drawing_.KeptPath = *text; break;
    case cxDrawingFile:
        if (IsFileNumber(*text)) drawing_.KeptFileNumber = *text;
        break;
    case cxMinX: limits.MinX = ToNumber(*text); break;
    case cxMaxX: limits.MaxX = ToNumber(*text); break;
    case cxMinY: limits.MinY = ToNumber(*text); break;
    case cxMaxY: limits.MaxY = ToNumber(*text); break;
    case cxMinZ: limits.MinZ = ToNumber(*text); break;
    case cxMaxZ: limits.MaxZ = ToNumber(*text); break;
    case cxShowZero: drawing_.ShowZero = ToFlag(*text); break;
    case cxShowInit: drawing_.ShowInitialPoint = ToFlag(*text); break;
    case cxShowContourDir: drawing_.ShowContourDirection = ToFlag(*text); break;
    // Files of earlier versions switch axes and grid for every view at once.
    case cxShowAxes:
        // Writes the same fields as the attributes of the view elements, so for each view
        // whichever is read later stands.
        for (TViewData& view : views) view.Axes = ToFlag(*text);
        break;
    case cxShowGrid:
        for (TViewData& view : views) view.Grid = ToFlag(*text);
        break;
    case cxShowGridX:
        for (TViewData& view : views) view.GridX = ToNumber(*text);
        break;
    case cxShowGridY:
        for (TViewData& view : views) view.GridY = ToNumber(*text);
        break;
    case cxInitX: drawing_.InitialPoint.x = ToNumber(*text); break;
    case cxInitY: drawing_.InitialPoint.y = ToNumber(*text); break;
    case cxInitZ:
        drawing_.InitialPoint.z = ToNumber(*text);
        // Marks the value as given, even when it is 0, so that the closing workpiece does not
        // replace it with the default.
        initialZGiven_ = true;
        break;
    case cxSafetyLevel:
        drawing_.SafetyLevel = ToNumber(*text);
        safetyLevelGiven_ = true;
        break;
    // The comparison is exact and case matters: only "metric" gives 0, and any other text gives 1.
    case cxUnits: drawing_.Units = *text == "metric" ? 0 : 1; break;
    case cxLineTypeName: lineType_->name = *text; break;
    case cxLineTypeDescription: lineType_->description = *text; break;
    // The scale must fit 0 to 255 and the pattern below 0 to 65535; a scale of 256 refuses the
    // file rather than wrapping to 0.
    case cxLineTypeScale: lineType_->scale = ToField<std::uint8_t>(*text); break;
    case cxLineTypePattern: lineType_->pattern = ToField<std::uint16_t>(*text); break;
    case cxLayerName: newLayer_->name = *text; break;
    case cxLayerLineType:
        // Only line types read before the layer are found; a layer whose
        // line type is unknown draws solid.
        newLayer_->lineTypeName = *text;
        // Pattern and scale are written into the layer itself, so drawing it needs no further
        // lookup by name.
        drawing_.FindLineType(*text, newLayer_->stipplePattern, newLayer_->stippleScale);
        break;
    // Read as a signed number and then reinterpreted, so "-1" becomes 0xFFFFFFFF.
    case cxLayerColor: newLayer_->color = std::uint32_t(ToInt(*text)); break;
    case cxLayerVisible: newLayer_->visible = ToFlag(*text); break;
    default: break;
    }
}
