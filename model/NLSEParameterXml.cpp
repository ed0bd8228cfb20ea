// The XML record of an element parameter set ("NLSEParameter") and of its pump-power matrices
// ("RE_result_arrays"). Binding only: the archive writes or reads later, so the set must outlive it.

#include <type_traits>

#include "CNLSEParameter.h"
#include "CXmlArchive.h"
#include "NLSEParameterFileSettings.h"

namespace lumivo {

void CNLSEParameter::RegisterXml(CXmlArchive& archive, int index, int sub_index) {
    const CXmlRecordKey recordKey("NLSEParameter", index, sub_index, -1);
    VisitFileSettings(*this, [&](const std::string& name, auto& member, bool) {
        using T = std::decay_t<decltype(member)>;
        if constexpr (std::is_same_v<T, bool>)
            archive.RegisterBool(&member, recordKey, name);
        else if constexpr (std::is_same_v<T, int>)
            archive.RegisterInt(&member, recordKey, name);
        else if constexpr (std::is_same_v<T, double>)
            archive.RegisterDouble(&member, recordKey, name);
        else
            archive.RegisterString(&member, recordKey, name);
    });
    // A row's text replaces the expression without evaluation: the cached value stays until the row
    // is evaluated again.
    for (int i = 0; i < kParameterCount; ++i)
        if (!key[i].empty()) archive.RegisterString(&expression[i], recordKey, key[i]);
}

void CNLSEParameter::RegisterResultArraysXml(CXmlArchive& archive, int index, int sub_index) {
    const CXmlRecordKey recordKey("RE_result_arrays", index, sub_index, -1);
    archive.RegisterArray2D(&pump_power_forward, recordKey, "pump_power_forward");
    archive.RegisterArray2D(&pump_power_backward, recordKey, "pump_power_backward");
}

}  // namespace lumivo
