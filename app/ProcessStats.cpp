/*
 * Reads this process's memory figures by scanning /proc/self/status anew on each call; a file that
 * does not open, a field that is not there and a number that does not parse all give 0.
 */
#include "app/ProcessStats.h"

#include <fstream>
#include <string>

namespace App {

namespace {

// A "VmXXX:   1234 kB" line of /proc/self/status, in mebibytes.
double StatusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon keeps a field from matching a longer name that begins with it.
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) {
            try {
                // stod skips the blanks before the number and stops at the unit: 2048 kB gives
                // 2.0.
                return std::stod(line.substr(prefix.size())) / 1024.0;
            } catch (...) {
                return 0.0;
            }
        }
    }
    return 0.0;
}

}  // namespace

double ProcessStats::ResidentMegabytes() {
    return StatusMegabytes("VmRSS");
}

double ProcessStats::PeakResidentMegabytes() {
    return StatusMegabytes("VmHWM");
}

}  // namespace App
