/*
 * Appends the extension unless the path already contains it somewhere, so "a.csv" stays and "a"
 * becomes "a.csv".
 */
#include "files/SaveFileName.h"

wxString SaveFileName::WithExtension(const wxString& path, const wxString& extension) {
    return path.Contains(extension) ? path : path + extension;
}
