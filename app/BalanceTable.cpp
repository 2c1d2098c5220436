/*
 * Groups the fights of a balance run into statistics, compares them with the targets and renders
 * the outcome as CSV, Markdown and SVG. The constructor does the grouping once: it sorts the
 * fights into buckets by level and loadout through the plan's cases, then derives the level rows
 * and the rows per loadout and world from those buckets. The reports only read these rows, the
 * plan and the fights, so they can be called in any order. Plan and fights are held by reference
 * and must outlive the table. Write renders all five reports, and Markdown includes what
 * MissedTargets returns.
 */
#include "app/BalanceTable.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>

#include "engine/storage/AtomicFile.h"

namespace App {

namespace {

using Kind = BalancePlan::LoadoutKind;

// The attribute makes the compiler check the arguments against the format string, as it does for
// printf. The result holds at most 1023 characters, because vsnprintf cuts longer text to the
// buffer and still terminates it.
__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

// The value below which `share` of the sorted values lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double share) {
    if (sorted.empty()) {
        return 0.0;
    }
    // With 5 values and a share of 0.9 the rank is ceil(4.5) = 5, so index 4, the largest value.
    // The lower bound of 1 keeps a share of 0 from wrapping the unsigned index below zero, and the
    // upper bound keeps a share above 1 inside the vector.
    const double rank = std::ceil(share * static_cast<double>(sorted.size()));
    const size_t index = static_cast<size_t>(std::max(rank, 1.0)) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

double Median(const std::vector<double>& sorted) {
    if (sorted.empty()) {
        return 0.0;
    }
    // The input must already be sorted. Five values give index 2; four values give the mean of
    // indexes 1 and 2.
    const size_t half = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2.0;
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Rewards:
            return "rewards";
        case Kind::Style:
            return "style";
        case Kind::PowerUp:
            return "power-up";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so the compiler
    // can warn when a new kind is not handled.
    return "";
}

}  // namespace

// Attempts count every fight, but wins, times and averages come from the played ones alone. Of 10
// fights with 2 not played and 6 won, the win rate is 60 % while the hits are divided by 8. A
// fight without a result therefore lowers the win rate and leaves the averages untouched.
BalanceTable::Stats BalanceTable::Gather(const std::vector<const BalanceRunner::Fight*>& fights) {
    Stats stats;
    std::vector<double> seconds;
    for (const BalanceRunner::Fight* fight : fights) {
        ++stats.attempts;
        if (!fight->played) {
            continue;
        }
        stats.wins += fight->victory ? 1 : 0;
        seconds.push_back(fight->seconds);
        stats.playerHits += fight->playerHits;
        stats.opponentHits += fight->opponentHits;
        stats.knockDowns += fight->knockDowns;
        stats.projectiles += fight->projectiles;
        stats.shieldBlocks += fight->shieldBlocks;
    }
    // Median and Percentile both pick by position, so the times have to be sorted first.
    std::sort(seconds.begin(), seconds.end());
    stats.medianSeconds = Median(seconds);
    stats.p90Seconds = Percentile(seconds, 0.9);
    // Up to here the per-fight fields hold sums; this turns them into averages. When no fight was
    // played they stay 0, as do the median and the 90th percentile, and nothing is divided by
    // zero.
    if (!seconds.empty()) {
        const double played = static_cast<double>(seconds.size());
        stats.playerHits /= played;
        stats.opponentHits /= played;
        stats.knockDowns /= played;
        stats.projectiles /= played;
        stats.shieldBlocks /= played;
    }
    return stats;
}

BalanceTable::BalanceTable(const BalancePlan& plan, const std::vector<BalanceRunner::Fight>& fights)
    : plan_(plan), fights_(fights) {
    const auto& levels = plan.Levels();
    // The first level sets the count for the whole table. Each level must offer at least this many
    // loadouts, in the same order, since the row arithmetic and the per-world comparison rely on
    // one index meaning the same loadout everywhere.
    loadoutsPerLevel_ = levels.empty() ? 0 : levels.front().loadouts.size();
    // fights of each level and loadout
    std::vector<std::vector<const BalanceRunner::Fight*>> byRow(levels.size() * loadoutsPerLevel_);
    // Result i belongs to case i; the loop stops at the shorter of the two lists.
    for (size_t i = 0; i < plan.Cases().size() && i < fights.size(); ++i) {
        const BalancePlan::Case& fight = plan.Cases()[i];
        // Rows are laid out level by level: with 4 loadouts, level index 2 and loadout index 1
        // land in row 2 * 4 + 1 = 9. The case's level is a zero-based index into the plan's
        // levels, not the level number shown in the reports.
        byRow[static_cast<size_t>(fight.level) * loadoutsPerLevel_ +
              static_cast<size_t>(fight.loadout)]
            .push_back(&fights[i]);
        notPlayed_ += fights[i].played ? 0 : 1;
    }
    for (size_t l = 0; l < levels.size(); ++l) {
        for (size_t o = 0; o < loadoutsPerLevel_; ++o) {
            const BalancePlan::Loadout& loadout = levels[l].loadouts[o];
            levels_.push_back(
                {&levels[l], loadout.name, loadout.kind, Gather(byRow[l * loadoutsPerLevel_ + o])});
        }
    }
    // Per loadout and world. The starter alone is the loadout of the style of that name.
    size_t starterLoadout = 0;
    // With no levels the count is 0, so front() is not reached. If no style carries the starter's
    // name, index 0 stays, the loadout that Rewards reads.
    for (size_t o = 0; o < loadoutsPerLevel_; ++o) {
        if (levels.front().loadouts[o].kind == Kind::Style &&
            levels.front().loadouts[o].name == plan.StarterName()) {
            starterLoadout = o;
        }
    }
    // The maps are keyed by world index, so each loadout's rows come out in world order.
    for (size_t o = 0; o < loadoutsPerLevel_; ++o) {
        std::map<int, GroupRow> worlds;
        std::map<int, std::vector<const BalanceRunner::Fight*>> own;
        std::map<int, std::vector<const BalanceRunner::Fight*>> starter;
        for (size_t l = 0; l < levels.size(); ++l) {
            const BalancePlan::Loadout& loadout = levels[l].loadouts[o];
            // A style counts where a roll may have handed it out.
            if (loadout.kind == Kind::Style && !levels[l].afterRoll) {
                // A world in which a style has no level after a roll gets no row for that style,
                // because the row is only created below this check.
                continue;
            }
            GroupRow& row = worlds[levels[l].worldIndex];
            // Level numbers start at 1, so a first level of 0 marks a row that the map has just
            // created.
            if (row.firstLevel == 0) {
                row.loadout = loadout.name;
                row.kind = loadout.kind;
                row.world = levels[l].world;
                row.firstLevel = levels[l].number;
            }
            // Overwritten on each pass, so it ends as the last level visited; the range reads
            // correctly as long as the plan lists its levels in ascending order.
            row.lastLevel = levels[l].number;
            const auto& mine = byRow[l * loadoutsPerLevel_ + o];
            // The starter's fights are collected from exactly the levels that count for this
            // loadout. Taking them from the whole world would compare a style's later levels with
            // the starter's easier or harder ones.
            const auto& base = byRow[l * loadoutsPerLevel_ + starterLoadout];
            own[levels[l].worldIndex].insert(own[levels[l].worldIndex].end(), mine.begin(),
                                             mine.end());
            starter[levels[l].worldIndex].insert(starter[levels[l].worldIndex].end(), base.begin(),
                                                 base.end());
        }
        for (auto& [world, row] : worlds) {
            // The statistics are computed over the pooled fights, not averaged from the level
            // rows, since a median cannot be rebuilt from the medians of its parts.
            row.stats = Gather(own[world]);
            row.starter = Gather(starter[world]);
            groups_.push_back(row);
        }
    }
}

// Relies on the rewards loadout being the first of each level in the plan. The index is zero-based
// and must be below the number of levels.
const BalanceTable::LevelRow& BalanceTable::Rewards(size_t levelIndex) const {
    return levels_[levelIndex * loadoutsPerLevel_];
}

// Runs the checks level by level, then over the style groups. The checks of a level are
// independent apart from the first chain, so one level can add several lines: win rate, floor,
// fight length and drop.
std::vector<std::string> BalanceTable::MissedTargets() const {
    std::vector<std::string> missed;
    if (notPlayed_ > 0) {
        missed.push_back(Format("%d fights gave no result (counted as lost)", notPlayed_));
    }
    const auto& levels = plan_.Levels();
    for (size_t l = 0; l < levels.size(); ++l) {
        const BalancePlan::Level& level = levels[l];
        const Stats& stats = Rewards(l).stats;
        const double rate = stats.WinRate();
        const char* kind = level.boss ? "boss level" : "level";
        // Bosses have an upper limit too: a boss won 80 % of the time is reported as outside 35-70
        // %, while exactly 35 or 70 passes.
        if (level.boss && (rate < BossMinWinRate || rate > BossMaxWinRate)) {
            missed.push_back(Format("%s %d (%s): won %.0f %%, outside %.0f-%.0f %%", kind,
                                    level.number, level.id.c_str(), rate, BossMinWinRate,
                                    BossMaxWinRate));
        } else if (!level.boss && level.number <= EarlyLevels && rate < EarlyLevelsWinRate) {
            // Coming before the ordinary check, this reports an early level once, against the
            // stricter target: level 8 at 40 % is listed as below 90 % and not also as below 50 %.
            missed.push_back(Format("level %d (%s): won %.0f %%, below %.0f %%", level.number,
                                    level.id.c_str(), rate, EarlyLevelsWinRate));
        } else if (!level.boss && rate < OrdinaryWinRate) {
            missed.push_back(Format("level %d (%s): won %.0f %%, below %.0f %%", level.number,
                                    level.id.c_str(), rate, OrdinaryWinRate));
        }
        // Stands outside the chain above, so a level won 25 % of the time is listed here in
        // addition to its line there.
        if (rate < FloorWinRate) {
            missed.push_back(Format("%s %d (%s): won %.0f %%, below the floor of %.0f %%", kind,
                                    level.number, level.id.c_str(), rate, FloorWinRate));
        }
        const double longest = level.boss ? BossMaxMedianSeconds : MaxMedianSeconds;
        // A level without any played fight has a median of 0 and so is reported here as well.
        if (stats.medianSeconds < MinMedianSeconds || stats.medianSeconds > longest) {
            missed.push_back(Format("%s %d (%s): median fight %.1f s, outside %.0f-%.0f s", kind,
                                    level.number, level.id.c_str(), stats.medianSeconds,
                                    MinMedianSeconds, longest));
        }
        // A cliff: a much lower win rate than the level before it in the same world.
        if (l > 0 && levels[l - 1].worldIndex == level.worldIndex) {
            const double before = Rewards(l - 1).stats.WinRate();
            // Counted in percentage points: 85 % followed by 50 % is a drop of 35 and is reported,
            // a drop of exactly 30 is not.
            if (before - rate > CliffPoints) {
                missed.push_back(
                    Format("%s %d (%s): won %.0f %% after %.0f %% on the level "
                           "before, a drop of more than %.0f points",
                           kind, level.number, level.id.c_str(), rate, before, CliffPoints));
            }
        }
    }
    for (const GroupRow& group : groups_) {
        // Rewards and power-up groups have no target of their own, and the starter would only be
        // compared with itself.
        if (group.kind != Kind::Style || group.loadout == plan_.StarterName()) {
            continue;
        }
        // With the starter at 70 %, a style at 58 % is reported because it is under 60 %; one at
        // exactly 60 % passes.
        if (group.stats.WinRate() < group.starter.WinRate() - StyleBehindStarterPoints) {
            missed.push_back(Format(
                "style %s in %s (levels %d-%d): won %.0f %% against the "
                "starter's %.0f %%, more than %.0f points behind",
                group.loadout.c_str(), group.world.c_str(), group.firstLevel, group.lastLevel,
                group.stats.WinRate(), group.starter.WinRate(), StyleBehindStarterPoints));
        }
    }
    return missed;
}

// A fight without a result keeps its line, with played 0 and the opponent as winner, in line with
// counting it as lost. Ids and names are written unquoted here and in the other CSV files, so they
// must not contain commas.
std::string BalanceTable::FightsCsv() const {
    std::string csv =
        "level,id,loadout,seed_index,seed,played,winner,seconds,player_hits,opponent_hits,"
        "knock_downs,projectiles,shield_blocks\n";
    for (size_t i = 0; i < plan_.Cases().size() && i < fights_.size(); ++i) {
        const BalancePlan::Case& fight = plan_.Cases()[i];
        const BalancePlan::Level& level = plan_.Levels()[static_cast<size_t>(fight.level)];
        const BalanceRunner::Fight& result = fights_[i];
        // The seed is cast so that its type matches %llu on every platform.
        csv +=
            Format("%d,%s,%s,%d,%llu,%d,%s,%.3f,%d,%d,%d,%d,%d\n", level.number, level.id.c_str(),
                   level.loadouts[static_cast<size_t>(fight.loadout)].name.c_str(), fight.seedIndex,
                   static_cast<unsigned long long>(fight.seed), result.played ? 1 : 0,
                   result.victory ? "player" : "opponent", result.seconds, result.playerHits,
                   result.opponentHits, result.knockDowns, result.projectiles, result.shieldBlocks);
    }
    return csv;
}

// Rows follow the order of levels_, so all loadouts of one level stand together.
std::string BalanceTable::LevelsCsv() const {
    std::string csv =
        "level,id,world,boss,loadout,kind,attempts,wins,win_rate,median_s,p90_s,player_hits,"
        "opponent_hits,knock_downs,projectiles,shield_blocks\n";
    for (const LevelRow& row : levels_) {
        const Stats& s = row.stats;
        csv += Format("%d,%s,%s,%d,%s,%s,%d,%d,%.1f,%.1f,%.1f,%.1f,%.1f,%.2f,%.2f,%.2f\n",
                      row.level->number, row.level->id.c_str(), row.level->world.c_str(),
                      row.level->boss ? 1 : 0, row.loadout.c_str(), KindName(row.kind), s.attempts,
                      s.wins, s.WinRate(), s.medianSeconds, s.p90Seconds, s.playerHits,
                      s.opponentHits, s.knockDowns, s.projectiles, s.shieldBlocks);
    }
    return csv;
}

std::string BalanceTable::GroupsCsv() const {
    std::string csv =
        "loadout,kind,world,first_level,last_level,attempts,wins,win_rate,starter_win_rate,"
        "difference,median_s,player_hits,opponent_hits\n";
    for (const GroupRow& row : groups_) {
        const Stats& s = row.stats;
        // The difference is in percentage points and always carries a sign: 58 % against the
        // starter's 70 % prints -12.0.
        csv +=
            Format("%s,%s,%s,%d,%d,%d,%d,%.1f,%.1f,%+.1f,%.1f,%.1f,%.1f\n", row.loadout.c_str(),
                   KindName(row.kind), row.world.c_str(), row.firstLevel, row.lastLevel, s.attempts,
                   s.wins, s.WinRate(), row.starter.WinRate(), s.WinRate() - row.starter.WinRate(),
                   s.medianSeconds, s.playerHits, s.opponentHits);
    }
    return csv;
}

// Needs a plan with at least one level, because the introduction names the first and the last.
std::string BalanceTable::Markdown() const {
    const auto& levels = plan_.Levels();
    // The first row's attempts stand for all rows in the introduction, which holds when each level
    // and loadout has the same number of fights.
    const int seeds = levels_.empty() ? 0 : levels_.front().stats.attempts;
    std::string md = "# Balance\n\n";
    md += Format(
        "Levels %d to %d, %d fights per level and loadout, played by the headless bot from a "
        "save placed at each level. *rewards*: what a player owns who took every new style on "
        "the way (the starter and the styles of the world's new-style levels); a style: that "
        "style alone; a power-up: the starter with that power-up.\n\n",
        levels.front().number, levels.back().number, seeds);
    const std::vector<std::string> missed = MissedTargets();
    // Both branches have to be std::string for the conditional to compile, hence the explicit
    // construction.
    md += missed.empty() ? std::string("All targets met.\n\n")
                         : Format("%zu targets missed:\n\n", missed.size());
    for (const std::string& line : missed) {
        md += "- " + line + "\n";
    }
    md += missed.empty() ? "" : "\n";
    md += "## Levels (rewards)\n\n";
    md +=
        "| level | id | world | boss | attempts | win % | median s | p90 s | hits by player | "
        "hits on player | knock-downs | projectiles | shield blocks |\n";
    md += "|---:|---|---|:-:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (size_t l = 0; l < levels.size(); ++l) {
        const Stats& s = Rewards(l).stats;
        md += Format(
            "| %d | %s | %s | %s | %d | %.0f | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f "
            "| %.2f |\n",
            levels[l].number, levels[l].id.c_str(), levels[l].world.c_str(),
            levels[l].boss ? "boss" : "", s.attempts, s.WinRate(), s.medianSeconds, s.p90Seconds,
            s.playerHits, s.opponentHits, s.knockDowns, s.projectiles, s.shieldBlocks);
    }
    // One pass per kind builds the two tables with the same columns. The rewards groups match
    // neither kind, so they appear in groups.csv but not here.
    for (const Kind kind : {Kind::Style, Kind::PowerUp}) {
        md += kind == Kind::Style
                  ? "\n## Styles by world (levels after the world's first roll, against the "
                    "starter alone on the same levels)\n\n| style | world | levels |"
                  : "\n## Power-ups by world (the starter with the power-up, against the "
                    "starter alone)\n\n| power-up | world | levels |";
        md +=
            " attempts | win % | starter win % | difference | median s | hits by player | "
            "hits on player |\n|---|---|---|---:|---:|---:|---:|---:|---:|---:|\n";
        for (const GroupRow& row : groups_) {
            if (row.kind != kind) {
                continue;
            }
            const Stats& s = row.stats;
            md += Format("| %s | %s | %d-%d | %d | %.0f | %.0f | %+.0f | %.1f | %.1f | %.1f |\n",
                         row.loadout.c_str(), row.world.c_str(), row.firstLevel, row.lastLevel,
                         s.attempts, s.WinRate(), row.starter.WinRate(),
                         s.WinRate() - row.starter.WinRate(), s.medianSeconds, s.playerHits,
                         s.opponentHits);
        }
    }
    return md;
}

