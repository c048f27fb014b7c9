#pragma once

// Starts the toolkit for a benchmark that opens windows, with a temporary home, configuration
// and state folder so that it never touches the user's files. Gives that folder, or null after
// saying why when the toolkit cannot start (no display).
const char* StartWindowBenchToolkit(int argc, char** argv);
