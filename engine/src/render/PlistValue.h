#pragma once

#include <string>
#include <vector>

namespace eng {

// One value of an XML property list. Dictionaries keep their keys in file order; a key
// given twice resolves to its last value.
struct PlistValue {
    enum class Type { String, Integer, Real, Bool, Date, Data, Dict, Array };

    Type type = Type::String;
    std::string text;                // the element text of string, integer, real, date, data
    bool boolean = false;            // Bool
    std::vector<std::string> keys;   // Dict: keys[i] names values[i]
    std::vector<PlistValue> values;  // Dict and Array members

    bool isDict() const { return type == Type::Dict; }
    const PlistValue* find(const std::string& key) const {
        for (std::size_t i = keys.size(); i-- > 0;)
            if (keys[i] == key) return &values[i];
        return nullptr;
    }
};

}  // namespace eng
