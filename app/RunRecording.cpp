/*
 * Turns a run recording into text and back. The writing side puts out a magic line with the format
 * number, a one-line JSON header and then the records grouped by kind, and seals them with a
 * closing line that holds a line count and a digest. The reading side goes from the outside in:
 * format, closing line, count and digest are checked first, and only then are the header and
 * records taken apart. Records keep their file order within each kind, which matters because the
 * replayer walks each list forward with a cursor.
 */
#include "app/RunRecording.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <utility>

#include "app/FightStateHash.h"
#include "engine/storage/JsonText.h"

namespace App {

namespace {

constexpr const char* kMagic = "fighter-replay";

// Sealing a file and checking it both go through this function, so a change to how the text is
// hashed makes every file written before it fail the digest check.
uint64_t Digest(std::string_view text) {
    FightStateHash hash;
    hash.Add(text);
    return hash.Value();
}

// Sixteen digits with leading zeros, so 255 becomes 00000000000000ff. With the terminator that is
// 17 characters, which fit the buffer. Parse reads them back in base 16.
std::string Hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

// One line's fields, split at single spaces.
class Fields {
public:
    // Holds a view and no copy, so the text behind `line` must outlive this object and stay
    // unchanged while fields are read.
    explicit Fields(std::string_view line) : rest_(line) {}

