#include "ParameterArchive.h"

#include <exception>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "CArchive.h"
#include "CNLSEParameter.h"
#include "CReplacingFileStream.h"
#include "NLSEParameterFileSettings.h"
#include "UiServices.h"

namespace lumivo {

namespace {

enum class TagKind { current, older2, older1, refused, unknown };

TagKind ClassifyTag(std::string_view tag) {
    if (tag == kParameterArchiveTag) return TagKind::current;
    if (tag == "LV6.0002") return TagKind::older2;
    if (tag == "LV6.0001") return TagKind::older1;
    for (std::string_view old : {"LV5.0005", "LV5.0003", "LV5.0002", "LV4.0001"})
        if (tag == old) return TagKind::refused;
    return TagKind::unknown;
}

using TypedTarget = std::variant<bool*, int*, double*, std::string*>;

// The typed values a file of the tag may set, by key.
std::unordered_map<std::string, TypedTarget> TypedTargetsOf(CNLSEParameter& set, bool currentTag) {
    std::unordered_map<std::string, TypedTarget> targets;
    VisitFileSettings(set, [&](const std::string& key, auto& member, bool readByOlderTags) {
        if (currentTag || readByOlderTags) targets.emplace(key, &member);
    });
    return targets;
}

void StoreValueText(const TypedTarget& target, const std::string& text) {
    std::visit(
        [&text](auto* member) {
            using T = std::remove_pointer_t<decltype(member)>;
            if constexpr (std::is_same_v<T, bool>)
                CNLSEParameter::ParseBoolValueText(text, *member);
            else if constexpr (std::is_same_v<T, int>)
                *member = CNLSEParameter::ParseIntValueText(text);
            else if constexpr (std::is_same_v<T, double>)
                *member = CNLSEParameter::ParseDoubleValueText(text);
            else
                *member = text;
        },
        target);
}

// The next pair; false at the end of the data. A pair cut short is not used: its key would otherwise
// be applied with a value that is not its own.
bool ReadPair(CArchive& archive, std::string& key, std::string& value) {
    try {
        archive.ReadString(key);
        archive.ReadString(value);
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

void ReadPairs(CArchive& archive, CNLSEParameter& set, bool currentTag) {
    const auto typed = TypedTargetsOf(set, currentTag);
    std::unordered_map<std::string, int> rows;
    for (int i = 0; i < CNLSEParameter::kParameterCount; ++i)
        if (!set.key[i].empty()) rows.emplace(set.key[i], i);

    // The position, not a count of characters, ends the data, so narrow and long strings are read
    // to the end too.
    std::string key, value;
    while (archive.BytesRemaining() > 0 && ReadPair(archive, key, value)) {
        if (key.empty()) continue;
        if (const auto row = rows.find(key); row != rows.end())
            set.SetExpression(row->second, value, nullptr);
        if (const auto target = typed.find(key); target != typed.end()) StoreValueText(target->second, value);
    }
}

}  // namespace

void WriteParameterArchive(CArchive& archive, const CNLSEParameter& set) {
    archive.WriteString(kParameterArchiveTag);
    VisitFileSettings(set, [&archive](const std::string& key, const auto& member, bool) {
        using T = std::decay_t<decltype(member)>;
        if constexpr (std::is_same_v<T, bool>)
            CNLSEParameter::WriteKeyValueBool(archive, key, member);
        else if constexpr (std::is_same_v<T, int>)
            CNLSEParameter::WriteKeyValueInt(archive, key, member);
        else if constexpr (std::is_same_v<T, double>)
            CNLSEParameter::WriteKeyValueDouble(archive, key, member);
        else
            CNLSEParameter::WriteKeyValueString(archive, key, member);
    });
    for (int i = 0; i < CNLSEParameter::kParameterCount; ++i)
        CNLSEParameter::WriteKeyValueString(archive, set.key[i], set.GetExpression(i));
    archive.Flush();
}

bool WriteParameterArchiveFile(const std::string& path, const CNLSEParameter& set) {
    CReplacingFileStream stream;
    if (!stream.Open(path)) return false;
    try {
        CArchive archive(stream, CArchive::store);
        WriteParameterArchive(archive, set);
    } catch (const std::exception&) {
        stream.Discard();
        return false;
    }
    return stream.Commit();
}

bool ReadParameterArchive(CArchive& archive, CNLSEParameter& set) {
    std::string tag;
    if (archive.BytesRemaining() > 0) archive.ReadString(tag);

    switch (ClassifyTag(tag)) {
        case TagKind::current:
            set.InitParameterTable();
            // The table defaults leave this flag alone; a current file states it or means false.
            set.NLSE_FORCE_REPRATE_TO_PBC = false;
            ReadPairs(archive, set, true);
            return true;
        case TagKind::older2:
            set.InitParameterTable();
            ReadPairs(archive, set, false);
            set.SetExpression(6, "0.0", nullptr);  // two-photon absorption came later
            return true;
        case TagKind::older1:
            set.InitParameterTable();
            ReadPairs(archive, set, false);
            // This version had one centre wavelength for the pulse and its sample array.
            set.expression[86] = set.expression[93];
            set.SetExpression(6, "0.0", nullptr);
            return true;
        case TagKind::refused:
            Ui().MessageBox(kParameterArchiveTooOldMessage, "Lumivo", kMbOk);
            return false;
        case TagKind::unknown:
            return false;
    }
    return false;
}

}  // namespace lumivo
