#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/RunReplayer.h"

namespace App {

// A replay file made ready to play: read and checked, the options its run takes (the recorded
// seed, fights and bot; this command line's report, content folder, verbosity and --window),
// and a scratch data directory holding the recorded data files, so that the replay starts from
// the recorded progress and never touches the player's own. The scratch folder is removed when
// the plan goes.
class ReplayPlan {
public:
    // The plan for `options.replay`, or nothing with the reason in `why`.
    static std::unique_ptr<ReplayPlan> Load(const AppOptions& options, std::string& why);
    ~ReplayPlan();
    ReplayPlan(const ReplayPlan&) = delete;
    ReplayPlan& operator=(const ReplayPlan&) = delete;

    const AppOptions& Options() const { return options_; }
    RunReplayer& Replayer() { return *replayer_; }

private:
    ReplayPlan() = default;

    AppOptions options_;
    std::unique_ptr<RunReplayer> replayer_;
    std::filesystem::path scratch_;
};

}  // namespace App
