#pragma once
// The parameter set of one element of a set-up: its kind, the 112 expression-valued parameters, the
// typed settings, the rare-earth cross sections, the operator and work arrays the propagation fills,
// the rate-equation result matrices and, for a nonlinear loop mirror, its owned sub-element sets.
// All members are public: dialogs, the propagation and the parameter files read and write them.

#include <array>
#include <memory>
#include <string>

#include "CAdaptiveStepStats.h"
#include "CCrossSection.h"
#include "CDataArrayComplex.h"
#include "CGaussianBeam.h"
#include "CMapBuffer.h"
#include "IFormulaEvaluator.h"
#include "NLSEParameterSettings.h"

namespace lumivo {

class CArchive;
class CDispersionModel;
class CThreadInfoStruct;
class CXmlArchive;

#define LUMIVO_NLSE_DECLARE_SETTING(type, key, initial, reset) type key = initial;

class CNLSEParameter {
public:
    static constexpr int kParameterCount = 112;
    static constexpr int kWorkArrayCount = 13;
    static constexpr int kNolmSlotCount = 5;

    // A set with every default: the parameter table filled, no parser, no sub-elements, empty arrays.
    CNLSEParameter();
    // The copy takes the persistent content and the prepared operator arrays, never the source's
    // parser or sub-elements (see operator=).
    CNLSEParameter(const CNLSEParameter& other);
    // Copies the rows, the typed settings, the cross sections, the prepared operator arrays, the
    // result matrices and the inversion. Keeps this set's own parser, sub-elements, gamma, step statistics, beam and the
    // scratch arrays that every run rebuilds.
    CNLSEParameter& operator=(const CNLSEParameter& other);
    // Destroys the owned sub-elements too.
    virtual ~CNLSEParameter();

    // ---- Parameter table ----
    // Fills the 112 rows with their names, keys, units and default expressions, resets the typed
    // settings it covers and detaches the parser.
    void InitParameterTable();

    // ---- Parameter access and evaluation ----
    // The value of a row after the row rules (dB scale, doping, pulse energy and power). Evaluates
    // with evaluator, else the attached parser, else the leading number of the text; with useCache
    // the cached value is used instead. 0.0 for an index out of range.
    double GetValue(int index, bool useCache = false, IFormulaEvaluator* evaluator = nullptr);
    // The leading number of the expression, never through a parser; cached and truncated.
    int GetIntValue(int index);
    std::string GetExpression(int index) const;
    // Stores the text under the row rules and refreshes the row's cache. field (may be null) gives
    // the centre wavelength for the saturation energy.
    void SetExpression(int index, std::string text, const CDataArrayComplex* field = nullptr);
    // SetExpression with the "%g" text of value.
    void SetValue(int index, double value, const CDataArrayComplex* field = nullptr);
    // The cached value's address, stable for the life of the set; null for an index out of range.
    double* GetValueAddress(int index);
    // The display name after prefixFormat with "%d" replaced by the index.
    std::string GetName(int index, const std::string& prefixFormat = std::string()) const;
    std::string GetUnit(int index) const;

    // Nonlinear coefficient in 1/(W m) at the field's centre frequency.
    double GetGamma(const CDataArrayComplex& field);
    // Mode-field diameter in µm: from beam with NLSE_USE_BPM, else row 7.
    double GetModeFieldDiameter(bool useCache);
    // Cavity length in m whose round trip lasts the field's time window.
    double GetLLERoundTripLength(const CDataArrayComplex* field, bool useCache);
    // Time window of the field's sample axis in s; 0.0 without a field.
    static double GetTimeWindowOf(const CDataArrayComplex* field);
    // Saturation energy of the saturable absorber mirror in nJ.
    double GetSamSaturationEnergy();
    // Recomputes NLSE_SATURATION_ENERGY; the wavelength does not enter the result.
    void UpdateSaturationEnergy(double centreWavelengthNm);
    // Fills the members of the model's type from the set.
    void GetDispersionModel(CDispersionModel& model);
    // Gives the operator and work arrays two samples each to free their memory after a run.
    void ShrinkWorkArrays();

