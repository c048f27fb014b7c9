#pragma once
#include <wx/sizer.h>

// A box sizer whose smallest length is the sum of its items' smallest lengths. The toolkit's
// own box sizer asks for enough room to give every item its proportional share at its
// minimum, which makes a row of a wide and a narrow column, or of buttons with different
// proportions, far wider than its contents need; here the proportions share out only the room
// beyond the minimum.
class ExtraShareSizer : public wxBoxSizer {
public:
    explicit ExtraShareSizer(int orientation) : wxBoxSizer(orientation) {}

    wxSize CalcMin() override;
};
