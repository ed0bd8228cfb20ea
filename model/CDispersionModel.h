#pragma once

#include <array>
#include <string>

namespace lumivo {

// The dispersion of a fibre: a Taylor expansion around a centre frequency, a three-term Sellmeier glass,
// a photonic crystal fibre or a gas-filled hollow-core capillary; evaluates the propagation constant
// beta(omega) and its derivatives. A plain value: fill the members of one model type, then evaluate.
class CDispersionModel {
public:
    static constexpr int kTaylor = 0;
    static constexpr int kSellmeier = 1;
    static constexpr int kPhotonicCrystalFiber = 2;
    static constexpr int kHollowCore = 4;
    static constexpr int kTaylorOrders = 15;

    CDispersionModel();

    // Makes this a Taylor model around the centre wavelength lambda0 (m) with the coefficients of
    // derivative order 0 to 14 (ps^k/m), trusted between the two limits (m, either order). A
    // centre wavelength that is not positive clears the centre frequency and the coefficients.
    // Returns the lower limit of the trust range.
    double SetTaylorCoefficients(double lambda0, double limitBlue, double limitRed,
                                 const std::array<double, kTaylorOrders>& coefficients);

    // beta(omega) in 1/m; with removeGroupDelay, relative to the tangent at omega0. Non-const because
    // the hollow-core model loads fused silica into the Sellmeier members (see HollowCoreIndex).
    double Beta(double omega, double omega0, bool limitToRange, bool removeGroupDelay);
    // d(beta)/d(omega): ps/m for the Taylor model, s/m for the others.
    double GroupDelay(double omega, double omega0);
    // d2(beta)/d(omega)2 in s^2/m.
    double GroupVelocityDispersion(double omega, double omega0);
    double GetCenterFrequency() const { return omega_c; }

    // The photonic-crystal-fibre geometry (µm) and the Sellmeier glass of its material (C in µm²);
    // the model type stays as it is.
    void SetPcfParameters(double holeDiameter, double pitchUm, double a, double b1, double b2, double b3,
                          double c1, double c2, double c3);

    // ---- Dispersion files: a 275-byte archive that begins with "DSP", and its XML companion ----
    // Results of the archive writer and reader; 0 is success.
    static constexpr int kDspCannotOpen = 1;       // the file cannot be created or opened
    static constexpr int kDspNotDispersion = 2;    // it does not begin with "DSP" (the user was told)
    static constexpr int kDspTruncated = 3;        // it ends before its last field
    // Results of ReadDispXml besides 0 and tinyxml2's error codes.
    static constexpr int kXmlNotLumivo = 5;        // the root element is not "lumivo"
    static constexpr int kXmlNoDispersion = 6;     // it has no "dispersion" element
    static constexpr int kXmlNoTypeOrUse = 7;      // the first "dispersion" lacks "type" or "use"

    // Writes the archive through a replacing stream: an existing file is replaced only by a complete
    // one. 0 or kDspCannotOpen.
    int WriteDspFile(const std::string& path) const;
    // Reads the archive; on any result but 0 the model is unchanged. A file that does not begin with
    // "DSP" shows "Not a valid dispersion file ..." and gives kDspNotDispersion.
    int ReadDspFile(const std::string& path);
    // 0, or tinyxml2's error code when the file cannot be written (the old file then stays).
    int WriteDispXml(const std::string& path) const;
    // Reads the Taylor block of the XML file. givenOrders (when not null) receives which coefficients
    // the file gave. 0, tinyxml2's error code, or kXmlNotLumivo, kXmlNoDispersion, kXmlNoTypeOrUse.
    int ReadDispXml(const std::string& path, std::array<bool, kTaylorOrders>* givenOrders = nullptr);

    double SellmeierIndex(double omega) const;
    // Effective index of the gas-filled capillary; the capillary glass is fused silica, whose
    // coefficients this stores in the Sellmeier members.
    double HollowCoreIndex(double lambdaUm);
    double PcfVParameter(double lambdaUm) const;
    double PcfWParameter(double lambdaUm) const;
    double PcfWaveguideIndex(double lambdaUm) const;
    double PcfEffectiveIndex(double lambdaUm) const;
    double PcfDispersionParameter(double lambdaUm) const;

    int type;
    double sellmeier_a;
    std::array<double, 3> sellmeier_b;
    std::array<double, 3> sellmeier_c;  // µm²
    double gas_t0;
    double gas_p0;
    std::array<double, 3> gas_b;
    std::array<double, 3> gas_c;  // 1/µm²
    double gas_t;
    double gas_p;
    double wall_thickness;                   // nm
    double core_radius;                      // µm
    std::array<double, kTaylorOrders> beta;  // ps^k/m
    double omega_c;                          // rad/s
    double lambda_min;                       // m
    double lambda_max;                       // m
    double air_hole_diameter;                // µm
    double pitch;                            // µm
    // Carried by the dispersion archive for older readers; nothing evaluates them.
    double reserved_value;
    int reserved_flag;
    std::array<double, 10> reserved_values;

private:
    // beta(x) of the non-Taylor models, without range test or group-delay removal.
    double ModelBeta(double x);
    // Refractive (or effective) index of the non-Taylor models at angular frequency x.
    double ModelIndex(double x);
    bool OutsideTaylorRange(double omega) const;
};

}  // namespace lumivo