    // The parameter file of loop-mirror slot k (0 to 4).
    std::string& NolmFile(int slot);
    const std::string& NolmFile(int slot) const;

    // ---- XML parameter record ----
    void RegisterXml(CXmlArchive& archive, int index, int sub_index);
    void RegisterResultArraysXml(CXmlArchive& archive, int index, int sub_index);

    // ---- Key/value pairs of the archive parameter and cross-section files ----
    // Each pair is two archive strings, the key and the value as text ("%d", "%g", "TRUE"/"FALSE"),
    // numbers always with '.' as the decimal point.
    static void WriteKeyValueString(CArchive& archive, const std::string& key, const std::string& value);
    static void WriteKeyValueInt(CArchive& archive, const std::string& key, int value);
    static void WriteKeyValueDouble(CArchive& archive, const std::string& key, double value);
    static void WriteKeyValueBool(CArchive& archive, const std::string& key, bool value);
    // When keyRead equals key exactly, out takes the value read; otherwise out is left alone.
    // Numbers take the longest leading number of the text (0 without one; integers truncated toward
    // zero); a flag changes only for exactly "TRUE" or "FALSE".
    static void ParseKeyValueString(const std::string& keyRead, const std::string& valueRead,
                                    const std::string& key, std::string& out);
    static void ParseKeyValueInt(const std::string& keyRead, const std::string& valueRead,
                                 const std::string& key, int& out);
    static void ParseKeyValueDouble(const std::string& keyRead, const std::string& valueRead,
                                    const std::string& key, double& out);
    static void ParseKeyValueBool(const std::string& keyRead, const std::string& valueRead,
                                  const std::string& key, bool& out);
    // The conversions of a value text on their own, shared with the archive reader.
    static int ParseIntValueText(const std::string& text);
    static double ParseDoubleValueText(const std::string& text);
    // False (out unchanged) for any text other than exactly "TRUE" or "FALSE".
    static bool ParseBoolValueText(const std::string& text, bool& out);

    // ---- Propagation set-up and element actions, defined by the propagation engine ----
    // Prepares the set for a run of field; nothing happens without a field.
    void PreparePropagation(const CDataArrayComplex* field, const CDataArrayComplex* secondField,
                            bool buildGain, bool rebuildDispersion, bool buildRaman, bool buildRamanProduct,
                            bool keepSubElements);
    void BuildLinearOperator(const CDataArrayComplex* field, const CDataArrayComplex* secondField,
                             bool rebuildDispersion, bool assemble);
    // Nominal step length in m.
    double GetStepLength();
    // Destroys the sub-elements and, for a loop mirror, loads them again from their files.
    void LoadNOLMSubElements();
    // One pass through the loop mirror; true when the pass was refused or stopped.
    bool PropagateNOLM(CDataArrayComplex& field, CDataArrayComplex* secondField, CThreadInfoStruct& context);
    void ApplyElementAction(CDataArrayComplex& field, CDataArrayComplex* secondField,
                            CThreadInfoStruct& context);
    // False (field unchanged) when a pulse file cannot be read.
    bool CreatePulse(CDataArrayComplex& field, int points, double durationPs, double separationPs,
                     double shiftPs, int shape, double relativeMagnitude, double energy, double halfWindowPs,
                     double chirpFs2, double cubicChirpFs3, double wavelengthNm, double arrayWavelengthNm,
                     double phase, bool addNoise, double repetitionRate, bool scrambleSpectralPhase,
                     bool phaseDiffusion, const std::string& fileName, bool singlePulse);
    void MakeInjectionPulse(CDataArrayComplex& output, const CDataArrayComplex& reference);

    // ---- Data, in member order ----

    // The attached formula parser; not owned. Whoever attaches it detaches or forgets it.
    IFormulaEvaluator* parser = nullptr;

