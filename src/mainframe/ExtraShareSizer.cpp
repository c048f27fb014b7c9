#include "mainframe/ExtraShareSizer.h"

#include <algorithm>

wxSize ExtraShareSizer::CalcMin() {
    // The base also works out the total proportion that the layout uses.
    wxBoxSizer::CalcMin();
    int major = 0;
    int minor = 0;
    for (wxSizerItem* item : GetChildren()) {
        if (!item->IsShown()) {
            continue;
        }
        const wxSize size = item->GetMinSizeWithBorder();
        major += GetSizeInMajorDir(size);
        minor = std::max(minor, GetSizeInMinorDir(size));
    }
    return IsVertical() ? wxSize(minor, major) : wxSize(major, minor);
}
