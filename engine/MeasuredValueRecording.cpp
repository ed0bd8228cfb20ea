/*
 * Fills one table row for a sample of a running element and, if asked, stores it in the recorded
 * series. RecordMeasuredValues lets the table measure the field, evaluates the user expressions,
 * then adds the parameter values. With rate equations it also reads the result matrices, where the
 * heat load comes from the difference between neighbouring rows. The small helpers check a row or
 * cell before it is read, so a matrix that is empty or too small leaves its values out.
 */
#include "MeasuredValueRecording.h"

#include <chrono>

#include "CMapBuffer.h"
#include "CMeasuredValueTable.h"
#include "CNLSEParameter.h"
#include "CThreadInfoStruct.h"
#include "MeasuredRows.h"
#include "RecordedSeries.h"

namespace lumivo {

namespace {

constexpr int kPumpCount = 5;

// The result matrices come from files: every access is checked against the matrix's own sizes.
// Rows are longitudinal positions (x), columns spectral bins or pumps (y).
bool HasRow(const CMapBuffer& m, int row) { return !m.IsEmpty() && row >= 0 && row < m.m_width; }
// The column is tested against the upper bound alone, so callers must count it from 0.
bool HasCell(const CMapBuffer& m, int row, int column) { return HasRow(m, row) && column < m.m_height; }

// The row must have passed HasRow. Columns past the matrix's height are skipped, so a count taken
// from another matrix is harmless.
double RowSum(const CMapBuffer& m, int row, int columns) {
    double sum = 0.0;
    for (int k = 0; k < columns && k < m.m_height; ++k) sum += m.At(row, k);
    return sum;
}

// The context's series pointer acts as a switch here: without it the row is not stored.
void RecordRow(CThreadInfoStruct& context, const CMeasuredValueTable& table, int index) {
    if (context.recorded_series == nullptr) return;
    RecordTableValues(table, index);
}

}  // namespace

// Forward power is absorbed when it falls towards higher rows, backward power when it falls
// towards lower ones, hence the opposite signs. If a forward pump drops from 10 to 8 while the
// forward signal rises from 1 to 2.5, the load is 2 - 1.5 = 0.5.
double RateEquationHeatLoad(const CNLSEParameter& element, int i) {
    const CMapBuffer& sf = element.re_result_first;
    const CMapBuffer& sb = element.re_result_second;
    const CMapBuffer& pf = element.pump_power_forward;
    const CMapBuffer& pb = element.pump_power_backward;
    // The differences need row i - 1, so row 0 has no load; once row i is known to exist, the row
    // before it does too.
    if (i <= 0 || !HasRow(sf, i) || !HasRow(sb, i) || !HasRow(pf, i) || !HasRow(pb, i)) return 0.0;
    const double dz = 1.0;
    double pump = 0.0;
    for (int j = 0; j < kPumpCount; ++j) {
        if (HasCell(pb, i, j)) pump += pb.At(i, j) - pb.At(i - 1, j);
        if (HasCell(pf, i, j)) pump -= pf.At(i, j) - pf.At(i - 1, j);
    }
    const int columns = sf.m_height;
    const double signal = RowSum(sb, i - 1, columns) - RowSum(sb, i, columns) + RowSum(sf, i, columns) -
                          RowSum(sf, i - 1, columns);
    return (pump - signal) / dz;
}

int64_t RecordMeasuredValues(bool measure, CThreadInfoStruct* context, int index, int b, int c,
                             double inversion, bool rateEquation, double steps, CMeasuredValueTable* table,
                             bool record, CNLSEParameter* set) {
    if (context == nullptr || set == nullptr || table == nullptr) return 0;
    const auto start = std::chrono::steady_clock::now();
    // A separate table starts from the run's values, so fields not measured below keep them.
    if (table != &context->run_values) *table = context->run_values;

    table->value[kIndex] = index;
    table->value[kSteps] = steps;
    if (measure) {
        table->MeasureAll(context->field, context->input_spectrum, nullptr, set, context->position, true);
        CFormulaParser* parser = dynamic_cast<CFormulaParser*>(set->parser);
        // A null parser, or one of another type, gives null here and the user expressions are
        // skipped.
        if (parser != nullptr)
            parser->DefineVariables(set, &context->input_spectrum, table, context->start_values, false);
        if (context->parameters != nullptr)
            context->parameters->step_stats.StoreMeasuredValues(&table->value[kStepStatistics]);

        if (rateEquation) {
            // The matrices belong to the running element; the run's copy stands in when the
            // context has none.
            const CNLSEParameter& element = context->parameters != nullptr ? *context->parameters : *set;
            table->SetInversionAndHeatLoad(inversion, RateEquationHeatLoad(element, index));
            const CMapBuffer& sf = element.re_result_first;
            const CMapBuffer& sb = element.re_result_second;
            const CMapBuffer& pf = element.pump_power_forward;
            const CMapBuffer& pb = element.pump_power_backward;
            if (HasRow(sf, b)) table->value[kSignalForward] = RowSum(sf, b, sf.m_height);
            if (HasRow(sb, c)) table->value[kSignalBackward] = RowSum(sb, c, sf.m_height);
            // Forward and backward powers alternate: pump 0 takes offsets 0 and 1, pump 4 takes 8
            // and 9.
            for (int j = 0; j < kPumpCount; ++j) {
                if (HasCell(pf, b, j)) table->value[kFirstPumpForward + 2 * j] = pf.At(b, j);
                if (HasCell(pb, c, j)) table->value[kFirstPumpForward + 2 * j + 1] = pb.At(c, j);
            }
        }

        // Stored before the user expressions run, since they are handed the same series and index;
        // the second store adds their results and the parameters.
        if (record) RecordRow(*context, *table, index);
        if (parser != nullptr)
            EvaluateUserDefinedMeasures(*parser, *table, index, record ? context->recorded_series : nullptr);
        table->SetParameterValues(set);
        if (record) RecordRow(*context, *table, index);
    }

    const int64_t elapsed =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    // Written after the row was stored, so the series does not receive this call's time.
    table->value[kMeasurementTime] = static_cast<double>(elapsed) * 1e-9;
    return elapsed;
}

}  // namespace lumivo
