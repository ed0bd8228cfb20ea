#pragma once
// The document's commands that change the samples of the first field in place: noise of several
// kinds, random or cleared phases, a reversed intensity, a modulation, a parabolic spectrum, the
// Raman response as a field, and the operations on the range the user selected in a panel of the
// main view. Each takes an undo snapshot first and ends with a field update; the second field stays.

namespace lumivo {

class CLumivoDoc;

// The range selected in the view's selected panel: its content ("content_id"; 1 the temporal trace,
// 2 the spectrum, others no field) and the first and last selected sample, in either order.
struct CFieldSelection {
    int content = 0;
    int first = 0;
    int last = -1;
};
// The selection of the linked view's selected panel: the time plot's selector for a trace, the
// spectrum plot's for a spectrum; content 0 without a view.
CFieldSelection SelectionOfView(CLumivoDoc& doc);

enum class SelectionOperation {
    kClearReal,       // 33121 "clear real part"
    kClearImaginary,  // 33122 "clear imaginary part"
    kZero,            // 36102 "zero"
    kZeroOutside,     // 36103 "zero outside selection"
    kZeroPhase,       // 32927 "Zero Phase Pulse": amplitudes kept
};
// Works on the first field in time (content 1) or on its spectrum (content 2) from the smaller to
// the larger selected index, both included, within the samples; any other content does nothing and
// takes no snapshot.
void OnSelectionOperation(CLumivoDoc& doc, SelectionOperation operation, const CFieldSelection& selection);

// "Add noise" (244): one photon of random phase in every spectral sample.
void OnAddNoise(CLumivoDoc& doc);
// "Add Poisson-Noise" (277): shot noise per sample.
void OnAddPoissonNoise(CLumivoDoc& doc);
// "Add quantum noise" (32895): as "Add noise", with the current parameter set.
void OnAddQuantumNoise(CLumivoDoc& doc);
// "scramble spectral phase" (33021).
void OnScrambleSpectralPhase(CLumivoDoc& doc);
// "Make it partial incoherent" (255): every phase jittered by up to 0.063 rad.
void OnMakePartialIncoherent(CLumivoDoc& doc);
// "Zero Phase Spectrum" (231): a flat spectral phase, the spectral amplitudes kept.
void OnZeroPhaseSpectrum(CLumivoDoc& doc);
// "Modulation" (254): every sample times cos²(7.5e8 t).
void OnModulation(CLumivoDoc& doc);
// "Reverse Intensity" (257): amplitude max|A| − |A|, phases kept.
void OnReverseIntensity(CLumivoDoc& doc);
// "parabolic spec" (252): a parabolic spectral intensity of the spectral FWHM last measured, the
// spectral phases and the energy kept. Needs the measured-values pane and a measured width above 0.
void OnParabolicSpectrum(CLumivoDoc& doc);
// "RamanResponseFunction" (268): the Raman response of the current set's tau1 and tau2 (fs) as the
// real part for t > 0, zero elsewhere. Needs the current set and both times above 0.
void OnRamanResponseFunction(CLumivoDoc& doc);

}  // namespace lumivo
