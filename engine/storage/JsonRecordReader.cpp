/*
 * Words and logs the two warnings for members that the header's templates refuse, which keeps the
 * log header out of that template code.
 */
#include "engine/storage/JsonRecordReader.h"

#include "engine/core/Log.h"

namespace Engine {

void JsonRecordReader::WarnWrongType(std::string_view memberPath, std::string_view source) {
    std::string line = "[Storage] Member \"";
    line += memberPath;
    line += '"';
    // `source` is empty by default, and the warning then names the member alone.
    if (!source.empty()) {
        line += " of ";
        line += source;
    }
    line += " has the wrong type; kept its current value";
    Log::Warning(line);
}

void JsonRecordReader::WarnTooLong(std::string_view memberPath, std::string_view source,
                                   std::size_t length) {
    std::string line = "[Storage] Member \"";
    line += memberPath;
    line += '"';
    if (!source.empty()) {
        line += " of ";
        line += source;
    }
    // A list of 100000 entries is still read; 100001 is the shortest that ends here.
    line += " lists " + std::to_string(length) + " entries, more than " +
            std::to_string(kMaxListLength) + "; kept its current value";
    Log::Warning(line);
}

}  // namespace Engine
