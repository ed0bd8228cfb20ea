#pragma once
// The measured values of a running element: one row of the worker's table from its current field, the
// element's parameter set, the position record, the adaptive-step statistics and, at the start, the
// stored rate-equation results, stored into the process-wide recorded series at a sample index.

#include <cstdint>

namespace lumivo {

class CMeasuredValueTable;
class CNLSEParameter;
class CThreadInfoStruct;

// Fills table (M0 := index, M71 := steps; with measure also M1 .. M82, the step statistics M62 .. M70,
// the user values M83 .. M92, the parameters P0 .. P111 and with rateEquation the rate-equation rows
// M29 .. M40, M47, M48 from rows b and c of the element's result matrices) and with record stores the
// row at index into the context's series (indexes beyond a series are skipped). set is the run's copy
// of the element whose parser evaluates the user expressions. M60 := the time it took (s); returns it
// in ns, or 0 doing nothing without a context, a set or a table.
int64_t RecordMeasuredValues(bool measure, CThreadInfoStruct* context, int index, int b, int c,
                             double inversion, bool rateEquation, double steps, CMeasuredValueTable* table,
                             bool record, CNLSEParameter* set);

// The heat load of position row i of the element's rate-equation results: the pump power the row
// absorbs less the signal power it gains, per unit length (a unit length here: the position axis is
// not stored with the results). 0 for the first row and for rows that some matrix does not hold.
double RateEquationHeatLoad(const CNLSEParameter& element, int i);

}  // namespace lumivo