// Draws two panels of equal height, win rate above and fight length below, over a shared level
// axis. SVG paints in document order, so the sequence matters: background, target bands, grid and
// labels, then the series on top.
std::string BalanceTable::Svg() const {
    const auto& levels = plan_.Levels();
    const double width = 960.0;
    const double left = 60.0;
    const double right = 20.0;
    const double panel = 260.0;
    const double gap = 60.0;
    const double top = 40.0;
    // Comes to 40 + 2 * 260 + 60 + 50 = 670; the last 50 hold the level numbers and the axis
    // title.
    const double height = top + 2.0 * panel + gap + 50.0;
    const double plotWidth = width - left - right;
    const size_t count = levels.size();
    // Spreads the levels evenly from the left to the right edge of the plot, from 60 to 940. A
    // single level sits in the middle, which also avoids dividing by zero.
    auto x = [&](size_t l) {
        return left +
               plotWidth *
                   (count > 1 ? static_cast<double>(l) / static_cast<double>(count - 1) : 0.5);
    };
    const double step = count > 1 ? plotWidth / static_cast<double>(count - 1) : plotWidth;
    // y of a value in a panel whose top is `y0`, for values 0..maximum.
    auto y = [&](double y0, double value, double maximum) {
        // SVG's y grows downwards, so the share is inverted: 75 of 100 in a panel starting at 40
        // gives 40 + 260 * 0.25 = 105. Values beyond the maximum are clamped to the panel's top
        // edge.
        return y0 + panel * (1.0 - std::clamp(value / maximum, 0.0, 1.0));
    };
    std::string svg = Format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
        "font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%%\" height=\"100%%\" "
        "fill=\"white\"/>\n",
        width, height);
    const double winTop = top;
    const double lengthTop = top + panel + gap;
    // Upper end of the seconds axis. The grid below reaches it with 4 steps of 30, so the two have
    // to change together.
    const double longest = 120.0;
    // Target bands, per level: green where the win rate or the median should be.
    for (size_t l = 0; l < count; ++l) {
        const BalancePlan::Level& level = levels[l];
        // Chooses the limits by the same cases as MissedTargets; a change to the cases there has
        // to be repeated here for the bands to match the list.
        const double low = level.boss                    ? BossMinWinRate
                           : level.number <= EarlyLevels ? EarlyLevelsWinRate
                                                         : OrdinaryWinRate;
        const double high = level.boss ? BossMaxWinRate : 100.0;
        // Centres the band on the level's point, so neighbouring bands touch, and the first and
        // last extend half a step past the plot.
        const double bandX = x(l) - step / 2.0;
        // The rectangle starts at the higher value, which has the smaller y. For an ordinary
        // level, 50 to 100 % gives y 40 and height 170 - 40 = 130.
        svg += Format(
            "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#d5f5dd\"/>\n",
            bandX, y(winTop, high, 100.0), step, y(winTop, low, 100.0) - y(winTop, high, 100.0));
        const double most = level.boss ? BossMaxMedianSeconds : MaxMedianSeconds;
        svg += Format(
            "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#d5f5dd\"/>\n",
            bandX, y(lengthTop, most, longest), step,
            y(lengthTop, MinMedianSeconds, longest) - y(lengthTop, most, longest));
    }
    // Axes with grid lines.
    for (int i = 0; i <= 4; ++i) {
        const double rate = 25.0 * i;
        const double seconds = 30.0 * i;
        svg += Format(
            "<line x1=\"%.1f\" x2=\"%.1f\" y1=\"%.1f\" y2=\"%.1f\" stroke=\"#ccc\"/>"
            "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%.0f %%</text>\n",
            left, width - right, y(winTop, rate, 100.0), y(winTop, rate, 100.0), left - 6.0,
            y(winTop, rate, 100.0) + 4.0, rate);
        svg += Format(
            "<line x1=\"%.1f\" x2=\"%.1f\" y1=\"%.1f\" y2=\"%.1f\" stroke=\"#ccc\"/>"
            "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%.0f s</text>\n",
            left, width - right, y(lengthTop, seconds, longest), y(lengthTop, seconds, longest),
            left - 6.0, y(lengthTop, seconds, longest) + 4.0, seconds);
    }
    svg += Format("<text x=\"%.1f\" y=\"%.1f\">win rate by level (rewards; green: target)</text>\n",
                  left, winTop - 12.0);
    svg += Format(
        "<text x=\"%.1f\" y=\"%.1f\">median fight length by level (grey: 90th "
        "percentile)</text>\n",
        left, lengthTop - 12.0);
    for (size_t l = 0; l < count; ++l) {
        // Labels every fifth level number, or each level when there are at most 12, so that the
        // numbers do not run into each other.
        if (levels[l].number % 5 == 0 || count <= 12) {
            svg += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%d</text>\n", x(l),
                          lengthTop + panel + 18.0, levels[l].number);
        }
    }
    svg += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">level</text>\n",
                  left + plotWidth / 2.0, lengthTop + panel + 38.0);
    // The series, with a dot per level (bosses in red).
    auto series = [&](double y0, double maximum, auto value, const char* colour) {
        std::string points;
        for (size_t l = 0; l < count; ++l) {
            points += Format("%.1f,%.1f ", x(l), y(y0, value(Rewards(l).stats), maximum));
        }
        std::string out = Format(
            "<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"2\" "
            "points=\"%s\"/>\n",
            colour, points.c_str());
        for (size_t l = 0; l < count; ++l) {
            out += Format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3.5\" fill=\"%s\"/>\n", x(l),
                          y(y0, value(Rewards(l).stats), maximum),
                          levels[l].boss ? "#c0392b" : colour);
        }
        return out;
    };
    // The 90th percentile goes first so that the median line is painted over it in the panel they
    // share.
    svg += series(
        lengthTop, longest, [](const Stats& s) { return s.p90Seconds; }, "#aaa");
    svg += series(
        winTop, 100.0, [](const Stats& s) { return s.WinRate(); }, "#2e6fd8");
    svg += series(
        lengthTop, longest, [](const Stats& s) { return s.medianSeconds; }, "#2e6fd8");
    svg += "</svg>\n";
    return svg;
}

bool BalanceTable::Write(const std::filesystem::path& directory) const {
    std::error_code error;
    // The error_code overload reports failure without throwing, and a directory that already
    // exists is no error.
    std::filesystem::create_directories(directory, error);
    if (error) {
        std::fprintf(stderr, "balance: cannot create %s: %s\n", directory.string().c_str(),
                     error.message().c_str());
        return false;
    }
    // All reports are rendered before the first is stored.
    const std::pair<const char*, std::string> files[] = {{"fights.csv", FightsCsv()},
                                                         {"levels.csv", LevelsCsv()},
                                                         {"groups.csv", GroupsCsv()},
                                                         {"balance.md", Markdown()},
                                                         {"balance.svg", Svg()}};
    for (const auto& [name, text] : files) {
        if (!Engine::AtomicFile::WriteAtomically((directory / name).string(), text)) {
            // Stops at the first failure; the files stored before it stay in the directory.
            return false;
        }
    }
    return true;
}

}  // namespace App