    // The 112 rows as parallel arrays. value holds the last evaluation in the row's display unit;
    // key is the name under which parameter files store the expression and never changes.
    std::array<double, kParameterCount> value{};
    std::array<std::string, kParameterCount> expression;
    std::array<std::string, kParameterCount> key;
    std::array<std::string, kParameterCount> unit;
    std::array<std::string, kParameterCount> name;

    // Nonlinear coefficient of the current field, stored by the step before use.
    double gamma = 0.0;
    CAdaptiveStepStats step_stats;

    LUMIVO_NLSE_SETTINGS_A(LUMIVO_NLSE_DECLARE_SETTING)

    CGaussianBeam beam;

    // Operator and work arrays filled by the propagation set-up.
    CDataArrayComplex gain_spectrum;
    CDataArrayComplex cross_section_array;  // absorption (real) and emission (imaginary), kind 4
    CDataArrayComplex filter_transfer;
    CDataArrayComplex loss_array;
    CDataArrayComplex lle_drive;
    CDataArrayComplex beta_array;
    CDataArrayComplex operator_d;
    CDataArrayComplex operator_d_second;
    std::array<CDataArrayComplex, kWorkArrayCount> work;

    LUMIVO_NLSE_SETTINGS_B(LUMIVO_NLSE_DECLARE_SETTING)

    // Raman arrays, written only by the propagation set-up.
    CDataArrayComplex raman_spectrum;
    CDataArrayComplex raman_time;
    CDataArrayComplex raman_term;
    CDataArrayComplex raman_kernel;

    // Rate-equation result matrices: width counts longitudinal positions, the height of a pump-power
    // matrix counts pumps.
    CMapBuffer re_result_first;
    CMapBuffer re_result_second;
    CMapBuffer pump_power_forward;
    CMapBuffer pump_power_backward;
    // The fractional inversion along the fibre (real part, 0..1); its sample axis gives the
    // positions in m. Empty in a new set and never written to files.
    CDataArrayComplex inversion;

    CCrossSection cross_section;

    LUMIVO_NLSE_SETTINGS_C(LUMIVO_NLSE_DECLARE_SETTING)
    LUMIVO_NLSE_SETTINGS_D(LUMIVO_NLSE_DECLARE_SETTING)
    LUMIVO_NLSE_SETTINGS_E(LUMIVO_NLSE_DECLARE_SETTING)
    LUMIVO_NLSE_SETTINGS_NOLM_FILES(LUMIVO_NLSE_DECLARE_SETTING)

    // Sub-elements of a nonlinear loop mirror, owned by this set alone; empty slots are null.
    std::array<std::unique_ptr<CNLSEParameter>, kNolmSlotCount> nolm_element;

    LUMIVO_NLSE_SETTINGS_F(LUMIVO_NLSE_DECLARE_SETTING)

private:
    // The value of a row's expression by the evaluator, or by its leading number without one.
    double Evaluate(int index, IFormulaEvaluator* evaluator) const;
    // Evaluates a row with the attached parser and stores the result in its cache.
    double EvaluateIntoCache(int index);
    void SetCachedValueAndText(int index, double x);
    void ApplyDopingRule(IFormulaEvaluator* evaluator);
    void ApplyEnergyPowerRule(IFormulaEvaluator* evaluator);
    bool IsDecibelSwitchOn(int index) const;
};

// What a user edits in a set and a project keeps of it: the rows' expressions and the typed
// settings, without the arrays a run fills. Equal when every expression and setting is.
struct CNLSEParameterEdits {
    explicit CNLSEParameterEdits(const CNLSEParameter& set);
    bool operator==(const CNLSEParameterEdits&) const = default;

    std::array<std::string, CNLSEParameter::kParameterCount> expression;
    LUMIVO_NLSE_ALL_SETTINGS(LUMIVO_NLSE_DECLARE_SETTING)
};

#undef LUMIVO_NLSE_DECLARE_SETTING

}  // namespace lumivo
