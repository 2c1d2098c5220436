/*
 * Prints whole lines and a rewritable progress line on one terminal, using a shared flag to erase
 * the progress text before other output.
 */
#include "app/Console.h"

#include <unistd.h>

#include <cstdio>

namespace App {

namespace {

bool progressShown = false;

}  // namespace

bool Console::OutputIsTerminal() {
    // Asked once; later calls reuse the answer.
    static const bool terminal = isatty(STDOUT_FILENO) == 1;
    return terminal;
}

void Console::ClearProgress() {
    if (!progressShown) {
        return;
    }
    // Back to the line's start and erase to its end.
    std::fputs("\r\033[K", stdout);
    std::fflush(stdout);
    progressShown = false;
}

void Console::Line(const std::string& text) {
    ClearProgress();
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
}

void Console::ErrorLine(const std::string& text) {
    // Standard error often shares the terminal, so the progress line on standard output is erased
    // first.
    ClearProgress();
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
}

void Console::Progress(const std::string& text) {
    if (!OutputIsTerminal()) {
        return;
    }
    std::fputs("\r\033[K", stdout);
    std::fputs(text.c_str(), stdout);
    // Without a newline the text could stay in the buffer.
    std::fflush(stdout);
    progressShown = true;
}

}  // namespace App
