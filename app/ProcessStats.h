#pragma once

namespace App {

// What the operating system says about this process (Linux /proc; zero where unknown).
class ProcessStats {
public:
    ProcessStats() = delete;

    // Resident memory now and at its peak, in mebibytes.
    static double ResidentMegabytes();
    static double PeakResidentMegabytes();
};

}  // namespace App
