#pragma once
// The free-space beam model of a fibre element (NLSE_USE_BPM): the beam diameter along the element for
// the linear Gaussian beam and, with nonlinear focusing, for the approximate Kerr-lens beam; and the
// eigenmode of the multi-pass cell, the input beam that the cell reproduces after every pass.

#include "CChartModel.h"

namespace lumivo {

class CDataArrayComplex;
class CNLSEParameter;

// Replaces the chart's series: "linear" and, with NLSE_USE_BPM_NONLINEAR_FOCUSING, "nonlinear
// (approx.)", diameters in µm at the start and, for two or more steps, at every step of the element
// (passes × distance, plus the initial distance with initial focusing), over a fixed position axis
// of that length. The field gives the wavelength and the peak power.
void BuildBeamPropagationChart(CNLSEParameter& parameter, const CDataArrayComplex& field, CChartModel& chart);

// For a stable cell (0 ≤ (1 − L/2f)² < 1, L the distance and f the focal length of its optics) sets
// the input beam diameter (row 32) and phase-front radius (row 33) to the eigenmode's at an optic and
// returns true; otherwise changes nothing and returns false. lambda in m.
bool ApplyCavityEigenmode(CNLSEParameter& parameter, double lambda);

}  // namespace lumivo
