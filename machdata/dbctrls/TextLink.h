#pragma once
// The link of a control that shows one field as text the user types into
// (edit box, memo). Typed text survives only while the record it belongs to
// is being edited; otherwise the control shows the field's value. Before a
// post the control writes what was typed.
#include "machdata/db/Table.h"

namespace machdata {

// Control has: modified_ (typed text not yet written), binding_
// (FieldBinding), ShowValue() and Commit().
template <class Control>
class TextLink : public DataLink {
public:
    explicit TextLink(Control& control) : control_(control) {}
    void DataSetChanged() override { Refresh(); }
    void RecordMoved() override { Refresh(); }
    void FieldChanged(const Field*) override
    {
        if (!control_.modified_) control_.ShowValue();
    }
    bool UpdateData() override { return control_.Commit(); }
    void TableGone() override
    {
        control_.binding_.Forget();
        control_.ShowValue();
    }

private:
    void Refresh()
    {
        const Table* t = control_.binding_.GetTable();
        if (!t || t->State() == DataSetState::Browse || t->State() == DataSetState::Inactive)
            control_.modified_ = false;
        if (!control_.modified_) control_.ShowValue();
    }

    Control& control_;
};

} // namespace machdata
