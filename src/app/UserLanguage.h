#pragma once

// The toolkit's own texts (GTK's buttons, file chooser and print dialog) follow the user's
// locale, while every number the program writes, reads or shows keeps "." as its decimal point.
class UserLanguage {
public:
    // Takes the user's locale from the environment (LANG, LC_ALL, ...) for everything but
    // numbers; false when the environment names a locale the system does not have, which then
    // leaves the toolkit's texts in English.
    static bool Use();
};
