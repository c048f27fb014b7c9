#pragma once
#include "plot/DotCoverage.h"

#include <wx/colour.h>
#include <wx/dc.h>

#include <vector>

// Many runs of dots drawn as one picture: each run's pixels are set in an image, with the
// ready-made dot of the pen (drawn once by the device context itself) stamped along runs of
// a wide pen (its ends and middle along longer runs), and the image goes to the device context
// in one call. A single pixel comes out as a filled pixel does.
class DotStamp {
public:
    // Draws the runs with a solid pen of the colour and width, one device pixel per unit.
    void Draw(wxDC& dc, const std::vector<DotCoverage::Run>& runs, const wxColour& colour,
              int width);

private:
    void MakeDot(int width);
    std::vector<unsigned char> Coverage(int width, int length) const;

    int m_dotWidth = 0;
    int m_dotSize = 0;                   // the dot's square, odd, centred on its middle pixel
    std::vector<unsigned char> m_dot;    // its coverage, row by row
    std::vector<unsigned char> m_stroke; // that of a stroke two pixels long, two rows more
};
