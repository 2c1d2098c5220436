/*
 * Builds the one warning line for a JSON member that does not fit its field, naming the source
 * only when given.
 */
#include "engine/storage/JsonRecordReader.h"

#include "engine/core/Log.h"

namespace Engine {

void JsonRecordReader::WarnWrongType(std::string_view memberPath, std::string_view source) {
    std::string line = "[Storage] Member \"";
    line += memberPath;
    line += '"';
    if (!source.empty()) {
        line += " of ";
        line += source;
    }
    line += " has the wrong type; kept its current value";
    Log::Warning(line);
}

}  // namespace Engine
