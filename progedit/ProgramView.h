#pragma once
// What the program editor model asks of the control that shows it. Every call
// has a do-nothing default, so the model runs without a window.
namespace ProgEdit {

class TProgramView {
public:
    virtual ~TProgramView() = default;
    // Paint now: every visible line when RepaintAll is set, else the dirty range.
    virtual void Redraw() {}
    // Put the system caret at the model's caret position.
    virtual void PlaceCaret() {}
    // The line count, TopLine or LeftColumn changed: scroll bars follow. Called
    // once per inserted line during translation, so it should only take note.
    virtual void LayoutChanged() {}
    // The hourglass cursor around long operations.
    virtual void SetBusy(bool busy) {}
    // The warning sound of a refused key.
    virtual void Beep() {}
};

// The hourglass for the length of a long operation (files, searches).
class TBusy {
public:
    explicit TBusy(TProgramView* view) : view_(view)
    {
        if (view_) view_->SetBusy(true);
    }
    ~TBusy()
    {
        if (view_) view_->SetBusy(false);
    }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    TProgramView* view_;
};

} // namespace ProgEdit
