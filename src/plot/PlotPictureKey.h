#pragma once
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/longlong.h>

#include <array>
#include <utility>
#include <vector>

class PlotLayer;

// Everything the kept picture of the plot was drawn from: while it stays the same, the
// picture can be shown again as it is.
struct PlotPictureKey {
    wxSize size{0, 0};
    std::array<double, 6> view{}; // the centres and scales
    int bottomMargin = 0;
    bool absoluteTime = false;
    wxLongLong startTime;
    wxColour background;
    std::vector<std::pair<const PlotLayer*, unsigned>> layers; // each with its revision

    bool operator==(const PlotPictureKey& other) const {
        return size == other.size && view == other.view && bottomMargin == other.bottomMargin &&
               absoluteTime == other.absoluteTime && startTime == other.startTime &&
               background == other.background && layers == other.layers;
    }
};
