#pragma once
// The pulse-energy noise ensemble: noisy copies of the first field, each with a random energy around
// the current one and, on request, quantum and shot noise. Each member is shown through the central
// update and may be written as a frame of a propagation file; the per-sample mean and standard
// deviation of the members' intensities go to the clipboard. The members are not kept: running sums
// give the statistics.

#include "CDataArrayComplex.h"

namespace lumivo {

class CLumivoDoc;
class CPropagationFile;
struct CEnergyNoiseSettings;

// Builds settings.number_of_runs members (at least 2) from the document's first field, writing each as
// a frame into file when given (open for writing). statistics: the mean (real part) and the standard
// deviation with divisor members − 1 (imaginary part) of |member|² per sample, on the first field's
// grid. The first field and the position end as they were; the noise seed has advanced. False, with
// nothing done, for fewer than two members.
bool BuildEnergyNoiseEnsemble(CLumivoDoc& doc, const CEnergyNoiseSettings& settings, CPropagationFile* file,
                              CDataArrayComplex& statistics);

// 263 "Pulse energy fluctuations ...".
void OnEnergyNoiseEnsemble(CLumivoDoc& doc);

}  // namespace lumivo
