#pragma once

#include <string>

namespace App {

// The program's terminal. Standard output carries the run's own lines (the fights, the summary,
// the loop line, what the user asked to be written); standard error carries the log lines that
// reach the terminal. On a terminal, a progress line may sit at the bottom of standard output,
// redrawn in place; every other line first clears it, so lines never mix with it. When standard
// output is not a terminal the progress line is never written. Main thread only.
class Console {
public:
    // One line on standard output.
    static void Line(const std::string& text);
    // One line on standard error.
    static void ErrorLine(const std::string& text);
    // Shows `text` as the progress line (on a terminal only).
    static void Progress(const std::string& text);
    // Takes the progress line off the terminal, if it is shown.
    static void ClearProgress();
    // Whether standard output is a terminal.
    static bool OutputIsTerminal();
};

}  // namespace App
