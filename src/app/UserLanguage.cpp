#include "app/UserLanguage.h"

#include <wx/uilocale.h>

#include <clocale>

bool UserLanguage::Use() {
    const bool used = wxUILocale::UseDefault();
    // The workspace, CSV and configuration files, the displays and the number fields all read
    // and write numbers with printf and strtod, which follow LC_NUMERIC: a Romanian locale
    // would give them a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    return used;
}
