#pragma once
// Helpers for the parameter-file tests: a set that differs from the defaults everywhere the files
// reach, a comparable snapshot of what the files hold, and raw archive files built pair by pair.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "IoTestSupport.h"
#include "CArchive.h"
#include "CNLSEParameter.h"
#include "NLSEParameterFileSettings.h"

namespace lumivo::test {

using SettingValue = std::variant<bool, int, double, std::string>;
using SettingSnapshot = std::vector<std::pair<std::string, SettingValue>>;

// The 266 typed values in file order.
inline SettingSnapshot SnapshotSettings(const CNLSEParameter& set) {
    SettingSnapshot snapshot;
    VisitFileSettings(set, [&](const std::string& key, const auto& member, bool) {
        snapshot.emplace_back(key, SettingValue(member));
    });
    return snapshot;
}

// Equal, with doubles to relativeTolerance (the archive file keeps six significant digits).
inline void ExpectSameSettings(const SettingSnapshot& actual, const SettingSnapshot& expected,
                               double relativeTolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        const auto& [key, value] = actual[i];
        ASSERT_EQ(key, expected[i].first);
        if (const double* x = std::get_if<double>(&value)) {
            const double want = std::get<double>(expected[i].second);
            if (std::isnan(want))
                EXPECT_TRUE(std::isnan(*x)) << key;
            else
                EXPECT_NEAR(*x, want, std::abs(want) * relativeTolerance) << key;
        } else {
            EXPECT_EQ(value, expected[i].second) << key;
        }
    }
}

// Every typed value of the files changed from its default (doubles by a non-round step, so that
// six significant digits matter; one doping quantity and one of energy and power lead), then rows
// changed and every row passed through its rules as the dialogs leave a set.
inline void MakeNonDefault(CNLSEParameter& set) {
    int n = 0;
    VisitFileSettings(set, [&n](const std::string& key, auto& member, bool) {
        using T = std::decay_t<decltype(member)>;
        ++n;
        if constexpr (std::is_same_v<T, bool>)
            member = !member;
        else if constexpr (std::is_same_v<T, int>)
            member += 3 + n;
        else if constexpr (std::is_same_v<T, double>)
            member = member * 1.25 + 0.1 * n + 1.0 / 3.0;
        else
            member = key + " Grüße, 1,5 é";
    });
    set.SetExpression(3, "2.5*a");
    set.SetExpression(7, "12.5");
    set.SetExpression(8, "0.031");
    set.SetExpression(41, "1200");
    set.SetExpression(87, "0.35");
    set.SetExpression(89, "2e-9");
    set.SetExpression(111, "0.3");
    set.NLSE_RE_USE_CONCENTRATION_MASS_PPM = false;
    set.NLSE_RE_USE_CONCENTRATION_ION_PERCENT = false;
    set.NLSE_RE_USE_CONCENTRATION_ION_DENSITY = true;
    for (int i = 0; i < CNLSEParameter::kParameterCount; ++i) set.SetExpression(i, set.GetExpression(i));
}

// A raw archive parameter file: the tag (when given), then the strings in pairs.
inline std::string ArchiveBytes(const std::vector<std::string>& strings) {
    CMemoryStream stream;
    CArchive archive(stream, CArchive::store);
    for (const std::string& s : strings) archive.WriteString(s);
    return stream.Data();
}

// All archive strings of the bytes, in order.
inline std::vector<std::string> ArchiveStrings(const std::string& bytes) {
    CMemoryStream stream(bytes);
    CArchive archive(stream, CArchive::load);
    std::vector<std::string> strings;
    while (archive.BytesRemaining() > 0) {
        std::string s;
        archive.ReadString(s);
        strings.push_back(s);
    }
    return strings;
}

}  // namespace lumivo::test