    // Two spaces in a row give an empty field, which the number readers refuse. Once the line is
    // used up this returns false and leaves `field` as it was.
    bool Next(std::string_view& field) {
        if (rest_.empty()) {
            return false;
        }
        const size_t space = rest_.find(' ');
        field = rest_.substr(0, space);
        rest_ = space == std::string_view::npos ? std::string_view{} : rest_.substr(space + 1);
        return true;
    }
    // The field is copied because strtoull needs a terminated string. The number must fill the
    // whole field, so "12x" is refused. The test for a minus is needed because strtoull accepts
    // "-1" and wraps it to the largest 64-bit value. `out` may be written even when the result is
    // false.
    bool Unsigned(uint64_t& out, int base = 10) {
        std::string_view field;
        if (!Next(field) || field.empty()) {
            return false;
        }
        const std::string text(field);
        char* end = nullptr;
        out = std::strtoull(text.c_str(), &end, base);
        return end == text.c_str() + text.size() && text[0] != '-';
    }
    bool Signed(int64_t& out) {
        std::string_view field;
        if (!Next(field) || field.empty()) {
            return false;
        }
        const std::string text(field);
        char* end = nullptr;
        out = std::strtoll(text.c_str(), &end, 10);
        return end == text.c_str() + text.size();
    }
    // Reads 64 bits first, so that 3000000000 is refused by the range test rather than narrowed
    // into some other int.
    bool Int(int& out) {
        int64_t value = 0;
        if (!Signed(value) || value < INT32_MIN || value > INT32_MAX) {
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }
    // strtod also understands the hexadecimal floats that Serialize writes, and these carry the
    // exact bits: 0x1p-1 is read as exactly 0.5.
    bool Real(double& out) {
        std::string_view field;
        if (!Next(field) || field.empty()) {
            return false;
        }
        const std::string text(field);
        char* end = nullptr;
        out = std::strtod(text.c_str(), &end);
        return end == text.c_str() + text.size();
    }
    // The value was widened from a float when it was written, which loses nothing, so narrowing it
    // here gives the same float again.
    bool Real(float& out) {
        double value = 0.0;
        if (!Real(value)) {
            return false;
        }
        out = static_cast<float>(value);
        return true;
    }
    std::string_view Rest() const { return rest_; }
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

}  // namespace

// The kinds are written one after another, not merged by frame. Parse takes them in any mixture,
// since it tells them apart by their first letter.
std::string RunRecording::Serialize() const {
    nlohmann::ordered_json header = {{"program", program},    {"contentDigest", contentDigest},
                                     {"mode", mode},          {"seed", seed},
                                     {"levels", levels},      {"bot", bot},
                                     {"dataFiles", dataFiles}};
    std::string out = std::string(kMagic) + " " + std::to_string(FormatVersion) + "\n";
    // Indent -1 keeps the header on one line, which Parse relies on when it reads it with a single
    // getline; line breaks inside data files are escaped by JSON. The replace handler puts a
    // replacement character where a string is not valid UTF-8, where the default handler would
    // throw.
    out += header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    char line[256];
    for (const ClockReading& reading : clock) {
        // %a writes the double without rounding. A reading of 0.5 at frame 30 can come out as "c
        // 30 0x1p-1".
        std::snprintf(line, sizeof line, "c %" PRIu64 " %a\n", reading.frame, reading.now);
        out += line;
    }
    for (const ScreenSize& screen : screens) {
        std::snprintf(line, sizeof line, "s %" PRIu64 " %d %d %a\n", screen.frame, screen.width,
                      screen.height, static_cast<double>(screen.dpi));
        out += line;
    }
    for (const InputEvent& input : events) {
        const Engine::RawInputEvent& e = input.event;
        std::snprintf(line, sizeof line, "e %" PRIu64 " %d %" PRId64 " %a %a %d %d\n", input.frame,
                      static_cast<int>(e.kind), e.pointerId, static_cast<double>(e.position.x),
                      static_cast<double>(e.position.y), e.button, static_cast<int>(e.key));
        out += line;
    }
    for (const Checkpoint& checkpoint : checkpoints) {
        std::snprintf(line, sizeof line, "h %" PRIu64 " %d %s\n", checkpoint.frame,
                      checkpoint.fight, Hex(checkpoint.digest).c_str());
        out += line;
    }
    for (const FightEnd& fight : fights) {
        // Only the fixed-size start of the record goes through the buffer. The fight's text has no
        // length limit, so it is appended straight to `out`.
        std::snprintf(line, sizeof line, "f %" PRIu64 " %s ", fight.frame,
                      Hex(fight.digest).c_str());
        out += line;
        // A fight line is one line: a line break in it would end the record early.
        for (const char c : fight.line) {
            out += c == '\n' || c == '\r' ? ' ' : c;
        }
        out += '\n';
    }
    return Closed(std::move(out), frames);
}

// The count and the digest cover the body exactly as passed, with its last line break but without
// the closing line. The magic line and the header count too, so a recording with three records is
// closed with a count of 5.
std::string RunRecording::Closed(std::string body, uint64_t frames) {
    const size_t lines = static_cast<size_t>(std::count(body.begin(), body.end(), '\n'));
    char line[96];
    std::snprintf(line, sizeof line, "end %" PRIu64 " %zu %s\n", frames, lines,
                  Hex(Digest(body)).c_str());
    body += line;
    return body;
}

// `why` is set only when nothing is returned. The format is tested before the digest, so that a
// file of another format is reported as that and not as a damaged one.
std::optional<RunRecording> RunRecording::Parse(const std::string& text, std::string& why) {
    const std::string magic = std::string(kMagic) + " ";
    if (text.rfind(magic, 0) != 0) {
        why = "not a replay file (it does not start with \"" + std::string(kMagic) + "\")";
        return std::nullopt;
    }
    const size_t firstBreak = text.find('\n');
    // The version is compared as text, so "01" does not pass for 1. If there is no line break at
    // all, the length is huge and substr takes whatever is left; the search for the closing line
    // then refuses the file.
    if (text.substr(magic.size(), firstBreak - magic.size()) != std::to_string(FormatVersion)) {
        why = "a replay of format " + text.substr(magic.size(), firstBreak - magic.size()) +
              ", which this program does not read (it reads format " +
              std::to_string(FormatVersion) + ")";
        return std::nullopt;
    }
    // The closing line: its absence is a cut-off file, a wrong digest a damaged one.
    const size_t endAt = text.rfind("\nend ");
    // The last character must be a line break, so a file cut off in the middle of its closing line
    // is refused as well.
    if (endAt == std::string::npos || text.empty() || text.back() != '\n') {
        why = "the replay file is truncated (its closing line is missing)";
        return std::nullopt;
    }
    // The +1 keeps the line break before "end" in the body, which makes it the same bytes that
    // Closed counted and hashed.
    const std::string_view body(text.data(), endAt + 1);
    // Skips the five characters of "\nend " and drops the final line break. With 100 characters
    // and endAt 60, the fields start at 65 and run for 34 characters, up to and including 98.
    Fields closing(std::string_view(text).substr(endAt + 5, text.size() - endAt - 6));
    RunRecording recording;
    uint64_t lines = 0;
    uint64_t digest = 0;
    if (!closing.Unsigned(recording.frames) || !closing.Unsigned(lines) ||
        !closing.Unsigned(digest, 16) || !closing.AtEnd()) {
        why = "the replay file is corrupted (its closing line cannot be read)";
        return std::nullopt;
    }
    const auto bodyLines = static_cast<uint64_t>(std::count(body.begin(), body.end(), '\n'));
    if (bodyLines != lines) {
        why = "the replay file is truncated or corrupted: it has " + std::to_string(bodyLines) +
              " lines where " + std::to_string(lines) + " were written";
        return std::nullopt;
    }
    if (Digest(body) != digest) {
        why =
            "the replay file is corrupted: its contents do not match the digest written with "
            "them";
        return std::nullopt;
    }

    // The stream gets only the body, so the record loop below never meets the closing line.
    std::istringstream stream{std::string(body)};
    std::string line;
    std::getline(stream, line);  // the magic line
    size_t number = 1;
    // Captures `number` by reference, so the message names the line being read when it is called.
    // The count starts at 1, as in a text editor.
    auto bad = [&](const std::string& what) {
        why = "the replay file is corrupted at line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    if (!std::getline(stream, line)) {
        return bad("no header");
    }
    ++number;
    try {
        // Through the engine's reader: it refuses a header nested deeper than any of ours.
        std::string error;
        const std::optional<nlohmann::ordered_json> parsed = Engine::JsonText::Parse(line, &error);
        if (!parsed) {
            return bad("the header cannot be read (" + error + ")");
        }
        const nlohmann::ordered_json& header = *parsed;
        recording.program = header.at("program").get<std::string>();
        recording.contentDigest = header.at("contentDigest").get<std::string>();
        recording.mode = header.at("mode").get<std::string>();
        // Whole numbers only: get<>() would take 2.5 as 2, -1 as a huge seed, and a float
        // beyond the type's range is undefined behaviour.
        const nlohmann::ordered_json& seed = header.at("seed");
        const nlohmann::ordered_json& levels = header.at("levels");
        if (!seed.is_number_unsigned()) {
            return bad("the header's seed " + Engine::JsonText::DumpCompact(seed) +
                       " is not a whole number of 0 or more");
        }
        // A count such as 3000000000 is a valid unsigned number but does not fit an int, so it is
        // refused before the cast below.
        if (!levels.is_number_unsigned() || !std::in_range<int>(levels.get<uint64_t>())) {
            return bad("the header's levels " + Engine::JsonText::DumpCompact(levels) +
                       " is not a count of fights");
        }
        recording.seed = seed.get<uint64_t>();
        recording.levels = static_cast<int>(levels.get<uint64_t>());
        recording.bot = header.at("bot").get<bool>();
        recording.dataFiles = header.at("dataFiles").get<std::map<std::string, std::string>>();
    } catch (const nlohmann::json::exception& error) {
        // at() throws for a missing key and get() for a wrong type; both end here as an ordinary
        // refusal with a reason.
        return bad(std::string("the header cannot be read (") + error.what() + ")");
    }
    while (std::getline(stream, line)) {
        ++number;
        Fields fields(line);
        std::string_view kind;
        // On an empty line this leaves `kind` empty, so no branch matches and the line is refused,
        // like one with an unknown letter.
        fields.Next(kind);
        bool ok = false;
        if (kind == "c") {
            ClockReading reading;
            ok = fields.Unsigned(reading.frame) && fields.Real(reading.now) && fields.AtEnd();
            // Stored before `ok` is looked at, here and in the other branches. A half-read record
            // does no harm, because a failure gives up the whole recording.
            recording.clock.push_back(reading);
        } else if (kind == "s") {
            ScreenSize screen;
            ok = fields.Unsigned(screen.frame) && fields.Int(screen.width) &&
                 fields.Int(screen.height) && fields.Real(screen.dpi) && fields.AtEnd();
            recording.screens.push_back(screen);
        } else if (kind == "e") {
            InputEvent input;
            int eventKind = 0;
            int key = 0;
            // The && chain reads the fields in file order, so its terms can't be reordered. The
            // ranges are checked on plain ints before the casts to the enums. KeyUp is taken as
            // the highest kind: one added after it needs this bound moved.
            ok = fields.Unsigned(input.frame) && fields.Int(eventKind) &&
                 fields.Signed(input.event.pointerId) && fields.Real(input.event.position.x) &&
                 fields.Real(input.event.position.y) && fields.Int(input.event.button) &&
                 fields.Int(key) && fields.AtEnd() && eventKind >= 0 &&
                 eventKind <= static_cast<int>(Engine::RawInputEvent::Kind::KeyUp) && key >= 0 &&
                 key < static_cast<int>(Engine::Key::Count);
            input.event.kind = static_cast<Engine::RawInputEvent::Kind>(eventKind);
            input.event.key = static_cast<Engine::Key>(key);
            recording.events.push_back(input);
        } else if (kind == "h") {
            Checkpoint checkpoint;
            ok = fields.Unsigned(checkpoint.frame) && fields.Int(checkpoint.fight) &&
                 fields.Unsigned(checkpoint.digest, 16) && fields.AtEnd();
            recording.checkpoints.push_back(checkpoint);
        } else if (kind == "f") {
            FightEnd fight;
            // No AtEnd here: all that follows the digest is the fight's text, which may hold
            // spaces or be empty.
            ok = fields.Unsigned(fight.frame) && fields.Unsigned(fight.digest, 16);
            fight.line = std::string(fields.Rest());
            recording.fights.push_back(fight);
        }
        if (!ok) {
            // Cut to 80 characters to keep the message readable when the bad line is very long.
            return bad("'" + line.substr(0, 80) + "' is not a record of a replay");
        }
    }
    return recording;
}

}  // namespace App
