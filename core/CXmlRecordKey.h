#pragma once
// The identity of one record of an XML file: a name and up to three numbers, so that one record
// name can stand several times in a file (once per frame and field of a propagation file, say).
// A number of -1 means absent; it is then not written as an attribute.

#include <string>
#include <utility>

namespace lumivo {

class CXmlRecordKey {
public:
    explicit CXmlRecordKey(std::string name = std::string(), int index = -1, int sub_index = -1,
                           int field = -1)
        : name(std::move(name)), index(index), sub_index(sub_index), field(field) {}

    // Assigns all four members, so that one key object can serve several records in turn.
    void Set(std::string newName, int newIndex, int newSubIndex, int newField) {
        name = std::move(newName);
        index = newIndex;
        sub_index = newSubIndex;
        field = newField;
    }

    bool operator==(const CXmlRecordKey& other) const = default;

    std::string name;  // also the element name in the file
    int index = -1;
    int sub_index = -1;
    int field = -1;
};

}  // namespace lumivo
