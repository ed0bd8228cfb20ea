#pragma once
// The document's commands on the memory field (a reference copy of the first field that the measured
// values compare with and the views can show) and on the second field, and the multipulse analysis
// of a pulse train. Each ends with the central update without a parameter set.

#include <vector>

namespace lumivo {

class CDataArrayComplex;
class CLumivoDoc;
class IFieldCommandDialogs;

// "Set Memory" (32980), "Get Memory" (33116), "Clear Memory" (32981), "Swap Memory" (32989). Get and
// Swap change the first field and are undoable (the memory field itself is no part of a snapshot).
void OnSetMemory(CLumivoDoc& doc);
void OnGetMemory(CLumivoDoc& doc);
void OnClearMemory(CLumivoDoc& doc);
void OnSwapMemory(CLumivoDoc& doc);
// "Add to Memory" (32991) and "Subtract from Memory" (32990): every memory sample gets the first
// field's sample nearest to its time; memory samples outside the first field's window stay.
void OnAddToMemory(CLumivoDoc& doc, bool subtract);
// "Exchange fields" (32820) and "Merge Fields" (32828, the first field becomes the total field of the
// last update and the second field is switched off); undoable.
void OnExchangeFields(CLumivoDoc& doc);
void OnMergeFields(CLumivoDoc& doc);
// "Set second polarization mode" (232): the second field becomes a copy of the first; undoable.
void OnSetSecondPolarizationMode(CLumivoDoc& doc);

// One pulse found by the multipulse analysis: the energy in J around its centre, its width
// 2 sqrt(second moment) and its centre, both in s.
struct CPulseFound {
    double energy = 0.0;
    double width = 0.0;
    double centre = 0.0;
};
// Finds the pulses in the intensity |A|² of field (its axis switched to time): each region runs from a
// valley over one peak to the next valley. markers becomes a zero copy of field with real part 1
// inside each region and 2 inside its pulse core. Flat stretches and the end of the array end a
// search without a region.
std::vector<CPulseFound> FindPulses(CDataArrayComplex& field, CDataArrayComplex& markers);
// "Copy Multipulse Analysis" (33117), only while the second field is in use: the pulses of the first
// field on the clipboard (energy, width, centre per row), the memory field := the intensity profile,
// the second field := the markers, undoable; the first field stays.
void OnCopyMultipulseAnalysis(CLumivoDoc& doc, IFieldCommandDialogs& dialogs);

}  // namespace lumivo
