#include "files/SaveFileName.h"

#include <gtest/gtest.h>

// The name typed in a save dialog gets its file type's extension unless it holds it already.
TEST(SaveFileName, TheTypedNameGetsTheExtensionItLacks) {
    const struct {
        const char* typed;
        const char* extension;
        const char* saved;
    } cases[] = {
        {"/data/run", ".vrx", "/data/run.vrx"},
        {"/data/run.vrx", ".vrx", "/data/run.vrx"},
        {"/data/graph", ".bmp", "/data/graph.bmp"},
        {"/data/graph.png", ".bmp", "/data/graph.png.bmp"},
        {"/data/05_03_2012 14_30_05", ".csv", "/data/05_03_2012 14_30_05.csv"},
        // A name that holds the extension anywhere is taken as it is.
        {"/data/data.csv.txt", ".csv", "/data/data.csv.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveFileName::WithExtension(c.typed, c.extension), c.saved) << c.typed;
    }
}
