#include "plot/DotStamp.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

// The dot and a short stroke as the device context draws them (zero-length and two-pixel
// lines of the pen's width), in black on white: their coverage is how dark each pixel came out.
void DotStamp::MakeDot(int width) {
    m_dotWidth = width;
    m_dotSize = 2 * (width / 2 + 2) + 1;
    m_dot = Coverage(width, 0);
    m_stroke = Coverage(width, 2);
}

std::vector<unsigned char> DotStamp::Coverage(int width, int length) const {
    const int centre = m_dotSize / 2;
    wxBitmap bitmap(m_dotSize, m_dotSize + length);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(*wxBLACK, width));
        dc.DrawLine(centre, centre, centre, centre + length);
    }
    const wxImage image = bitmap.ConvertToImage();
    std::vector<unsigned char> coverage(static_cast<std::size_t>(m_dotSize * (m_dotSize + length)));
    for (int y = 0; y < m_dotSize + length; ++y) {
        for (int x = 0; x < m_dotSize; ++x) {
            coverage[y * m_dotSize + x] = static_cast<unsigned char>(255 - image.GetRed(x, y));
        }
    }
    return coverage;
}

void DotStamp::Draw(wxDC& dc, const std::vector<DotCoverage::Run>& runs, const wxColour& colour,
                    int width) {
    if (runs.empty()) {
        return;
    }
    const bool wide = width > 1;
    if (wide && width != m_dotWidth) {
        MakeDot(width);
    }
    const int reach = wide ? m_dotSize / 2 : 0;
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (const DotCoverage::Run& run : runs) {
        left = std::min(left, run.x);
        right = std::max(right, run.x);
        top = std::min(top, run.top);
        bottom = std::max(bottom, run.bottom);
    }
    left -= reach, top -= reach, right += reach, bottom += reach;
    const int w = right - left + 1, h = bottom - top + 1;
    // wxImage takes both buffers over and frees them with free().
    auto* rgb = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(w) * h * 3));
    auto* alpha = static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(w) * h, 1));
    if (rgb == nullptr || alpha == nullptr) {
        std::free(rgb);
        std::free(alpha);
        return;
    }
    for (long i = 0; i < static_cast<long>(w) * h; ++i) {
        rgb[3 * i] = colour.Red();
        rgb[3 * i + 1] = colour.Green();
        rgb[3 * i + 2] = colour.Blue();
    }
    for (const DotCoverage::Run& run : runs) {
        const int x = run.x - left;
        if (!wide) {
            for (int y = run.top - top; y <= run.bottom - top; ++y) {
                alpha[static_cast<long>(y) * w + x] = 255;
            }
            continue;
        }
        // A run is drawn as the pen's stroke along it, over what is there: a single dot, or
        // the short stroke's ends with its middle row repeated between them.
        const int centre = m_dotSize / 2;
        const bool single = run.top == run.bottom;
        for (int y = run.top - reach; y <= run.bottom + reach; ++y) {
            int row = centre + 1; // inside the stroke
            if (single) {
                row = y - run.top + centre;
            } else if (y <= run.top) {
                row = y - run.top + centre;
            } else if (y >= run.bottom) {
                row = y - run.bottom + centre + 2;
            }
            const unsigned char* shade = (single ? m_dot : m_stroke).data() + row * m_dotSize;
            unsigned char* pixels = alpha + static_cast<long>(y - top) * w + x - reach;
            for (int dx = 0; dx < m_dotSize; ++dx) {
                pixels[dx] =
                    static_cast<unsigned char>(pixels[dx] + shade[dx] * (255 - pixels[dx]) / 255);
            }
        }
    }
    wxImage image(w, h, rgb, alpha, false);
    dc.DrawBitmap(wxBitmap(image), left, top, false);
}
