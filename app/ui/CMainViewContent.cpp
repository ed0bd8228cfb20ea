/*
 * Prepares the axes of the view's panels from the settings and the document's data, and has the
 * document build the maps those panels show. For each chosen panel the sample axis is copied from
 * its source array, switched to the wanted mode and scaled; curves then get a value axis from
 * their peak or from fixed limits, and propagation maps a distance axis. A spectrum over
 * wavelength is also resampled onto an even wavelength grid, which needs the finished sample axis.
 * Map building follows the loop over the panels, when their axes are set.
 */
#include "CMainViewContent.h"

#include <algorithm>
#include <cmath>

#include "CLumivoDoc.h"
#include "MainViewLayout.h"
#include "PhysicalConstants.h"

namespace lumivo {

namespace {

// Value axes have no samples of their own; the count only sets the tick layout.
constexpr int kValueAxisPoints = 100;

// Axis kinds of time axes (x_axis_selected of contents 1, 3, 5).
enum TimeAxisKind { kTimeHidden = 0, kTimeIndex = 1, kTimeSeconds = 2, kTimeNormalized = 3 };
// Axis kinds of spectral axes (contents 2, 4, and the y axis of 5).
enum SpectralAxisKind {
    // These numbers are compared with the plain int passed as the axis kind. They differ from the
    // time kinds: 3 is an offset frequency here but normalized time there, so the two sets must
    // not be mixed.
    kSpectralHidden = 0,
    kSpectralIndex = 1,
    kSpectralFrequency = 2,
    kSpectralOffset = 3,
    kSpectralNormalized = 4,
    kSpectralWavelength = 5,
};

// Sets the axis to its values at the first and last sample in the mode it is in.
void ScaleOverAllSamples(CDataAxisTimeFrequency& axis, const std::string& title, const std::string& unit) {
    const int n = axis.datapoints;
    // GetValue answers in the current mode, so callers switch the mode before they call this. The
    // max keeps the last index at 0 when the axis has no points.
    axis.AutoScale(n, axis.GetValue(0), axis.GetValue(std::max(n - 1, 0)), title, unit, false, false);
}

void ScaleAsIndex(CDataAxisTimeFrequency& axis) {
    // Points are numbered from 0, so 1024 of them give an axis from 0 to 1023.
    axis.SwitchToIndex();
    const int n = axis.datapoints;
    axis.AutoScale(n, 0.0, std::max(n - 1, 0), "Datapoint", "", false, true);
    axis.SaveOptions(CDataAxisTimeFrequency::modeIndex);
}

// A power axis in dBm (the peak in mW at the top, dynamicRange dB below it at the bottom), or in dB
// below the peak when normalised. peak is positive and finite.
void SetDecibelAxis(CDataAxis& axis, double peak, double dynamicRange, bool normalized) {
    // A peak of 1 W is 1000 mW and so 30 dBm; with a range of 40 dB the bottom is -10 dBm.
    // Normalised, the same axis runs from -40 to 0 dB.
    const double top = 10.0 * std::log10(1000.0 * peak);
    const double bottom = 10.0 * std::log10(1000.0 * std::pow(10.0, -dynamicRange / 10.0) * peak);
    // Sorting the two ends keeps the axis ascending even for a negative dynamic range.
    const double low = std::min(top, bottom);
    const double high = std::max(top, bottom);
    if (normalized)
        axis.AutoScale(kValueAxisPoints, low - high, 0.0, "Power", "dB", false, true);
    else
        axis.AutoScale(kValueAxisPoints, low, high, "Power", "dBm", false, true);
}

// The value axis of a spectrum shown on the linear wavelength grid. The panel draws the resampled
// intensity, interpolated per frequency sample without a Jacobian, relative to its own peak: no
// spectral density is shown, so the axis is relative too ("a.u." from 0 to the peak, or "dB" below it).
void SetResampledSpectrumValueAxis(CDataAxis& axis, const CViewSettings& s, int panel) {
    // The logarithmic setting takes precedence over the fixed limits. The peak of 1 is only a
    // reference that cancels out in the normalised axis, which runs from minus the dynamic range
    // to 0.
    if (s.scale_log[panel])
        SetDecibelAxis(axis, 1.0, s.scale_dyn_range[panel], true);
    else if (s.y_normalized_scale[panel])
        axis.AutoScale(kValueAxisPoints, s.scale_min[panel], s.scale_max[panel], "Power", "a.u.", false,
                       false);
    else
        axis.AutoScale(kValueAxisPoints, 0.0, 1.0, "Power", "a.u.", false, false);
}

// Back to the mode the array's axis had before a resampling switched it.
void RestoreMode(CDataAxisTimeFrequency& axis, int mode) {
    switch (mode) {
        case CDataAxisTimeFrequency::modeTime:
            axis.SwitchToTime();
            break;
        case CDataAxisTimeFrequency::modeFrequency:
            axis.SwitchToFrequency();
            break;
        case CDataAxisTimeFrequency::modeIndex:
            axis.SwitchToIndex();
            break;
        // An axis that was in wavelength mode ends up here and needs no switch, since wavelength
        // is the mode the resampling selects.
        default:
            break;
    }
}

}  // namespace

// Works on a copy of the source axis, so the array it belongs to keeps its own mode and window.
void CMainViewContent::SetTimeAxis(CDataAxisTimeFrequency& axis, const CDataAxisTimeFrequency& source, int kind) {
    axis = source;
    if (kind == kTimeSeconds) {
        axis.SwitchToTime();
        ScaleOverAllSamples(axis, "Time", "s");
        axis.SaveOptions(CDataAxisTimeFrequency::modeTime);
    } else if (kind == kTimeNormalized) {
        // The window is divided by the normalization time before the switch and the scaling, which
        // then read the new values: a window of 10 ps with 2 ps as the unit runs over 5. A
        // normalization of 0 would divide by zero, so the window then stays in seconds.
        if (m_dNormalization != 0.0)
            axis.SetTimeWindow(axis.datapoints, axis.time_intervall / m_dNormalization, axis.GetFrequencyNull());
        axis.SwitchToTime();
        // The whole window, like every other axis: the panel's zoom narrows what is drawn of it.
        ScaleOverAllSamples(axis, "Normalized Time", "");
        axis.SaveOptions(CDataAxisTimeFrequency::modeTime);
    } else {
        // Hidden and unknown kinds get the index axis too, so the panel has a scaled axis even
        // when none is shown.
        ScaleAsIndex(axis);
    }
}

// As with the time axis, the source is copied and stays as it is. A hidden or unknown kind keeps
// the plain copy without scaling. The limits in nm and the selector matter only for a wavelength
// axis without automatic scaling.
void CMainViewContent::SetSpectralAxis(CDataAxisTimeFrequency& axis, const CDataAxisTimeFrequency& source,
                                       int kind, bool autoScale, double startNm, double stopNm,
                                       CPlotRangeSelector& selector) {
    axis = source;
    const int n = axis.datapoints;
    switch (kind) {
        case kSpectralHidden:
            break;
        case kSpectralIndex:
            ScaleAsIndex(axis);
            break;
        case kSpectralFrequency:
        case kSpectralOffset:
            // The centre has to be zeroed before the switch and the scaling, so that the limits
            // read there are offsets from it.
            if (kind == kSpectralOffset) axis.SetFrequencyNull(0.0);
            axis.SwitchToFrequency();
            ScaleOverAllSamples(axis, "Frequency", "Hz");
            axis.SaveOptions(CDataAxisTimeFrequency::modeFrequency);
            break;
        case kSpectralNormalized:
            // The frequency span (n - 1) / window is multiplied by the normalization time and
            // centred on 0. With 1025 points, a window of 10 ps and a unit of 0.1 ps, 102.4 THz
            // becomes 10.24. If either time is 0, only the centre is moved.
            if (m_dNormalization != 0.0 && axis.time_intervall > 0.0)
                axis.SetFrequencyWindow(n, (n - 1) / axis.time_intervall * m_dNormalization, 0.0);
            else
                axis.SetFrequencyNull(0.0);
            axis.SwitchToFrequency();
            ScaleOverAllSamples(axis, "Normalized Frequency", "");
            axis.SaveOptions(CDataAxisTimeFrequency::modeFrequency);
            break;
        case kSpectralWavelength: {
            double shortest = 0.0;
            double longest = 0.0;
            if (autoScale) {
                const double highest = axis.GetFrequencyMax(true);
                double lowest = axis.GetFrequencyMin(true);
                // A frequency of 0 or below has no usable wavelength. The lower end is then
                // mirrored at the centre by ratio: a centre of 200 THz and a top of 500 THz give
                // 80 THz, so the axis covers about 0.6 to 3.75 µm. Without a positive centre a
                // tenth of the top is used.
                if (lowest <= 0.0) {
                    const double f0 = axis.GetFrequencyNull();
                    lowest = f0 > 0.0 ? f0 * f0 / highest : 0.1 * highest;
                }
                axis.SwitchToWavelength();
                // Wavelength is the inverse of frequency, so the highest frequency gives the
                // shortest wavelength.
                shortest = axis.SnapWavelength(kSpeedOfLight / highest);
                longest = axis.SnapWavelength(kSpeedOfLight / lowest);
            } else {
                axis.SwitchToWavelength();
                selector.Reset(n);
                shortest = startNm * 1e-9;
                longest = stopNm * 1e-9;
            }
            // The limits may come in either order, as the user's start can be larger than the
            // stop.
            axis.AutoScale(n, std::min(shortest, longest), std::max(shortest, longest), "Wavelength", "m", false,
                           false);
            axis.SaveOptions(CDataAxisTimeFrequency::modeWavelength);
            break;
        }
        default:
            break;
    }
}

void CMainViewContent::SetTraceValueAxis(CDataAxis& axis, CDataArrayComplex& field, int panel) {
    const CViewSettings& s = m_pDoc->ViewSettings;
    const double dt = std::fabs(field.sample_axis.GetTimeStep());
    // The power below is divided by the time step, so without a usable step the axis falls back to
    // 0 to 1 and says so in its unit.
    if (dt == 0.0 || !std::isfinite(dt)) {
        axis.AutoScale(kValueAxisPoints, 0.0, 1.0, "Power", "a.u. (dwell zero)", false, false);
        return;
    }
    // The squared magnitude is an energy per sample: 1e-12 J in a step of 1e-14 s is 100 W.
    const double peak = field.max_abs * field.max_abs / dt;
    // The linear case comes first because it can show a peak of 0, while the logarithm needs a
    // positive, finite one.
    if (!s.scale_log[panel]) {
        if (s.y_normalized_scale[panel])
            axis.AutoScale(kValueAxisPoints, s.scale_min[panel], s.scale_max[panel], "Power", "a.u.", false, false);
        else
            axis.AutoScale(kValueAxisPoints, 0.0, peak, "Power", "W", false, false);
        return;
    }
    // Written as a negated comparison so that a NaN peak is caught as well.
    if (!(peak > 0.0) || !std::isfinite(peak)) {
        axis.AutoScale(kValueAxisPoints, 0.0, 1.0, "Power", "log a.u.", false, false);
        return;
    }
    SetDecibelAxis(axis, peak, s.scale_dyn_range[panel], s.y_normalized_scale[panel]);
}

void CMainViewContent::SetSpectrumValueAxis(CDataAxis& axis, CDataArrayComplex& spectrum, int panel) {
    const CViewSettings& s = m_pDoc->ViewSettings;
    // The factor 1e24 turns s² into ps²: a squared magnitude of 1e-15 over a step of 1e10 Hz gives
    // 0.1 W ps². With a frequency step of 0 the density counts as 0.
    const double df = std::fabs(spectrum.sample_axis.GetFrequencyStep());
    // The peak spectral density in W ps².
    const double density = df > 0.0 ? spectrum.max_abs * spectrum.max_abs * 1e24 / df : 0.0;
    // A density without a logarithm falls through to the linear axis below, even when the
    // logarithmic scale is selected.
    if (s.scale_log[panel] && density > 0.0 && std::isfinite(density)) {
        SetDecibelAxis(axis, density, s.scale_dyn_range[panel], s.y_normalized_scale[panel]);
        return;
    }
    if (s.y_normalized_scale[panel])
        axis.AutoScale(kValueAxisPoints, s.scale_min[panel], s.scale_max[panel], "Power", "a.u.", false, false);
    else
        axis.AutoScale(kValueAxisPoints, 0.0, density, "Power", "W ps^2", false, false);
}

void CMainViewContent::SetMapRowAxis(CDataAxis& axis) {
    const std::vector<CPropagationPosition>& positions = m_pDoc->MapPositions;
    if (!positions.empty()) {
        const double first = positions.front().GetAccumulatedDistance();
        const double last = positions.back().GetAccumulatedDistance();
        // Distances count from the first stored position: records from 2 m to 5 m give an axis
        // from 0 to 3 m. No positions, a single one or no progress between them leave no length to
        // show, so a neutral 0 to 1 is used.
        if (last > first) {
            axis.AutoScale(kValueAxisPoints, 0.0, last - first, "Distance", "m", false, false);
            return;
        }
    }
    axis.AutoScale(kValueAxisPoints, 0.0, 1.0, "Distance", "a.u.", false, false);
}

void CMainViewContent::ResampleToWavelength(const CDataAxisTimeFrequency& axis, CDataArrayComplex& spectrum,
                                            CDataArrayComplex& spectralPhase, CDataArrayComplex* memorySpectrum) {
    const int n = axis.datapoints;
    CDataAxis linear;
    // The axis keeps its limits scaled by a power of ten, which is undone here: 1.5 with a power
    // of -6 is 1.5e-6 m.
    const double scale = std::pow(10.0, axis.pow);
    linear.Set(n, axis.dMin * scale, axis.dMax * scale, "lin wl axis", "m", 0, 2, 1.0, 1.0, 0);

    // The copies give the targets the size and axis of the spectrum. They are made before the
    // sources are switched to wavelength, so they do not take over that mode.
    m_resampledAmplitude = spectrum;
    m_resampledPhase = spectrum;
    m_resampledPhase.Clear();
    m_resampledMemory = spectrum;
    // The modes are noted before the switch, because RestoreMode needs them at the end.
    const int spectrumMode = spectrum.sample_axis.current_option;
    const int phaseMode = spectralPhase.sample_axis.current_option;
    spectrum.sample_axis.SwitchToWavelength();
    spectralPhase.sample_axis.SwitchToWavelength();
    const int memoryMode = memorySpectrum != nullptr ? memorySpectrum->sample_axis.current_option : 0;
    if (memorySpectrum != nullptr) memorySpectrum->sample_axis.SwitchToWavelength();

    // The shortest of the three lengths bounds the loop, so neither the amplitude nor the phase is
    // accessed past its end.
    const int count = std::min({n, m_resampledAmplitude.GetSize(), spectralPhase.GetSize()});
    // Sample i of the resampled arrays lies at the i-th wavelength of the linear axis, so they are
    // drawn over the same samples as the axis.
    for (int i = 0; i < count; ++i) {
        const double wavelength = linear.GetValue(i);
        m_resampledPhase.SetValue(i, spectralPhase.GetRealAt(wavelength, false), 0.0);
        // The interpolated intensity is stored as its root, since these arrays hold amplitudes:
        // 0.25 is stored as 0.5 and squares back to 0.25. The phase goes into the real part
        // unchanged.
        m_resampledAmplitude.SetValue(i, std::sqrt(spectrum.GetIntensityAt(wavelength, false)), 0.0);
        if (memorySpectrum != nullptr && i < memorySpectrum->GetSize())
            m_resampledMemory.SetValue(i, std::sqrt(memorySpectrum->GetIntensityAt(wavelength, false)), 0.0);
    }
    // Taken after the last write, so that the statistics describe the resampled values and not the
    // copied spectrum.
    m_resampledAmplitude.UpdateStatistics();
    m_resampledPhase.UpdateStatistics();
    m_resampledMemory.UpdateStatistics();

    // The document's arrays stay in the mode the central update gave them.
    RestoreMode(spectrum.sample_axis, spectrumMode);
    RestoreMode(spectralPhase.sample_axis, phaseMode);
    if (memorySpectrum != nullptr) RestoreMode(memorySpectrum->sample_axis, memoryMode);
}

void CMainViewContent::RecreateContent(CDataArrayComplex& field, CDataArrayComplex& spectrum,
                                       CDataArrayComplex& temporalPhase, CDataArrayComplex& spectralPhase,
                                       int panel, bool curves, bool maps, bool spectrogram, bool computeSpectrogram,
                                       CDataArrayComplex* memorySpectrum) {
    (void)temporalPhase;
    // The helpers use the document without a check of their own, so this test has to come before
    // them.
    if (m_pDoc == nullptr) return;
    CViewSettings& s = m_pDoc->ViewSettings;
    int first = 0;
    // A negative panel means all shown panels. A valid number selects just that panel, whether or
    // not it is among the shown ones, and a number past the last panel does nothing.
    int last = ShownPanelCount(s) - 1;
    if (panel >= kPanelCount) return;
    if (panel >= 0) first = last = panel;

    bool mapsMarked = false;
    bool spectrogramMarked = false;
    for (int p = first; p <= last; ++p) {
        const int content = PanelContentOf(s, p);
        CDataAxisTimeFrequency& axis = m_firstSampleAxes[p];
        switch (content) {
            case kContentField:
                if (!curves) break;
                SetTimeAxis(axis, field.sample_axis, AxisKindOf(s, p, content, false));
                SetTraceValueAxis(m_firstValueAxes[p], field, p);
                break;
            case kContentSpectrum:
                if (!curves) break;
                SetSpectralAxis(axis, spectrum.sample_axis, AxisKindOf(s, p, content, false), s.auto_scale_x_axis[p],
                                s.x_axis_start[p], s.x_axis_stop[p], m_spectrumSelectors[p]);
                SetSpectrumValueAxis(m_firstValueAxes[p], spectrum, p);
                // The mode is tested after SetSpectralAxis, as the resampling takes its limits
                // from the scaled axis. The value axis set just before is then replaced, because
                // the resampled curve is relative to its own peak.
                if (axis.current_option == CDataAxisTimeFrequency::modeWavelength) {
                    ResampleToWavelength(axis, spectrum, spectralPhase, s.display_memory ? memorySpectrum : nullptr);
                    SetResampledSpectrumValueAxis(m_firstValueAxes[p], s, p);
                }
                break;
            case kContentTemporalPropagation:
                if (!maps) break;
                // Propagation maps have a sample axis of their own in the document, so the current
                // field's axis is not used. Their second axis is the distance.
                SetTimeAxis(axis, m_pDoc->MapAxis, AxisKindOf(s, p, content, false));
                SetMapRowAxis(m_secondValueAxes[p]);
                mapsMarked = true;
                break;
            case kContentSpectralPropagation:
                if (!maps) break;
                SetSpectralAxis(axis, m_pDoc->MapAxis, AxisKindOf(s, p, content, false), s.auto_scale_x_axis[p],
                                s.x_axis_start[p], s.x_axis_stop[p], m_spectrumSelectors[p]);
                SetMapRowAxis(m_secondValueAxes[p]);
                mapsMarked = true;
                break;
            case kContentSpectrogram:
                if (!spectrogram) break;
                SetTimeAxis(axis, field.sample_axis, AxisKindOf(s, p, content, false));
                // A spectrogram has two sample axes, time across and frequency upwards, both
                // derived from the field's axis. The second has its own limits in the x_on_y
                // settings.
                SetSpectralAxis(m_secondSampleAxes[p], field.sample_axis, AxisKindOf(s, p, content, true),
                                s.x_on_y_auto_scale[p], s.x_on_y_axis_start[p], s.x_on_y_axis_stop[p],
                                m_spectrumSelectors[p]);
                spectrogramMarked = true;
                break;
            default:
                break;
        }
    }
    // One build after the loop serves all marked panels, and by then the axes of each of them are
    // set.
    if (mapsMarked) m_pDoc->BuildPropagationMaps(false, true, false);
    if (spectrogramMarked) m_pDoc->BuildSpectrogramMaps(computeSpectrogram, true, false);
}

}  // namespace lumivo
