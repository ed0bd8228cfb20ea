#pragma once
// The document's commands that make the first field anew or change its sampling grid: the pulse
// train, the pulse energy, the forward and inverse FFT, the doubling and halving of the temporal and
// spectral window, and the reset of the propagation position. Each ends with the central update.
//
// The grid changes keep the sample step exact: doubling or halving the temporal window keeps dt,
// doubling the spectral window (zero padding of the spectrum) halves it, halving the spectral window
// doubles it; the spectrum keeps its frequency step throughout.

namespace lumivo {

class CDataArrayComplex;
class CLumivoDoc;
class IFieldCommandDialogs;
struct CPulseTrainSettings;

// Sample-count limits of the grid commands: no doubling of the spectral window beyond 131072
// samples, none of the temporal window beyond 2097152, no halving below 32.
inline constexpr int kMaxSamplesToDoubleSpectrum = 131072;
inline constexpr int kMaxSamplesToDoubleWindow = 2097152;
inline constexpr int kMinSamplesToHalve = 32;

// ---- One field ----
// Replaces the samples (axis in time) by a train of count Gaussian pulses of intensity FWHM width_ps,
// centred at (j − count/2) × separation_ps, j = 0 … count − 1, the first three three times higher,
// the others falling as 1 − j/count; then scales the sum of |A|² to 1e-6 J.
void MakePulseTrain(CDataArrayComplex& field, const CPulseTrainSettings& settings);
// 2n samples at half the step: the spectrum padded with zeros on both sides.
void DoubleSpectralRange(CDataArrayComplex& field);
// 2n samples at the same step: the old samples at n/2 … 3n/2 − 1, zeros around them.
void DoubleTemporalRange(CDataArrayComplex& field);
// 2n samples at the same step: each old sample k at n/2 + k and again one old window later,
// (3n/2 + k) mod 2n.
void DoubleTemporalRangeByReplica(CDataArrayComplex& field);
// n/2 samples at twice the step: the central half of the spectrum.
void HalveSpectralRange(CDataArrayComplex& field);
// n/2 samples at the same step: the central half of the window, n/4 … 3n/4 − 1.
void HalveTemporalRange(CDataArrayComplex& field);

// ---- Document commands ----
// "multipuls" (202): after OK the first field becomes the pulse train, with a snapshot before it.
void OnTrainOfPulses(CLumivoDoc& doc, IFieldCommandDialogs& dialogs);
// "set puls energy" (192): the first field scaled to the energy the dialog ends with, OK or Cancel
// alike, with a snapshot before it; an unchanged energy takes none. The sum the central update then
// shows is that energy to rounding (at the largest shown energy, kLargestShownEnergy, a few units in
// the last place below it), however far it lies from the pulse's. An energy below zero, not a number,
// above kLargestShownEnergy, above zero for a field of zeros, or too small for the samples to hold
// (far below the normal doubles) is refused with a message and changes nothing.
void OnSetPulseEnergy(CLumivoDoc& doc, IFieldCommandDialogs& dialogs);
// The dialog and the scaling of OnSetPulseEnergy without a snapshot, for a command that took its own
// (the spectrum import). True when the field was scaled.
bool AskAndScalePulseEnergy(CLumivoDoc& doc, IFieldCommandDialogs& dialogs, bool snapshot = false);
// The messages of a refused energy.
inline constexpr const char* kNegativeEnergyMessage =
    "A pulse energy below zero cannot be set: the pulse was left as it was.";
inline constexpr const char* kEnergyTooLargeMessage =
    "A pulse energy above 1e300 J cannot be shown: the pulse was left as it was.";
inline constexpr const char* kEnergyNotANumberMessage =
    "A pulse energy that is not a number cannot be set: the pulse was left as it was.";
inline constexpr const char* kEnergyTooSmallMessage =
    "A pulse energy too small for the samples of the pulse to hold cannot be set: the pulse was left as it "
    "was.";
inline constexpr const char* kEnergyWithoutPulseMessage =
    "A pulse energy above 0 cannot be given to a field of zeros: the field was left as it was.";
// "FFT" (32773) and "Inverse FFT" (32781): the first field transformed in place (no half swap), its
// axis as it was; undoable.
void OnFft(CLumivoDoc& doc);
void OnInverseFft(CLumivoDoc& doc);
// 187, 188, 36006, 189, 190: undoable (the snapshot is taken before the size limit is tested). The
// second field follows the first while it is in use; otherwise it becomes zero on the new grid.
void OnDoubleSpectralRange(CLumivoDoc& doc);
void OnDoubleTemporalRange(CLumivoDoc& doc);
void OnDoubleTemporalRangeByReplica(CLumivoDoc& doc);
void OnHalveSpectralRange(CLumivoDoc& doc);
void OnHalveTemporalRange(CLumivoDoc& doc);
// "Set position to zero" (143): the position record cleared, with a snapshot when it was not zero
// already; the measured values follow the position, the view is redrawn.
void OnSetPositionToZero(CLumivoDoc& doc);

}  // namespace lumivo
