// Construction, copying and destruction of an element parameter set.

#include "CNLSEParameter.h"

namespace lumivo {

// The arrays and matrices start empty; the table builder gives everything else its default.
CNLSEParameter::CNLSEParameter() { InitParameterTable(); }

CNLSEParameter::CNLSEParameter(const CNLSEParameter& other) { *this = other; }

#define LUMIVO_NLSE_COPY_SETTING(type, key, initial, reset) key = other.key;

CNLSEParameter& CNLSEParameter::operator=(const CNLSEParameter& other) {
    if (this == &other) return *this;

    value = other.value;
    expression = other.expression;
    key = other.key;
    unit = other.unit;
    name = other.name;

    LUMIVO_NLSE_ALL_SETTINGS(LUMIVO_NLSE_COPY_SETTING)

    cross_section = other.cross_section;

    gain_spectrum = other.gain_spectrum;
    filter_transfer = other.filter_transfer;
    loss_array = other.loss_array;
    lle_drive = other.lle_drive;
    beta_array = other.beta_array;
    operator_d = other.operator_d;

    // Sizes and values only: each matrix keeps its own two leading values. A source without data
    // leaves the target empty (0 by 0), never a size without storage.
    re_result_first.CopyDataFrom(other.re_result_first);
    re_result_second.CopyDataFrom(other.re_result_second);
    pump_power_forward.CopyDataFrom(other.pump_power_forward);
    pump_power_backward.CopyDataFrom(other.pump_power_backward);
    inversion = other.inversion;
    return *this;
}

#undef LUMIVO_NLSE_COPY_SETTING

#define LUMIVO_NLSE_TAKE_SETTING(type, key, initial, reset) key = set.key;

CNLSEParameterEdits::CNLSEParameterEdits(const CNLSEParameter& set) : expression(set.expression) {
    LUMIVO_NLSE_ALL_SETTINGS(LUMIVO_NLSE_TAKE_SETTING)
}

#undef LUMIVO_NLSE_TAKE_SETTING

// The sub-elements, arrays and matrices release themselves.
CNLSEParameter::~CNLSEParameter() = default;

void CNLSEParameter::ShrinkWorkArrays() {
    for (CDataArrayComplex* array : {&gain_spectrum, &cross_section_array, &filter_transfer, &loss_array,
                                     &lle_drive, &beta_array, &operator_d, &operator_d_second})
        array->SetSize(2);
    for (CDataArrayComplex& array : work) array.SetSize(2);
}

}  // namespace lumivo
