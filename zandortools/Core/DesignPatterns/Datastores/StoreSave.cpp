/*
 * Keeps text values by GUID in a list searched from the front, so reads and writes agree on the
 * first match.
 */
#include "zandortools/Core/DesignPatterns/Datastores/StoreSave.h"

#include <algorithm>
#include <utility>

namespace ZandorTools::Core::DesignPatterns::Datastores {

std::string StoreSave::GetData(std::string_view guid) const {
    const auto entry = std::find_if(datas.begin(), datas.end(),
                                    [guid](const Data& data) { return data.guid == guid; });
    // A stored empty value and a missing entry look the same to the caller.
    return entry != datas.end() ? entry->value : std::string();
}

void StoreSave::SetData(std::string_view guid, std::string data) {
    auto entry = std::find_if(datas.begin(), datas.end(),
                              [guid](const Data& existing) { return existing.guid == guid; });
    if (entry == datas.end()) {
        datas.push_back(Data{std::string(guid), {}});
        // The append may reallocate the vector and invalidate the old iterator, so it is taken
        // again.
        entry = std::prev(datas.end());
    }
    entry->value = std::move(data);
}

}  // namespace ZandorTools::Core::DesignPatterns::Datastores
