#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zandortools/Core/Save/SaveData.h"

namespace ZandorTools::Core::DesignPatterns::Datastores {

// The save file of a store: every element's save record, each as JSON text under its GUID.
// The file is {"datas":[{"guid":"...","value":"<escaped JSON>"},...]}, entries in the order
// their GUIDs were first set.
class StoreSave : public Save::SaveData<StoreSave> {
public:
    struct Data {
        std::string guid;
        std::string value;

        template <class V>
        void VisitFields(V& v) {
            v("guid", guid);
            v("value", value);
        }
    };

    std::vector<Data> datas;

    // The value of the first entry with this GUID, or "" when there is none.
    std::string GetData(std::string_view guid) const;

    // Replaces the value of the first entry with this GUID, or appends a new entry. Only in
    // memory: Save() writes the file.
    void SetData(std::string_view guid, std::string data);

    template <class V>
    void VisitFields(V& v) {
        v("datas", datas);
    }
};

}  // namespace ZandorTools::Core::DesignPatterns::Datastores
