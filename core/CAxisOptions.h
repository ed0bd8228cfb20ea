#pragma once
// The saved display settings of one mode (time, frequency, wavelength, index) of a sample axis.

#include <string>

namespace lumivo {

class CAxisOptions {
public:
    CAxisOptions() = default;
    CAxisOptions(const CAxisOptions&) = default;
    CAxisOptions& operator=(const CAxisOptions&) = default;
    virtual ~CAxisOptions() = default;

    std::string title;
    std::string unit_str;
    int decimal = 0;
    int pow = 0;
    double dMin = 0.0;
    double dMax = 0.0;
    double MinorTicks = 0.0;
    double MajorTicks = 0.0;
    int reverse = 0;
};

}  // namespace lumivo
